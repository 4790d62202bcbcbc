/*
 * Finds rows of languages and countries by LCID or by code in a table that is completed at compile
 * time. The order of the rows carries meaning: languages come first, sorted by code, then the
 * countries, grouped by language. From that order, Tables works out the range of countries of a
 * language and an index by primary language and sub-language. Lookups by LCID go through the
 * index, lookups by code halve a range of rows. The pointers they return lead into one constant
 * array, so they stay valid and nobody needs to free them.
 */
#include "morlund/locale/localetable.h"

#include <algorithm>
#include <array>

namespace MorlundS301 {
namespace {

// clang-format off
constexpr auto kRows = std::to_array<LocaleTableRow>({
    // Languages, in the order of their codes.
    {L"af", 0x0436, 4},  {L"ar", 0x0001, 9},  {L"be", 0x0423, 8},  {L"bg", 0x0402, 8},  {L"ca", 0x0403, 2},
    {L"cs", 0x0405, 5},  {L"da", 0x0406, 2},  {L"de", 0x0407, 2},  {L"el", 0x0408, 10}, {L"en", 0x0409, 4},
    {L"es", 0x040A, 2},  {L"et", 0x0425, 7},  {L"eu", 0x042D, 4},  {L"fa", 0x0429, 1},  {L"fi", 0x040B, 2},
    {L"fo", 0x0438, 4},  {L"fr", 0x040C, 2},  {L"gd", 0x043C, 1},  {L"he", 0x040D, 11}, {L"hi", 0x0439, 1},
    {L"hr", 0x041A, 5},  {L"hu", 0x040E, 5},  {L"in", 0x0421, 1},  {L"is", 0x040F, 2},  {L"it", 0x0410, 2},
    {L"ja", 0x0411, 12}, {L"ji", 0x043D, 11}, {L"jp", 0x0411, 12}, {L"ko", 0x0412, 13}, {L"lt", 0x0427, 7},
    {L"lv", 0x0426, 7},  {L"mk", 0x042F, 8},  {L"ms", 0x043E, 1},  {L"mt", 0x043A, 6},  {L"nl", 0x0413, 2},
    {L"no", 0x0414, 2},  {L"pl", 0x0415, 5},  {L"pt", 0x0816, 2},  {L"rm", 0x0417, 4},  {L"ro", 0x0418, 5},
    {L"ru", 0x0419, 8},  {L"sb", 0x042E, 5},  {L"sk", 0x041B, 5},  {L"sl", 0x0424, 5},  {L"sq", 0x041C, 4},
    {L"sr", 0x0C1A, 8},  {L"sv", 0x041D, 2},  {L"sx", 0x0430, 1},  {L"th", 0x041E, 1},  {L"tn", 0x0432, 1},
    {L"tr", 0x041F, 1},  {L"ts", 0x0431, 1},  {L"uk", 0x0422, 1},  {L"ur", 0x0420, 1},  {L"vi", 0x042A, 1},
    {L"xh", 0x0434, 1},  {L"zh", 0x0804, 1},  {L"zu", 0x0435, 1},

    // Countries, language by language.
    {L"AA", 0x0001, 9},  {L"AE", 0x3801, 9},  {L"BH", 0x3C01, 9},  {L"DZ", 0x1401, 9},  {L"EG", 0x0C01, 9},
    {L"IQ", 0x0801, 9},  {L"JO", 0x2C01, 9},  {L"KW", 0x3401, 9},  {L"LB", 0x3001, 9},  {L"LY", 0x1001, 9},
    {L"MA", 0x1801, 9},  {L"OM", 0x2001, 9},  {L"QA", 0x4001, 9},  {L"SA", 0x0401, 9},  {L"SY", 0x2801, 9},
    {L"TN", 0x1C01, 9},  {L"YE", 0x2401, 9},
    {L"BY", 0x0423, 8},
    {L"ES", 0x0403, 2},
    {L"CZ", 0x0405, 5},
    {L"DK", 0x0406, 2},
    {L"AT", 0x0C07, 2},  {L"CH", 0x0807, 2},  {L"LI", 0x1407, 2},  {L"LU", 0x1007, 2},
    {L"GR", 0x0408, 10},
    {L"AU", 0x0C09, 4},  {L"BZ", 0x2809, 4},  {L"CA", 0x1009, 4},  {L"GB", 0x0809, 4},  {L"IE", 0x1809, 4},
    {L"JM", 0x2009, 4},  {L"NZ", 0x1409, 4},  {L"PH", 0x3409, 1},  {L"TT", 0x2C09, 4},  {L"US", 0x0409, 4},
    {L"ZA", 0x1C09, 4},  {L"ZW", 0x3009, 1},
    {L"AR", 0x2C0A, 4},  {L"BO", 0x400A, 4},  {L"CL", 0x340A, 4},  {L"CO", 0x240A, 4},  {L"CR", 0x140A, 4},
    {L"DO", 0x1C0A, 4},  {L"EC", 0x300A, 4},  {L"GT", 0x100A, 4},  {L"HN", 0x480A, 4},  {L"MX", 0x080A, 4},
    {L"NI", 0x4C0A, 4},  {L"PA", 0x180A, 4},  {L"PE", 0x280A, 4},  {L"PR", 0x500A, 4},  {L"PY", 0x3C0A, 4},
    {L"SV", 0x440A, 4},  {L"UY", 0x380A, 4},  {L"VE", 0x200A, 4},  {L"es", 0x0C0A, 2},
    {L"EE", 0x0425, 7},
    {L"BE", 0x080C, 2},  {L"CA", 0x0C0C, 4},  {L"CH", 0x100C, 2},  {L"LU", 0x140C, 2},  {L"MC", 0x180C, 4},
    {L"IL", 0x040D, 11},
    {L"CH", 0x0810, 2},
    {L"JP", 0x0411, 12},
    {L"KR", 0x0412, 13}, {L"KP", 0x0412, 1},
    {L"BE", 0x0813, 2},
    {L"no", 0x0814, 2},
    {L"BR", 0x0416, 4},
    {L"MO", 0x0818, 5},
    {L"MO", 0x0819, 8},
    {L"SI", 0x0424, 5},
    {L"AL", 0x041C, 4},
    {L"SP", 0x0C1A, 8},  {L"SP", 0x081A, 1},
    {L"FI", 0x081D, 2},  {L"SE", 0x041D, 2},
    {L"UA", 0x0422, 1},
    {L"CN", 0x0804, 15}, {L"HK", 0x0C04, 14}, {L"MO", 0x1404, 14}, {L"SG", 0x1004, 15}, {L"TW", 0x0404, 14},
});
// clang-format on

constexpr int kRowCount = kRows.size();
// The number of language rows at the front of kRows, so rows 0 to 57 are languages and row 58 is
// the first country. A new language row needs this raised, or the last language would be taken for
// a country.
constexpr int kLanguageCount = 58;
// One more than the highest primary language in the table: "ms" has 0x043E, whose low ten bits are
// 62.
constexpr int kPrimaryLanguageCount = 63;
// The sum of all sub-language ranges, gaps included: Arabic needs 17 slots for 0 to 16, Belarusian
// 2, and so on. If it is too small, the index is written past its end during constant evaluation,
// which does not compile.
constexpr int kSlotCount = 119;
constexpr std::int16_t kNoRow = -1;

// Gives the first row with the code, or kRowCount if there is none. "es" and "no" occur again
// among the countries, but the language rows come first.
constexpr int RowNamed(std::wstring_view code) {
    return std::ranges::find(kRows, code, &LocaleTableRow::code) - kRows.begin();
}

// The rows with their ranges filled in, and the index into them: first the language row of each primary
// language, then the slots of the sub-languages.
struct Tables {
    // A copy, because the ranges are written into the language rows; kRows itself keeps the
    // defaults.
    std::array<LocaleTableRow, kRowCount> rows = kRows;
    // Entries 0 to 62 belong to primary languages, entries 63 to 181 to sub-languages. The values
    // are row numbers, or kNoRow for a gap.
    std::array<std::int16_t, kPrimaryLanguageCount + kSlotCount> index;

