#include "comkit/object.h"

#include <algorithm>

#include "comkit/module.h"

namespace comkit {

ComObject::ComObject() {
    LockModule();
}

ComObject::~ComObject() {
    UnlockModule();
}

STDMETHODIMP ComObject::Inner::QueryInterface(REFIID id, void** out) {
    IUnknown* found = id == IID_IUnknown ? this : m_object.FindInterface(id);
    return found ? StoreReference(reinterpret_cast<IUnknown**>(out), found)
                 : StoreNothing(out, E_NOINTERFACE);
}

STDMETHODIMP_(ULONG) ComObject::Inner::Release() {
    if (const ULONG left = --m_references)
        return left;

    // References that come and go during the teardown must neither end the object again nor reach an outer
    // object that is itself being destroyed.
    m_references = 1;
    m_object.m_identity = this;
    comkit::Guarded([this] { return m_object.FinalRelease(), S_OK; });
    delete &m_object;
    return 0;
}

IUnknown* FirstOf(std::initializer_list<IUnknown*> offers) {
    const auto found = std::ranges::find_if(offers, [](IUnknown* offer) { return offer != nullptr; });
    return found == offers.end() ? nullptr : *found;
}

}  // namespace comkit
