#include "comkit/typelibrary.h"

#include "comkit/comptr.h"
#include "comkit/guarded.h"
#include "comkit/module.h"

namespace comkit {
namespace {

INIT_ONCE g_loaded = INIT_ONCE_STATIC_INIT;
ComPtr<ITypeLib> g_library;

// A failed attempt is repeated by the next caller.
BOOL CALLBACK Load(INIT_ONCE*, void* result, void**) {
    HRESULT& hr = *static_cast<HRESULT*>(result);
    hr = Guarded([] { return LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &g_library); });
    return SUCCEEDED(hr);
}

HRESULT WithLibrary(auto use) {
    HRESULT hr = S_OK;
    InitOnceExecuteOnce(&g_loaded, Load, &hr, nullptr);
    return FAILED(hr) ? hr : Guarded([&] { return use(*g_library.Get()); });
}

}  // namespace

HRESULT GetModuleTypeInfo(REFGUID id, ITypeInfo** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return WithLibrary([&](ITypeLib& library) { return library.GetTypeInfoOfGuid(id, out); });
}

HRESULT RegisterModuleTypeLibrary() {
    return WithLibrary(
        [](ITypeLib& library) { return RegisterTypeLib(&library, ModulePath().data(), nullptr); });
}

HRESULT UnregisterModuleTypeLibrary() {
    return WithLibrary([](ITypeLib& library) {
        TLIBATTR* borrowed = nullptr;
        if (const HRESULT hr = library.GetLibAttr(&borrowed); FAILED(hr))
            return hr;
        const TLIBATTR name = *borrowed;
        library.ReleaseTLibAttr(borrowed);
        return UnRegisterTypeLib(name.guid, name.wMajorVerNum, name.wMinorVerNum, name.lcid, name.syskind);
    });
}

}  // namespace comkit
