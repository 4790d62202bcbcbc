/*
 * Reads the import and export tables of the loaded DLL and compares them with fixed lists of
 * names. A new dependency or a stray export therefore fails here, before a host meets it.
 */
#include <algorithm>
#include <set>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "support/host/loadeddll.h"
#include "support/module_image.h"

namespace {

using Names = std::set<std::string>;

class Binary : public testing::Test {
protected:
    // Has to be declared before the image, which is built from its handle and must not outlive the
    // loaded module.
    support::LoadedDll dll;
    const ModuleImage image{dll.Handle()};
};

TEST_F(Binary, ImportsOnlySystemLibraries) {
    const Names system{"advapi32.dll", "comctl32.dll", "gdi32.dll",  "imagehlp.dll",
                       "kernel32.dll", "msvcrt.dll",   "ole32.dll",  "oleaut32.dll",
                       "shlwapi.dll",  "user32.dll",   "version.dll"};
    for (const IMAGE_IMPORT_DESCRIPTOR& library : image.Imports()) {
        std::string name = image.At<char>(library.Name);
        // CharLowerA changes the string in place, so the comparison ignores case and a failure
        // prints the lower-case name.
        EXPECT_TRUE(system.contains(CharLowerA(name.data()))) << name;
    }
}

TEST_F(Binary, ExportsTheEntryPointsAndIcuAndNothingElse) {
    const IMAGE_EXPORT_DIRECTORY& exports = image.Exports();
    Names icu, others;
    // The export table holds offsets from the image base, which At turns into pointers.
    for (const DWORD address : std::span(image.At<DWORD>(exports.AddressOfNames), exports.NumberOfNames)) {
        const std::string name = image.At<char>(address);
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
