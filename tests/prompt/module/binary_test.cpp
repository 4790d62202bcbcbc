#include <algorithm>
#include <set>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "support/host/loadeddll.h"

namespace {

using Names = std::set<std::string>;

class Binary : public testing::Test {
protected:
    template <class T>
    const T* At(DWORD address) const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(dll.Handle()) + address);
    }

    template <class T>
    const T* Directory(int index) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    support::LoadedDll dll;
};

TEST_F(Binary, ImportsOnlySystemLibraries) {
    const Names system{"advapi32.dll", "comctl32.dll", "gdi32.dll",  "imagehlp.dll",
                       "kernel32.dll", "msvcrt.dll",   "ole32.dll",  "oleaut32.dll",
                       "shlwapi.dll",  "user32.dll",   "version.dll"};
    for (auto* library = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); library->Name;
         ++library) {
        std::string name = At<char>(library->Name);
        EXPECT_TRUE(system.contains(CharLowerA(name.data()))) << name;
    }
}

TEST_F(Binary, ExportsTheEntryPointsAndIcuAndNothingElse) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    Names icu, others;
    for (const DWORD address : std::span(At<DWORD>(exports->AddressOfNames), exports->NumberOfNames)) {
        const std::string name = At<char>(address);
        const bool isIcu =
            name.find("_72") != name.npos || name.starts_with("icudt72") || name.starts_with("uprv_");
        (isIcu ? icu : others).insert(name);
    }
    EXPECT_EQ(others,
              (Names{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
    // The prompt itself has no use for the last two.
    for (const char* name : {"u_setDataDirectory_72", "ubidi_open_72", "_ZN6icu_7212RegexMatcher4findEv"})
        EXPECT_TRUE(icu.contains(name)) << name;
}

}  // namespace
