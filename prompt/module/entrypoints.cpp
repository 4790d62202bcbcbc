// The DLL's entry points and its object map.

#include <windows.h>

#include <olectl.h>

#include <clocale>

#include "comkit/module.h"
#include "comkit/server.h"
#include "morlund/locale/slocale.h"
#include "prompt/dialog/reportpromptinfodlg.h"
#include "prompt/module/runtimethreads.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"

// Frees the memory that the C++ run-time sets aside for exceptions. No header declares it.
namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

constexpr const CATID* kControlCategories[] = {&CATID_Insertable, &CATID_Control};

constinit comkit::ServedClass g_objectMap[] = {
    {CLSID_ReportPromptInfoCtrl, comkit::CreateInstance<CReportPromptInfoCtrl>, IDR_CONTROL_SCRIPT,
     kControlCategories},
    {CLSID_ReportPromptInfoDlg, comkit::CreateInstance<CReportPromptInfoDlg>, IDR_DIALOG_SCRIPT},
};

// Only for a process that lives on. In one that ends, a thread may have been stopped in the middle of ICU.
void FreeWhatNoDestructorFrees() {
    MorlundS301::SLocale::FreeIcuCaches();
    __gnu_cxx::__freeres();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processIsEnding) {
    if (!HasThreadStorage())
        return FALSE;
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        // Multibyte conversion, collation and character classes follow the user's settings.
        std::setlocale(LC_ALL, "");
    } else if (reason == DLL_PROCESS_DETACH && !processIsEnding) {
        FreeWhatNoDestructorFrees();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** out) {
    return comkit::GetClassObject(g_objectMap, classId, id, out);
}

STDAPI DllCanUnloadNow() {
    return comkit::IsModuleLocked() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer() {
    return comkit::RegisterServer(g_objectMap);
}

STDAPI DllUnregisterServer() {
    return comkit::UnregisterServer(g_objectMap);
}
