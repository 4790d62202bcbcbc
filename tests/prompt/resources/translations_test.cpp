// Every language has every resource, and its texts agree with the English ones where they must.

#include <windows.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "languages.h"
#include "prompt/resources/resource.h"

namespace {

using StringTable = std::map<int, std::wstring>;

// An empty set means that the program has no such resource, since the callback then never runs.
// The null module stands for the running program, so the resources under test are those linked
// into the test program itself.
std::set<LANGID> LanguagesOf(const wchar_t* type, int id) {
    std::set<LANGID> languages;
    // The lambda captures nothing, because only then does it convert to the plain function pointer
    // that the API takes. The set reaches it through the LONG_PTR argument instead.
    const auto collect = [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) WINAPI -> BOOL {
        reinterpret_cast<std::set<LANGID>*>(found)->insert(language);
        return TRUE;
    };
    EnumResourceLanguagesW(nullptr, type, MAKEINTRESOURCEW(id), collect,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// The resource must exist in this language, as no result is checked here. The view points into the
// loaded module and copies nothing, so it stays valid while the program runs.
std::wstring_view UnitsOf(const wchar_t* type, int id, LANGID language) {
    const HRSRC resource = FindResourceExW(nullptr, type, MAKEINTRESOURCEW(id), language);
    return {static_cast<const wchar_t*>(LockResource(LoadResource(nullptr, resource))),
            SizeofResource(nullptr, resource) / sizeof(wchar_t)};
}

// Strings are stored in numbered blocks, each text after its length.
StringTable StringsOf(LANGID language) {
    // Windows keeps 16 strings to a block and numbers blocks from 1, so string 603 is entry 11 of
    // block 38: 37 * 16 + 11.
    constexpr int kBlockSize = 16;
    // Covers the ids 0 to 1023. A string with a higher id would go unseen by these tests.
    constexpr int kBlocksInUse = 64;
    StringTable strings;
    for (int block = 0; block < kBlocksInUse; ++block) {
        if (!LanguagesOf(RT_STRING, block + 1).contains(language))
            continue;
        std::wstring_view units = UnitsOf(RT_STRING, block + 1, language);
        for (int id = block * kBlockSize; id < (block + 1) * kBlockSize; ++id) {
            // Zero marks an id without a string, so an empty text and a missing one look the same
            // here.
            const size_t length = units.front();
            if (length > 0)
                strings[id] = units.substr(1, length);
            // An unused id still takes up its length unit, so this step is needed for it too.
            units.remove_prefix(1 + length);
        }
    }
    return strings;
}

// What a translation must keep of each text: placeholders, escapes, line breaks and keywords.
std::map<int, std::multiset<std::wstring>> FixedPartsOf(const StringTable& strings) {
    // A percent sign without digits counts as well. "%1^0" gives "%1" and "^", and "DateTime(" is
    // one part, not a "Time(" besides.
    const std::wregex fixedPart(L"%\\d*|\\^|\r\n|(DateTime|Date|Time)\\(");
    std::map<int, std::multiset<std::wstring>> parts;
    for (const auto& [id, text] : strings)
        parts[id].insert(std::wsregex_token_iterator(text.begin(), text.end(), fixedPart), {});
    return parts;
}

TEST(Resources, ExistInTwelveLanguages) {
    const std::set<LANGID> all(std::begin(kLanguages), std::end(kLanguages));
    EXPECT_EQ(LanguagesOf(RT_DIALOG, IDD_PROMPT_DIALOG), all);
    EXPECT_EQ(LanguagesOf(RT_DIALOG, IDD_PROMPT_PANEL), all);
    EXPECT_EQ(LanguagesOf(RT_VERSION, VS_VERSION_INFO), all);
    EXPECT_EQ(LanguagesOf(L"TYPELIB", IDR_TYPE_LIBRARY), all);
}

TEST(Resources, EnglishHasEveryString) {
    std::set<int> expected;
    // Both ends of each range count. The gaps matter as well: a string with the id 654, for
    // example, fails the test.
    for (const auto& [first, last] : {std::pair{100, 100}, {110, 111}, {601, 623}, {629, 653}, {655, 658}})
        for (int id = first; id <= last; ++id)
            expected.insert(id);

    std::set<int> ids;
    for (const auto& [id, text] : StringsOf(kEnglish))
        ids.insert(id);
    EXPECT_EQ(ids, expected);
}

class Language : public testing::TestWithParam<LANGID> {};

TEST_P(Language, HasTheIdsPlaceholdersAndKeywordsOfEnglish) {
    auto parts = FixedPartsOf(StringsOf(GetParam()));
    for (const auto& [id, englishParts] : FixedPartsOf(StringsOf(kEnglish))) {
        // Must stop the test here, because extracting a missing id gives an empty node that has no
        // mapped value.
        ASSERT_TRUE(parts.contains(id)) << "string " << id << " is missing";
        // Taking each id out leaves behind just those that English lacks.
        EXPECT_EQ(parts.extract(id).mapped(), englishParts) << "in string " << id;
    }
    EXPECT_TRUE(parts.empty()) << "English lacks string " << parts.begin()->first;
}

TEST_P(Language, AsksForTheBooleanWordsThatItAccepts) {
    const StringTable strings = StringsOf(GetParam());
    // A message that names other words would ask the user for an answer that is then refused.
    for (int message : {IDS_ENTER_BOOLEAN, IDS_EXPECT_BOOLEAN})
        for (int word : {IDS_TRUE, IDS_FALSE})
            EXPECT_NE(strings.at(message).find(strings.at(word)), std::wstring::npos)
                << "in string " << message;
}

TEST_P(Language, IsNamedByItsVersionBlock) {
    // The version functions may write into the block.
    std::wstring block(UnitsOf(RT_VERSION, VS_VERSION_INFO, GetParam()));
    void* value = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size));
    // The block stores pairs of language and code page, and the first pair is the one tested.
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], GetParam());

    wchar_t path[MAX_PATH];
    // The key is both numbers in hexadecimal: language 0x0407 with code page 0x04B0 gives
    // "040704B0".
    wsprintfW(path, L"\\StringFileInfo\\%04X%04X\\FileDescription", translation[0], translation[1]);
    EXPECT_TRUE(VerQueryValueW(block.data(), path, &value, &size));
}

INSTANTIATE_TEST_SUITE_P(Every, Language, testing::ValuesIn(kLanguages));

}  // namespace
