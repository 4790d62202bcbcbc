#include "comkit/registrar.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using comkit::ScriptMode;

constexpr wchar_t kModule[] = LR"(C:\O'Brien } %MODULE%\a.dll)";
constexpr wchar_t kAbsent[] = L"(absent)";

class Registrar : public testing::Test {
protected:
    ~Registrar() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"ComkitTest"); }

    static HRESULT Run(const std::string& keys, ScriptMode mode = ScriptMode::Register) {
        return comkit::RunRegistryScript("HKCU { NoRemove ComkitTest { " + keys + " } }", kModule, mode);
    }

    static std::wstring Read(const std::wstring& key, const wchar_t* name = nullptr) {
        wchar_t text[100];
        DWORD size = sizeof text;
        const std::wstring path = L"ComkitTest\\" + key;
        return RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size)
                   ? kAbsent
                   : text;
    }
};

TEST_F(Registrar, WritesTextsAndTheModulePathAsTheyStand) {
    ASSERT_EQ(Run("'a b' = s 'it''s' { {1} = s '%MODULE%, 101' { val Empty = s '' } }"), S_OK);
    EXPECT_EQ(Read(L"a b"), L"it's");
    EXPECT_EQ(Read(L"a b\\{1}"), kModule + std::wstring(L", 101"));
    EXPECT_EQ(Read(L"a b\\{1}", L"Empty"), L"");
}

TEST_F(Registrar, MarksDecideWhatIsReplacedAndWhatIsRemoved) {
    Run("Plain { Old = s 'x' } Forced { Old = s 'x' } Kept { Old = s 'x' }");
    const std::string script = "Plain = s 'x' ForceRemove Forced = s 'x' NoRemove Kept { New = s 'x' }";
    ASSERT_EQ(Run(script), S_OK);
    EXPECT_EQ(Read(L"Plain\\Old"), L"x");
    EXPECT_EQ(Read(L"Forced\\Old"), kAbsent);

    ASSERT_EQ(Run(script, ScriptMode::Remove), S_OK);
    for (const wchar_t* key : {L"Plain", L"Forced", L"Kept\\New"})
        EXPECT_EQ(Read(key), kAbsent) << key;
    EXPECT_EQ(Read(L"Kept\\Old"), L"x");
    EXPECT_EQ(Run(script, ScriptMode::Remove), S_OK);
}

TEST_F(Registrar, MalformedScriptChangesNothing) {
    for (const std::string flaw : {"{ {", "}", "B = d '1'", "B = s 'open", "val B s 'x'", "ForceRemove ''"}) {
        EXPECT_EQ(Run("A = s 'x' " + flaw), E_INVALIDARG) << flaw;
        EXPECT_EQ(Read(L"A"), kAbsent) << flaw;
    }
}

}  // namespace
