/*
 * Checks which unicows.dll LoadUnicowsHook loads for a given CommonFiles value in the registry.
 * The fixture puts a copy of the tested DLL under that name into a scratch folder; LoadWith writes
 * the value, calls the function and asks the system for the path of the module. Tests that set the
 * DLL directory offer the same copy to the system's own search.
 */
#include "prompt/module/unicowshook.h"

#include <string>

#include <gtest/gtest.h>

#include "morlund/base/owner.h"
#include "support/host/loadeddll.h"
#include "support/private_machine_key.h"
#include "support/scratch_folder.h"

namespace {

using MorlundS301::OwnedModule;

class UnicowsHook : public testing::Test {
protected:
    // Any DLL will do.
    UnicowsHook() { CopyFileW(support::LoadedDll::Path().c_str(), file.c_str(), TRUE); }

    // The DLL directory holds for the whole process; null brings back the usual search, so that
    // later tests do not find this copy.
    ~UnicowsHook() override { SetDllDirectoryW(nullptr); }

    // The path of what was loaded; empty for nothing.
    static std::wstring LoadWith(const std::wstring& value, DWORD type = REG_SZ) {
        EXPECT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Harrowgate\9.0\Pellion Reports)",
                                  L"CommonFiles", type, value.c_str(), (value.size() + 1) * sizeof(wchar_t)),
                  ERROR_SUCCESS);
        const OwnedModule module(LoadUnicowsHook());
        wchar_t loaded[MAX_PATH] = L"";
        if (module)
            GetModuleFileNameW(module.get(), loaded, MAX_PATH);
        return loaded;
    }

    // The order matters: the folder is made in the scratch folder, and the file's path is built
    // from the folder.
    const PrivateMachineKey machine;
    const ScratchFolder scratch;
    const std::wstring folder{scratch.MakeFolder(L"common").view()};
    const std::wstring file = folder + L"\\unicows.dll";
};

TEST_F(UnicowsHook, LoadsFromTheFolderHoweverItEnds) {
    for (const wchar_t* ending : {L"", L"\\", L"/"})
        EXPECT_EQ(LoadWith(folder + ending), file) << ending;
}

TEST_F(UnicowsHook, EmptyFolderLeavesTheSearchToTheSystem) {
    SetDllDirectoryW(folder.c_str());
    EXPECT_EQ(LoadWith(L""), file);
}

TEST_F(UnicowsHook, UnusableSettingGivesNull) {
    // The system's search would find the copy here, so a null result means that the setting was
    // refused, not that no file was found.
    SetDllDirectoryW(folder.c_str());
    EXPECT_EQ(LoadUnicowsHook(), nullptr) << "there is no key";
    EXPECT_EQ(LoadWith(folder, REG_EXPAND_SZ), L"");
    for (const size_t length : {16288, 16299, 16300, 20000})
        EXPECT_EQ(LoadWith(std::wstring(length, L'x')), L"") << length;
}

}  // namespace
