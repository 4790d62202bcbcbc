// COM objects: identity, reference counting and aggregation.
//
// A class derives from ComObject and from its interfaces, lists those in FindInterface, and leaves IUnknown
// alone. Make or CreateInstance completes it.
#pragma once

#include <atomic>
#include <initializer_list>
#include <utility>

#include "comkit/comptr.h"
#include "comkit/guarded.h"

namespace comkit {

class ComObject {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

protected:
    ComObject();
    virtual ~ComObject();

    // Null for an interface that the object lacks. Adds no reference.
    virtual IUnknown* FindInterface(REFIID id) = 0;

    // Runs after the last release, while the object is still whole.
    virtual void FinalRelease() {}

    // The object's IUnknown, or that of the object that aggregates it.
    IUnknown* Identity() const { return m_identity; }

    // Runs the body of a COM method, and keeps the object alive even if a callee releases it meanwhile.
    HRESULT Guarded(auto&& body) const noexcept {
        const ComPtr<IUnknown> self = Identity();
        return comkit::Guarded(body);
    }

private:
    template <class Class>
    friend HRESULT CreateInstance(IUnknown* outer, REFIID id, void** out);

    // Counts the references, and answers for this object alone even when it is aggregated.
    class Inner final : public IUnknown {
    public:
        explicit Inner(ComObject& object) : m_object(object) {}

        STDMETHODIMP QueryInterface(REFIID id, void** out) override;
        STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
        STDMETHODIMP_(ULONG) Release() override;

    private:
        ComObject& m_object;
        std::atomic<ULONG> m_references = 0;
    };

    Inner m_inner{*this};
    IUnknown* m_identity = &m_inner;
};

// One line of FindInterface: `Interface` of the object, if `id` names it or one of the listed bases.
template <class Interface, class... Bases>
IUnknown* Offer(REFIID id, std::type_identity_t<Interface>* object) {
    return ((id == __uuidof(Interface)) || ... || (id == __uuidof(Bases))) ? object : nullptr;
}

IUnknown* FirstOf(std::initializer_list<IUnknown*> offers);

// Gives all interfaces of a class the same IUnknown.
template <class Class>
class Instance final : public Class {
public:
    using Class::Class;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        return this->Identity()->QueryInterface(id, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->Identity()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->Identity()->Release(); }
};

template <class Class, class... Arguments>
ComPtr<Instance<Class>> Make(Arguments&&... arguments) {
    return new Instance<Class>(std::forward<Arguments>(arguments)...);
}

// What a class factory does: makes an object, which `outer` aggregates unless it is null.
template <class Class>
HRESULT CreateInstance(IUnknown* outer, REFIID id, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer && id != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    return Guarded([&] {
        ComObject* object = new Instance<Class>;
        const ComPtr<IUnknown> inner = &object->m_inner;
        if (outer)
            object->m_identity = outer;
        return inner->QueryInterface(id, out);
    });
}

// The body of a getter.
template <class T>
HRESULT Store(T* out, std::type_identity_t<T> value) {
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// The body of a getter that hands out a reference.
template <class Interface>
HRESULT StoreReference(Interface** out, std::type_identity_t<Interface>* object) {
    return out ? ComPtr<Interface>(object).CopyTo(out) : E_POINTER;
}

// The body of a getter that has nothing to give.
template <class T>
HRESULT StoreNothing(T* out, HRESULT reason = E_NOTIMPL) {
    return out ? (*out = T{}, reason) : E_POINTER;
}

}  // namespace comkit
