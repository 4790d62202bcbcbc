// An in-process server: its class factories and its registration.
#pragma once

#include <windows.h>

#include <comcat.h>

#include <span>

#include "comkit/object.h"

namespace comkit {

// One entry of the module's object map, and the factory of its class. It is a constant, so any thread may use
// it at any time. A reference to it locks the module.
class ServedClass final : public IClassFactory {
public:
    using Creator = HRESULT(IUnknown* outer, REFIID id, void** out);

    // The script is a resource of type REGISTRY.
    constexpr ServedClass(REFCLSID classId, Creator& create, int scriptId,
                          std::span<const CATID* const> categories = {})
        : m_classId(classId), m_create(create), m_scriptId(scriptId), m_categories(categories) {}

    REFCLSID ClassId() const { return m_classId; }

    HRESULT Register() const;
    HRESULT Unregister() const;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** out) override {
        return m_create(outer, id, out);
    }
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    REFCLSID m_classId;
    Creator& m_create;
    const int m_scriptId;
    const std::span<const CATID* const> m_categories;
};

using ObjectMap = std::span<ServedClass>;

// The bodies of the entry points. Registration goes class by class and ends with the type library, or with
// the first failure.
HRESULT GetClassObject(ObjectMap classes, REFCLSID classId, REFIID id, void** out);
HRESULT RegisterServer(ObjectMap classes);
HRESULT UnregisterServer(ObjectMap classes);

}  // namespace comkit
