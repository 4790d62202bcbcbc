/*
 * Loads the built DLL for tests and makes its objects through its exported class factory, as COM
 * would but without registration. Each LoadedDll also initializes OLE for its lifetime, and the
 * last one to go checks that no object of the DLL is left.
 */
#include "support/host/loadeddll.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "comkit/automation.h"
#include "comkit/module.h"
#include "support/import_redirect.h"

namespace support {
namespace {

std::atomic<int> g_loaders = 0;

BSTR WINAPI RefuseString(const OLECHAR*, UINT) {
    return nullptr;
}

template <class Function>
Function* Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

LoadedDll::LoadedDll() : m_module(LoadLibraryW(Path().c_str())) {
    // Throwing before OleInitialize and the count matters, because the destructor does not run for
    // an object whose constructor throws.
    if (!m_module)
        throw std::runtime_error("kestrin.dll cannot be loaded");
    OleInitialize(nullptr);
    ++g_loaders;
}

LoadedDll::~LoadedDll() {
    // Just the last loader asks, since the objects of another one may rightly still be alive.
    if (--g_loaders == 0 && CanUnloadNow() != S_OK) {
        ADD_FAILURE() << "objects of the DLL are still alive";
        // Giving up the handle keeps the DLL loaded, as the living objects still need its code.
        static_cast<void>(m_module.release());
    }
    OleUninitialize();
}

std::wstring LoadedDll::Path() {
    const std::filesystem::path program = comkit::ModulePath();
    // A program at build/tests/all.exe looks for build/dist/kestrin.dll.
    return program.parent_path().parent_path() / "dist" / "kestrin.dll";
}

HRESULT LoadedDll::CanUnloadNow() const {
    return Export<decltype(DllCanUnloadNow)>(Handle(), "DllCanUnloadNow")();
}

HRESULT LoadedDll::GetClassObject(REFCLSID classId, IClassFactory** out) const {
    return Export<decltype(DllGetClassObject)>(Handle(), "DllGetClassObject")(classId, IID_PPV_ARGS(out));
}

template <class Interface>
comkit::ComPtr<Interface> LoadedDll::Create(REFCLSID classId) const {
    comkit::ComPtr<IClassFactory> factory;
    comkit::ComPtr<Interface> object;
    if (FAILED(GetClassObject(classId, &factory)) ||
        FAILED(factory->CreateInstance(nullptr, __uuidof(Interface), &object)))
        throw std::runtime_error("the DLL makes no object");
    return object;
}

void LoadedDll::ThrowOnce() const {
    // Replaces the import of the DLL alone, so its string allocation fails while the test
    // program's own still works. The failure must come back as E_OUTOFMEMORY and not leave the DLL
    // as an exception.
    const ImportRedirect<RefuseString> strings("SysAllocStringLen", Handle());
    comkit::Bstr error;
    VARIANT_BOOL isValid;
    EXPECT_EQ(CreateControl()->ValidateValue(nullptr, nullptr, error.Put(), &isValid), E_OUTOFMEMORY);
}

comkit::ComPtr<IReportPromptInfoCtrl> LoadedDll::CreateControl() const {
    return Create<IReportPromptInfoCtrl>(CLSID_ReportPromptInfoCtrl);
}

comkit::ComPtr<IReportPromptInfoDlg> LoadedDll::CreateDialogObject() const {
    return Create<IReportPromptInfoDlg>(CLSID_ReportPromptInfoDlg);
}

}  // namespace support
