// What the host's COM objects have in common: counting references, and passing values in and out.
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <new>
#include <string>
#include <utility>

namespace host {

using Microsoft::WRL::ComPtr;

// Lets tests follow the objects and refuse calls. A real host can do without.
struct Observer {
    virtual void Created(const void* object) = 0;
    virtual void Destroyed(const void* object) = 0;
    virtual bool Allows(const char* member) = 0;
};
inline thread_local Observer* g_observer = nullptr;

// An object with one interface, which may extend `Inherited`. The prompt calls the interface directly, so
// there is no need for late binding.
template <class Interface, class Inherited = IDispatch>
class Object : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        *out = nullptr;
        if (id != IID_IUnknown && id != IID_IDispatch && id != __uuidof(Inherited) &&
            id != __uuidof(Interface))
            return E_NOINTERFACE;
        return Give(reinterpret_cast<Interface**>(out), this);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Give(count, 0); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    Object() {
        if (g_observer)
            g_observer->Created(this);
    }
    virtual ~Object() {
        if (g_observer)
            g_observer->Destroyed(this);
    }

    // Runs the body of a member. No exception may reach the caller.
    static HRESULT Call(auto body, const char* member = __builtin_FUNCTION()) try {
        return !g_observer || g_observer->Allows(member) ? body() : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }

    // The bodies of a getter and of a setter.
    static HRESULT Give(auto* out, const auto& value, const char* member = __builtin_FUNCTION()) {
        return Call([&] { return out ? (Convert(value, *out), S_OK) : E_POINTER; }, member);
    }
    static HRESULT Take(auto& field, auto value, const char* member = __builtin_FUNCTION()) {
        return Call([&] { return Convert(value, field), S_OK; }, member);
    }

    template <class From, class To>
    static void Convert(const From& from, To& to) {
        to = from;
    }
    static void Convert(bool from, VARIANT_BOOL& to) { to = from ? VARIANT_TRUE : VARIANT_FALSE; }
    static void Convert(BSTR from, std::wstring& to) { to.assign(from, from + SysStringLen(from)); }
    static void Convert(const std::wstring& from, BSTR& to) {
        if (to = SysAllocStringLen(from.data(), from.size()); !to)
            throw std::bad_alloc();
    }
    template <class From, class To>
    static void Convert(From* from, To*& to) {
        if (to = from; to)
            to->AddRef();
    }

private:
    ULONG m_references = 0;
};

template <class Class, class... Arguments>
ComPtr<Class> Make(Arguments&&... arguments) {
    return new Class(std::forward<Arguments>(arguments)...);
}

}  // namespace host
