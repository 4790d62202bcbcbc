// The DLL in the hands of the system's own clients.

#include <windows.h>

#include <ocidl.h>
#include <process.h>

#include <string>

#include <gtest/gtest.h>

#include "prompt/resources/resource.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/prompt/panel_user.h"
#include "support/scratch_folder.h"

namespace {

using comkit::ComPtr;

// The ids stand in braces and capitals, as the tests compare them as plain text with what the
// registry holds.
const std::wstring kControlId = L"{FDE0AFD2-68A3-4E1A-8A35-E2678B49042D}";
const std::wstring kDialogId = L"{8ECBADC0-5E3E-435D-ADC9-DD0921C9D3B5}";
const std::wstring kLibraryId = L"{6A22BA7A-C3E4-451B-8BA0-84385522BC10}";
const std::wstring kControl = L"CLSID\\" + kControlId;
const std::wstring kDialog = L"CLSID\\" + kDialogId;
// Each program id serves twice: as a key below HKEY_CLASSES_ROOT, and as the text expected in the
// ProgID key of its class.
const std::wstring kControlProgId = L"Vendrel115.ReportPromptInfoCtrl.1";
const std::wstring kDialogProgId = L"Vendrel115.ReportPromptInfoDlg.1";
// Below the library's id come its version, its language (0 for neutral) and the platform.
const std::wstring kLibraryFile = L"TypeLib\\" + kLibraryId + L"\\1.0\\0\\win32";
// Tells a missing key from one whose default value is empty, for which Read gives an empty text.
const std::wstring kNoKey = L"(no key)";

// The exit code.
intptr_t RunProgram(const wchar_t* program, const wchar_t* options, const std::wstring& file) {
    // The call waits for the program and gives -1 if it cannot be started. The arguments are
    // joined with blanks into one command line, so the path needs quotes of its own, and one
    // string can hold several options, as "/s /u" does.
    return _wspawnlp(_P_WAIT, program, program, options, (L'"' + file + L'"').c_str(), nullptr);
}

// Gives the default value of a key when no name is passed.
std::wstring Read(const std::wstring& key, const wchar_t* name = nullptr) {
    HKEY handle = nullptr;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, key.c_str(), &handle) != ERROR_SUCCESS)
        return kNoKey;
    const MorlundS301::Owner<HKEY, RegCloseKey> owner(handle);
    wchar_t text[1000] = L"";
    DWORD size = sizeof text;
    // The size goes in and out in bytes. The result is not looked at: a key without such a value
    // leaves the text empty, so an empty text expected below shows only that the key is there.
    RegGetValueW(handle, nullptr, name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

// Registration is done by regsvr32 in a process of its own, so other programs such as cscript see
// it too. Two of these tests must not run side by side, as the end of one takes away the keys of
// the other.
class Registered : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RunProgram(L"regsvr32", L"/s", path), 0); }
    // Runs even after a test that has unregistered the DLL itself, so the exit code is ignored
    // here.
    void TearDown() override { Unregister(); }
    intptr_t Unregister() { return RunProgram(L"regsvr32", L"/s /u", path); }

    const std::wstring path = support::LoadedDll::Path();
};

