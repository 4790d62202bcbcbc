#include "comkit/server.h"

#include "comkit/module.h"
#include "comkit/registrar.h"
#include "comkit/typelibrary.h"

namespace comkit {
namespace {

HRESULT RunScript(int scriptId, ScriptMode mode) {
    const std::string_view script = ResourceBytes(L"REGISTRY", scriptId);
    if (script.empty())
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    return Guarded([&] { return RunRegistryScript(script, ModulePath(), mode); });
}

HRESULT ChangeCategories(REFCLSID classId, std::span<const CATID* const> categories, auto change) {
    if (categories.empty())
        return S_OK;
    ComPtr<ICatRegister> manager;
    HRESULT hr = CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ICatRegister, &manager);
    for (const CATID* category : categories) {
        CATID copy = *category;
        if (SUCCEEDED(hr))
            hr = (manager.Get()->*change)(classId, 1, &copy);
    }
    return hr;
}

HRESULT ForEachClass(ObjectMap classes, HRESULT (ServedClass::*step)() const, HRESULT (&lastStep)()) {
    for (const ServedClass& served : classes) {
        if (const HRESULT hr = (served.*step)(); FAILED(hr))
            return hr;
    }
    return lastStep();
}

}  // namespace

HRESULT ServedClass::Register() const {
    const HRESULT hr = RunScript(m_scriptId, ScriptMode::Register);
    return FAILED(hr) ? hr
                      : ChangeCategories(m_classId, m_categories, &ICatRegister::RegisterClassImplCategories);
}

HRESULT ServedClass::Unregister() const {
    const HRESULT hr =
        ChangeCategories(m_classId, m_categories, &ICatRegister::UnRegisterClassImplCategories);
    return FAILED(hr) ? hr : RunScript(m_scriptId, ScriptMode::Remove);
}

STDMETHODIMP ServedClass::QueryInterface(REFIID id, void** out) {
    if (!Offer<IClassFactory, IUnknown>(id, this))
        return StoreNothing(out, E_NOINTERFACE);
    return StoreReference(reinterpret_cast<IClassFactory**>(out), this);
}

// The counts are nominal: the object map's reference, and the caller's.
STDMETHODIMP_(ULONG) ServedClass::AddRef() {
    LockModule();
    return 2;
}

STDMETHODIMP_(ULONG) ServedClass::Release() {
    UnlockModule();
    return 1;
}

STDMETHODIMP ServedClass::LockServer(BOOL lock) {
    lock ? LockModule() : UnlockModule();
    return S_OK;
}

HRESULT GetClassObject(ObjectMap classes, REFCLSID classId, REFIID id, void** out) {
    for (ServedClass& served : classes) {
        if (served.ClassId() == classId)
            return served.QueryInterface(id, out);
    }
    return StoreNothing(out, CLASS_E_CLASSNOTAVAILABLE);
}

HRESULT RegisterServer(ObjectMap classes) {
    return ForEachClass(classes, &ServedClass::Register, RegisterModuleTypeLibrary);
}

HRESULT UnregisterServer(ObjectMap classes) {
    return ForEachClass(classes, &ServedClass::Unregister, UnregisterModuleTypeLibrary);
}

}  // namespace comkit
