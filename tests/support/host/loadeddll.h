// The shipped DLL, loaded as a host loads it but without being registered. A test program that uses it
// depends on the target `kestrin`.
#pragma once

#include <string>

#include "comkit/comptr.h"
#include "morlund/base/owner.h"
#include "prompt/interfaces/kestrin.h"

namespace support {

// Also makes the thread an apartment. Fails the test if an object of the DLL outlives the last loader.
class LoadedDll {
public:
    LoadedDll();
    LoadedDll(const LoadedDll&) = delete;
    LoadedDll& operator=(const LoadedDll&) = delete;
    ~LoadedDll();

    static std::wstring Path();

    HMODULE Handle() const { return m_module.get(); }
    HRESULT CanUnloadNow() const;
    HRESULT GetClassObject(REFCLSID classId, IClassFactory** out) const;

    comkit::ComPtr<IReportPromptInfoCtrl> CreateControl() const;

    // The DLL's run-time makes a thread's data for exceptions at the thread's first exception inside the DLL,
    // and ends the process if it finds no memory for it then. Call this before taking memory from the DLL.
    void ThrowOnce() const;
    comkit::ComPtr<IReportPromptInfoDlg> CreateDialogObject() const;

private:
    template <class Interface>
    comkit::ComPtr<Interface> Create(REFCLSID classId) const;

    MorlundS301::OwnedModule m_module;
};

}  // namespace support