    // Where two rows claim one entry, the first has it.
    consteval Tables() {
        // Has to come before the first Claim, which takes an entry only while it holds kNoRow.
        index.fill(kNoRow);

        // Croatian shares its primary language with Serbian, and is found among the countries of that.
        Claim(LANG_SERBIAN, RowNamed(L"sr"));
        // "ja" and "jp" both have 0x0411. "ja" comes first and gets the entry, so "jp" is found by
        // its code alone.
        for (int row = 0; row < kLanguageCount; ++row)
            Claim(PRIMARYLANGID(rows[row].lcid), row);

        // The languages must have their entries by now, since AddCountry finds the language row
        // through the index.
        int nextSlot = kPrimaryLanguageCount;
        for (int row = kLanguageCount; row < kRowCount; ++row)
            AddCountry(row, nextSlot);
        // Takes sub-language 1 in the Serbian range, which the two SP rows with 3 and 2 leave
        // free. It must come last: it sets nextSlot back to the end of the Serbian range, and a
        // language added after it would overwrite the slots of others.
        AddCountry(RowNamed(L"hr"), nextSlot);
    }

private:
    consteval void Claim(int entry, int row) {
        if (index[entry] == kNoRow)
            index[entry] = row;
    }

    // Countries of one language must stand together, because its range grows in place. German
    // starts at slot 88: AT (sub-language 3) makes the range 4 long and claims 91, CH (2) claims
    // 90, LI (5) extends it to 6 and claims 93, LU (4) claims 92. The next language then starts at
    // 94.
    consteval void AddCountry(int row, int& nextSlot) {
        LocaleTableRow& language = rows[index[PRIMARYLANGID(rows[row].lcid)]];
        const int subLanguage = SUBLANGID(rows[row].lcid);
        if (language.subCount == 0)
            language.subStart = nextSlot;
        // The rows are sorted by code, not by sub-language, so a later row may have a smaller
        // number and must not shorten the range.
        language.subCount = std::max<int>(language.subCount, subLanguage + 1);
        nextSlot = language.subStart + language.subCount;
        Claim(language.subStart + subLanguage, row);

        // A second row of a code that the range already holds is reached by its LCID only.
        if (rows[row].HasCountryCode()) {
            // True just for the first country, while the defaults 1 and 0 still mark the range as
            // empty. Rows in lower case, such as the second "es", do not come here and so stay out
            // of the search by code.
            if (language.firstCountry > language.lastCountry)
                language.firstCountry = row;
            else if (std::wstring_view(rows[language.lastCountry].code) == rows[row].code)
                return;
            language.lastCountry = row;
        }
    }
};

constexpr Tables kTables;
constexpr auto& LocaleTable = kTables.rows;
constexpr auto& LocaleIndex = kTables.index;

const LocaleTableRow* IndexedRow(int entry) {
    return LocaleIndex[entry] == kNoRow ? nullptr : &LocaleTable[LocaleIndex[entry]];
}

// Not std::lower_bound, which needs a strict order: KP stands after KR, and must not hide it. Codes compare
// by their units, the order of the table: a user's collation may sort letters otherwise.
const LocaleTableRow* FindByHalving(std::wstring_view code, int first, int last) {
    // An empty range, first 1 and last 0, gives null without a comparison. The positions are
    // signed because `last` becomes -1 when a code sorts before row 0.
    while (first <= last) {
        const int middle = (first + last) / 2;
        const int order = code.compare(LocaleTable[middle].code);
        if (order == 0)
            return &LocaleTable[middle];
        if (order < 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
    return nullptr;
}

}  // namespace

const LocaleTableRow* LanguageRowOf(LCID lcid) {
    // The primary language has ten bits and can be as high as 1023, so it is checked before it is
    // used as an index.
    const int primary = PRIMARYLANGID(lcid);
    return primary < kPrimaryLanguageCount ? IndexedRow(primary) : nullptr;
}

const LocaleTableRow* LanguageRowNamed(std::wstring_view code) {
    return FindByHalving(code, 0, kLanguageCount - 1);
}

// Trusts the caller that `language` belongs to `lcid`; only the sub-language is looked at. A gap
// gives null, as for 0x0009, English with sub-language 0, and so does a language without
// countries, whose subCount is 0.
const LocaleTableRow* CountryRowOf(const LocaleTableRow& language, LCID lcid) {
    const int subLanguage = SUBLANGID(lcid);
    return subLanguage < language.subCount ? IndexedRow(language.subStart + subLanguage) : nullptr;
}

const LocaleTableRow* CountryRowNamed(const LocaleTableRow& language, std::wstring_view code) {
    return FindByHalving(code, language.firstCountry, language.lastCountry);
}

}  // namespace MorlundS301