TEST_F(Registered, KeysAreWrittenAndRemoved) {
    const std::pair<std::wstring, std::wstring> keys[] = {
        {kControlProgId, L"Pellion Report Prompt Info Control"},
        {kControlProgId + L"\\CLSID", kControlId},
        {kControl, L"Pellion Report Prompt Info Control"},
        {kControl + L"\\ProgID", kControlProgId},
        {kControl + L"\\VersionIndependentProgID", L"Vendrel.ReportPromptInfoCtrl"},
        {kControl + L"\\Programmable", L""},
        {kControl + L"\\InprocServer32", path},
        {kControl + L"\\Control", L""},
        {kControl + L"\\Insertable", L""},
        {kControl + L"\\ToolboxBitmap32", path + L", 101"},
        {kControl + L"\\MiscStatus", L"0"},
        {kControl + L"\\MiscStatus\\1", L"131473"},
        {kControl + L"\\TypeLib", kLibraryId},
        {kControl + L"\\Version", L"1.0"},
        {kControl + L"\\Implemented Categories\\{40FC6ED3-2438-11CF-A3DB-080036F12502}", L""},
        {kControl + L"\\Implemented Categories\\{40FC6ED4-2438-11CF-A3DB-080036F12502}", L""},
        {kDialogProgId, L"ReportPromptInfoDlg Class"},
        {kDialogProgId + L"\\CLSID", kDialogId},
        {kDialog, L"ReportPromptInfoDlg Class"},
        {kDialog + L"\\ProgID", kDialogProgId},
        {kDialog + L"\\VersionIndependentProgID", L"Vendrel.ReportPromptInfoDlg"},
        {kDialog + L"\\InprocServer32", path},
        {kLibraryFile, path},
    };
    for (const auto& [key, text] : keys)
        EXPECT_EQ(Read(key), text) << key;
    // The threading model is a named value, which the table of default values cannot hold.
    for (const std::wstring& key : {kControl, kDialog})
        EXPECT_EQ(Read(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(Read(kDialog + L"\\Implemented Categories"), kNoKey);
    // The version-independent name is only mentioned below the class; no key of that name is
    // written.
    EXPECT_EQ(Read(L"Vendrel.ReportPromptInfoCtrl"), kNoKey);

    ASSERT_EQ(Unregister(), 0);
    for (const auto& [key, text] : keys)
        EXPECT_EQ(Read(key), kNoKey) << key;
    // Removing the class keys must leave their common parent, with all the other classes of the
    // system.
    EXPECT_NE(Read(L"CLSID"), kNoKey);
}

TEST_F(Registered, ScriptCallsTheDialogObjectLateBound) {
    constexpr int kFailedAsExpected = 42;
    const ScratchFolder folder;
    // Errors are passed over only once the object exists, so a failed CreateObject ends the script
    // before it can quit with 42. No parameter was set, so the call has to fail, with E_FAIL.
    const auto script = folder.Write(L"client.vbs", R"(
        Set prompt = CreateObject("Vendrel115.ReportPromptInfoDlg.1")
        On Error Resume Next
        valid = prompt.ValidateParameter()
        If Hex(Err.Number) = "80004005" Then WScript.Quit 42
    )");
    EXPECT_EQ(RunProgram(L"cscript", L"//nologo", std::wstring(script.view())), kFailedAsExpected);
}

TEST_F(Registered, SystemContainerHostsTheControl) {
    const support::HostWatch watch;
    const support::LoadedDll dll;
    // Stays loaded, because its objects end in their own time.
    const HMODULE container = LoadLibraryW(L"atl.dll");
    using CreateControl =
        HRESULT WINAPI(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
    // The function is found by name at run time. The step through void* keeps compilers from
    // warning of a cast between unlike function types.
    const auto createControl = reinterpret_cast<CreateControl*>(
        reinterpret_cast<void*>(GetProcAddress(container, "AtlAxCreateControlEx")));
    ASSERT_NE(createControl, nullptr);

    const HWND frame = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                     nullptr, nullptr);
    ComPtr<IUnknown> site, object;
    // The container takes over the frame window and creates the control from its program id.
    // IID_NULL and the null sink mean that no events are connected.
    ASSERT_EQ(createControl(kControlProgId.c_str(), frame, nullptr, &site, &object, IID_NULL, nullptr), S_OK);
    DWORD status = 0;
    EXPECT_EQ(comkit::Query<IOleObject>(object)->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_TRUE(status & OLEMISC_ACTIVATEWHENVISIBLE);

    const auto control = comkit::Query<IReportPromptInfoCtrl>(object);
    const auto parameter = host::MakeParameter({.name = L"City"});
    ASSERT_EQ(control->put_ReportParameter(parameter.Get()), S_OK);
    PanelUser(frame).Enter(IDC_DISCRETE_EDIT, L"Oslo");
    EXPECT_EQ(control->SaveChanges(), S_OK);
    EXPECT_EQ(host::Describe(parameter->current->items), std::vector<std::wstring>{L"Oslo"});

    // The window goes while the test still holds the control. Its references are declared after
    // the DLL and so are released before it.
    DestroyWindow(frame);
}

}  // namespace
