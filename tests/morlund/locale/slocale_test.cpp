/*
 * Checks the static functions of SLocale against literal answers: LCIDs to names and back, number
 * and currency facts, date texts and field orders, and the cache of formatters. Failures are seen
 * in the null, empty or fallback answer and in the message that a RecordingSink holds. Suites
 * whose names begin with German, Estonian, Eastern or WithoutIcuData need a process whose user
 * locale, time zone or ICU data is already so, and the Alone suite changes ICU's data for its
 * whole process. The formatter cache outlives a test, so every InitFormatterCache here has its
 * TermFormatterCache.
 */
#include "morlund/locale/slocale.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/decimfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/udata.h>
#include <unicode/ures.h>

#include "lcids.h"
#include "morlund/locale/slocale_signs.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

// The day, month, year and hour of the sample all differ, so a swapped field shows in the text. A
// false answer becomes a word, which lets one comparison check success and failure alike.
std::wstring DateFields(LCID lcid, int style) {
    SWCharString text;
    return SLocale::FormatDateFields(lcid, 2007, 3, 4, 17, 6, 7, style, text) ? Text(text) : L"failed";
}

TEST(LocaleNames, AnLcidHasANameInBothForms) {
    // The underscored form has a second part even where the hyphenated one has none: 0x0009 is
    // "en" but "en_EN". The sort bits of 0x20804 do not change its name. The last two LCIDs give
    // the same fixed name, hyphen included, in both forms.
    const std::tuple<LCID, const wchar_t*, const wchar_t*> cases[] = {
        {0x0409, L"en-US", L"en_US"},  {0x0009, L"en", L"en_EN"},    {0x0407, L"de", L"de_DE"},
        {0x0001, L"ar-AA", L"ar_AA"},  {0x0816, L"pt", L"pt_PT"},    {0x0C0A, L"es", L"es_ES"},
        {0x041A, L"hr", L"hr_HR"},     {0x081A, L"sr-SP", L"sr_SP"}, {0x001A, L"sr", L"sr_SR"},
        {0x0814, L"no", L"no_NO"},     {0x0411, L"ja-JP", L"ja_JP"}, {0x0412, L"ko-KR", L"ko_KR"},
        {0x20804, L"zh-CN", L"zh_CN"}, {0x047F, L"en-US", L"en-US"}, {0x0800, L"en-US", L"en-US"},
    };
    for (const auto& [lcid, hyphenated, underscored] : cases) {
        EXPECT_EQ(Text(SLocale::LcidToLocaleName(lcid, false)), hyphenated);
        EXPECT_EQ(Text(SLocale::LcidToLocaleName(lcid, true)), underscored);
    }
}

TEST(LocaleNames, ANameGivesItsCountryElseItsLanguage) {
    // What follows a semicolon is dropped, case does not matter and three-letter codes work too. A
    // country that is unknown or malformed leaves the LCID of the language, so "en-XX" gives
    // 0x0409. An unknown language gives 1024, which is LOCALE_USER_DEFAULT. The resource codes
    // "jp", "chs" and "cht" are read as well.
    const std::pair<const wchar_t*, LCID> cases[] = {
        {L"en-GB", 0x0809},   {L"EN_gb", 0x0809}, {L"en-GB;q=0.8", 0x0809},
        {L"eng-GBR", 0x0809}, {L"en;GB", 0x0409}, {L"en--GB", 0x0409},
        {L"en-G", 0x0409},    {L"en-XX", 0x0409}, {L"es-ES", 0x040A},
        {L"jp", 0x0411},      {L"chs", 2052},     {L"cht", 1028},
        {L"xx", 1024},        {L"e-GB", 1024},    {L"", 1024},
    };
    for (const auto& [name, lcid] : cases)
        EXPECT_EQ(SLocale::LocaleNameToLcid(name), lcid) << name;
    // The row found is the country's if the table has it, else the language's, as the code of each
    // row tells.
    EXPECT_STREQ(SLocale::ParseLocaleName(L"ko-KR")->code, L"KR");
    EXPECT_STREQ(SLocale::ParseLocaleName(L"ko-KP")->code, L"ko");
}

TEST(LocaleNames, ALanguageSearchesOnlyItsOwnCountriesByName) {
    // The numbers are the first and last index of a language's countries, both included: Serbian
    // has the one row 133, and Norwegian's 1 to 0 is an empty range.
    const std::tuple<const wchar_t*, int, int> cases[] = {
        {L"ar", 58, 74},   {L"en", 84, 95},   {L"es", 96, 113}, {L"ko", 124, 125},
        {L"sr", 133, 133}, {L"zh", 138, 142}, {L"no", 1, 0},    {L"de", 79, 82},
    };
    for (const auto& [code, first, last] : cases) {
        const LocaleTableRow* language = SLocale::ParseLocaleName(code);
        // Stops here on a null row, which the next check would dereference.
        ASSERT_NE(language, nullptr) << code;
        EXPECT_EQ(std::pair(int{language->firstCountry}, int{language->lastCountry}), std::pair(first, last))
            << code;
    }
}

void ExpectEveryNameOfTheTableToLeadBackToItsLcid() {
    // These LCIDs have a name that leads to another LCID: 0x0C0A is called "es", and "es" is read
    // as 0x040A.
    const std::set<LCID> sharingAName = {0x0C0A, 0x0814, 0x081A};
    const std::set<LCID> lcids = LcidsOfTheTable();
    // Keeps the loop from passing on an empty or shortened set. The count has to follow when the
    // table gains or loses an LCID.
    EXPECT_EQ(lcids.size(), 124u);
    for (const LCID lcid : lcids) {
        const LCID found = SLocale::LocaleNameToLcid(SLocale::LcidToLocaleName(lcid, false));
        // Compares two truths, so an LCID listed above fails the test too if its name begins to
        // lead back to it.
        EXPECT_EQ(found == lcid, !sharingAName.contains(lcid)) << std::hex << lcid;
    }
}

TEST(LocaleNames, EveryNameOfTheTableLeadsBackToItsLcid) {
    ExpectEveryNameOfTheTableToLeadBackToItsLcid();
}

// Estonian sorts 'z' between 's' and 't'. Searched in that order, the table would lose zh, zu and ZA.
TEST(EstonianLocaleNames, TheTableIsSearchedInTheOrderOfItsCodesNotInTheUsers) {
    // Makes sure that the process really collates as Estonian. In the order of the codes "ZA"
    // comes after "TT", and then the check below would prove nothing new.
    ASSERT_LT(SWCharString(L"ZA").compare(L"TT"), 0);
    ExpectEveryNameOfTheTableToLeadBackToItsLcid();
}

TEST(LocaleNames, ResourceLanguagesHaveTheirOwnCodesForChineseAndJapanese) {
    // The language decides, not the region, except for Chinese. 0x041A, which is named "hr" above,
    // shares the language number 0x1A with Serbian and so gets "sr". Chinese without a region,
    // 0x0004, counts as simplified here.
    const std::pair<LCID, const wchar_t*> cases[] = {{0x0404, L"cht"}, {0x0C04, L"cht"}, {0x1404, L"cht"},
                                                     {0x0804, L"chs"}, {0x0004, L"chs"}, {0x0411, L"jp"},
                                                     {0x0C07, L"de"},  {0x041A, L"sr"}};
    for (const auto& [lcid, code] : cases)
        EXPECT_EQ(Text(SLocale::LcidToResourceLanguage(lcid)), code);
}

TEST(LocaleNames, TheScriptOfChineseFollowsTheRegion) {
    // Takes an LCID or a name. Both words would appear if both functions said yes, so each case
    // also checks that the other script is denied.
    const auto script = [](const auto& locale) {
        return std::string(SLocale::IsSimplifiedChinese(locale) ? "simplified" : "") +
               (SLocale::IsTraditionalChinese(locale) ? "traditional" : "");
    };
    EXPECT_EQ(script(LCID{0x1004}), "simplified");
    EXPECT_EQ(script(LCID{0x0C04}), "traditional");
    // Without a region Chinese has neither script, although its resource language is "chs".
    EXPECT_EQ(script(LCID{0x0004}), "");
    EXPECT_EQ(script(LCID{0x047F}), "");
    EXPECT_EQ(script(L"zh-CN"), "simplified");
    EXPECT_EQ(script(L"CHS"), "simplified");
    EXPECT_EQ(script(L"zh_mo"), "traditional");
    EXPECT_EQ(script(L"CHT"), "traditional");
    // The region MO counts only together with Chinese.
    EXPECT_EQ(script(L"ro-MO"), "");
}

TEST(GermanLocaleNames, TheUsersLanguageStandsInForTheDefaultAndForUnknownResources) {
    // Holds only in a process whose user locale is German.
    EXPECT_EQ(Text(SLocale::LcidToLocaleName(LOCALE_USER_DEFAULT, false)), L"de");
    EXPECT_EQ(Text(SLocale::LcidToResourceLanguage(LOCALE_USER_DEFAULT)), L"de");
    // An LCID without resources of its own gets the user's language in capitals, unlike the
    // default LCID one line up.
    EXPECT_EQ(Text(SLocale::LcidToResourceLanguage(0x043F)), L"DE");
}

TEST(LocaleSettings, SeparatorsComeFromWindows) {
    EXPECT_EQ(Text(SLocale::GetDateSeparator(kGerman)), L".");
    EXPECT_EQ(Text(SLocale::GetTimeSeparator(kGerman)), L":");

    RecordingSink sink;
    // Windows knows no such locale: the answer is an empty text, and the reason goes to the sink.
    EXPECT_EQ(Text(SLocale::GetDateSeparator(0x7777)), L"");
    EXPECT_TRUE(sink.Reported(L"(rc : Unable to retrieve locale-specific calendar information)"));
}

TEST(LocaleNumbers, FactsComeFromTheFormatThatIsAskedFor) {
    // The flag chooses the format that is asked: false is the one for numbers, true the one for
    // currency.
    EXPECT_EQ(Text(SLocale::GetDecimalSymbol(kGerman, false)), L",");
    EXPECT_EQ(Text(SLocale::GetGroupingSymbol(kGerman, false)), L".");
    EXPECT_EQ(Text(SLocale::GetConstSymbol(false, kGerman, 3)), L"%");
    EXPECT_EQ(Text(SLocale::GetConstSymbol(false, kGerman, 17)), L"");
    EXPECT_EQ(SLocale::GetGroupingSize(kGerman, false), 3);
    EXPECT_EQ(SLocale::GetMaximumFractionDigits(kJapanese, false), 3);
    EXPECT_EQ(SLocale::GetMaximumFractionDigits(kJapanese, true), 0);
    // The two formats number their orders differently. Order 1 of numbers is "-5"; order 8 of
    // currency is "-5 kr.", with the symbol after a blank.
    EXPECT_EQ(SLocale::GetNegativeOrder(kSwedish, false), 1);
    EXPECT_EQ(SLocale::GetNegativeOrder(kSwedish, true), 8);
}

TEST(LocaleNumbers, MoneyIsThatOfTheCountryEvenWhereTheNameHasNoneOrAFalseOne) {
    // 0x0816 and 0x0C0A are named just "pt" and "es", yet get the euro of their country. 0x0007 is
    // German without a country, so it shows the general currency sign.
    const std::pair<LCID, const wchar_t*> cases[] = {
        {kGerman, L"€"}, {0x040C, L"€"},   {0x0C0A, L"€"},    {0x0816, L"€"}, {0x0415, L"zł"}, {0x0818, L"L"},
        {0x0819, L"L"},  {0x0C1A, L"CSD"}, {0x1404, L"MOP$"}, {0x0809, L"£"}, {0x0007, L"¤"},
    };
    for (const auto& [lcid, symbol] : cases)
        EXPECT_EQ(Text(SLocale::GetCurrencySymbol(lcid)), symbol) << std::hex << lcid;

    // Portugal's numbers stay those of plain Portuguese.
    EXPECT_EQ(Text(SLocale::GetGroupingSymbol(0x0816, false)), L".");
    // Only the currency format follows the country, so its groups are parted by a no-break space
    // and not by a full stop.
    EXPECT_EQ(Text(SLocale::GetGroupingSymbol(0x0816, true)), L"\u00A0");
}

TEST(LocaleNumbers, AffixesGiveTheSignOrders) {
    // Each row is read twice. The currency order tells where symbol, blank and sign stand; the
    // number order looks only at the sign and at whether something parts it from the digits. So
    // "-$" before the number is currency order 1 but number order 2, as in "- 5", while "$-" is 2
    // and 1. In the last row the direction marks are skipped and U+2212 counts as a minus, which
    // gives the same orders as "-" and " $".
    const struct {
        const wchar_t* prefix;
        const wchar_t* suffix;
        int numberOrder, currencyOrder;
    } cases[] = {
        {L"($", L")", 0, 0},
        {L"-$", L"", 2, 1},
        {L"$-", L"", 1, 2},
        {L"$", L"-", 3, 3},
        {L"(", L"$)", 0, 4},
        {L"-", L"$", 1, 5},
        {L"", L"-$", 3, 6},
        {L"", L"$-", 4, 7},
        {L"-", L" $", 1, 8},
        {L"-$\u00A0", L"", 2, 9},
        {L"", L" $-", 4, 10},
        {L"$ ", L"-", 3, 11},
        {L"$ -", L"", 1, 12},
        {L"", L"- $", 3, 13},
        {L"($ ", L")", 0, 14},
        {L"(", L" $)", 0, 15},
        {L"\u200E\u2212\u061C", L"\u200F $", 1, 8},
    };
    for (const auto& [prefix, suffix, numberOrder, currencyOrder] : cases) {
        // The 'n' stands where the number would be, so a failure shows the whole form, such as
        // "($n)".
        SCOPED_TRACE(testing::Message() << prefix << 'n' << suffix);
        EXPECT_EQ(NegativeOrderOfAffixes(prefix, suffix, false, kGerman), numberOrder);
        EXPECT_EQ(NegativeOrderOfAffixes(prefix, suffix, true, kGerman), currencyOrder);
    }

    RecordingSink sink;
    // A closing parenthesis alone still settles the order, but it is reported. The message has the
    // LCID in decimal: 0x0407 is 1031.
    EXPECT_EQ(NegativeOrderOfAffixes(L"", L" $)", true, kGerman), 15);
    EXPECT_TRUE(sink.Reported(L"closing parenthesis without opening, LCID 1031"));
    // Affixes without any sign fall back to order 1 and are reported.
    EXPECT_EQ(NegativeOrderOfAffixes(L"$", L"", true, kGerman), 1);
    EXPECT_TRUE(sink.Reported(L"can't parse negative order for numbers for LCID 1031"));
}

TEST(LocaleNumbers, ReportsKeepWhatFollowsTheirLcid) {
    // Every "%1" is replaced, and the letters behind it stay, even those that printf would take as
    // part of a conversion.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"LCID %1", L"LCID 1031"},
                                                               {L"LCID %1.", L"LCID 1031."},
                                                               {L"%1s, %1l, %1ld", L"1031s, 1031l, 1031ld"}};
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(Text(LcidReport(pattern, kGerman)), expected);
}

TEST(LocaleDates, FieldsAreShownInEachStyle) {
    EXPECT_EQ(DateFields(kGerman, SLocale::kDateTimeStyle), L"04.03.07, 17:06:07");
    EXPECT_EQ(DateFields(kEnglishUs, SLocale::kDateStyle), L"3/4/07");
    // U+202F, a narrow no-break space, parts the time from PM. A plain blank would not compare
    // equal.
    EXPECT_EQ(DateFields(kEnglishUs, SLocale::kTimeStyle), L"5:06:07\u202FPM");
    // 3 is not a style, so the function answers false.
    EXPECT_EQ(DateFields(kEnglishUs, 3), L"failed");
}

TEST(LocaleDates, NamesAreLocalizedAndAnIndexOutOfRangeNamesItself) {
    // Months and weekdays count from 1, and the week starts on Sunday.
    EXPECT_EQ(Text(SLocale::GetMonthName(1, kGerman)), L"Januar");
    EXPECT_EQ(Text(SLocale::GetShortMonthName(12, kGerman)), L"Dez.");
    EXPECT_EQ(Text(SLocale::GetWeekdayName(1, kGerman)), L"Sonntag");
    EXPECT_EQ(Text(SLocale::GetShortWeekdayName(7, kGerman)), L"Sa.");
    EXPECT_EQ(Text(SLocale::GetAmText(kJapanese)), L"午前");
    EXPECT_EQ(Text(SLocale::GetPmText(kJapanese)), L"午後");
    // An index out of range comes back as text after 1 has been taken off: 0 gives "-1" and 13
    // gives "12".
    EXPECT_EQ(Text(SLocale::GetMonthName(0, kGerman)), L"-1");
    EXPECT_EQ(Text(SLocale::GetMonthName(13, kGerman)), L"12");
}

TEST(LocaleDates, FieldOrderFollowsTheLocalesFormat) {
    constexpr LCID kKorean = 0x0412;
    EXPECT_TRUE(SLocale::IsDayBeforeYear(kGerman));
    EXPECT_TRUE(SLocale::IsMonthBeforeYear(kGerman));
    EXPECT_FALSE(SLocale::IsDayBeforeYear(kJapanese));
    EXPECT_FALSE(SLocale::IsMonthBeforeYear(kJapanese));
    // The three answers need three kinds of locale: English puts PM behind the minutes, Korean
    // puts its marker in front, and German has a 24-hour clock without one.
    EXPECT_EQ(SLocale::IsAmPmBeforeMinute(kEnglishUs), SLocale::kNotBefore);
    EXPECT_EQ(SLocale::IsAmPmBeforeMinute(kKorean), SLocale::kBefore);
    EXPECT_EQ(SLocale::IsAmPmBeforeMinute(kGerman), SLocale::kFieldAbsent);
}

// ICU's data as its file holds it, in blocks as aligned as ICU would have them.
struct alignas(16) DataBlock {
    char bytes[16];
};

// Gives an empty vector if the file is missing or empty; the caller has to check for that.
std::vector<DataBlock> ReadIcuData() {
    // getenv gives null for an unset variable, and a std::string must not be made from null.
    const char* const folder = std::getenv("ICU_DATA");
    std::ifstream file(std::string(folder ? folder : "") + "\\" U_ICUDATA_NAME ".dat", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    // Rounds up to whole blocks: 33 bytes take (33 + 15) / 16 = 3 blocks. The rest of the last one
    // stays zero.
    std::vector<DataBlock> blocks((bytes.size() + sizeof(DataBlock) - 1) / sizeof(DataBlock));
    // front() must not be called on an empty vector.
    if (!blocks.empty())
        std::copy(bytes.begin(), bytes.end(), blocks.front().bytes);
    return blocks;
}

// The text at `index` of an array of the bundle of a locale, where it lies in ICU's data.
std::u16string_view ResourceText(const char* locale, std::initializer_list<const char*> keys, int index) {
    // ICU's functions do nothing once the status is a failure, so the whole descent needs just the
    // one check at the end.
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UResourceBundle*> path = {ures_open(nullptr, locale, &status)};
    for (const char* key : keys)
        path.push_back(ures_getByKey(path.back(), key, nullptr, &status));
    std::int32_t length = 0;
    const UChar* const text = ures_getStringByIndex(path.back(), index, &length, &status);
    // The text lies in the loaded data and not in the bundles, so the view stays usable after they
    // are closed.
    for (UResourceBundle* const bundle : path)
        ures_close(bundle);
    return U_SUCCESS(status) ? std::u16string_view(text, length) : std::u16string_view();
}

// The process has a copy of ICU's data to itself, in which the short date of Japanese has no year. What
// lacks a field counts as before it.
TEST(AloneLocaleDates, AFieldOrderWithAnAbsentFieldCountsAsBefore) {
    constexpr int kShortDate = 7;
    // Static because ICU keeps a pointer to the data instead of copying it, and still reads it
    // after this test has returned.
    static std::vector<DataBlock> data = ReadIcuData();
    ASSERT_FALSE(data.empty());
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(data.data(), &status);
    // Asks for U_ZERO_ERROR and not merely for success: if ICU had loaded its data earlier, it
    // would answer with a warning, which counts as success, and go on using the other data.
    ASSERT_EQ(status, U_ZERO_ERROR) << u_errorName(status);

    const std::u16string_view shortDate =
        ResourceText("ja", {"calendar", "gregorian", "DateTimePatterns"}, kShortDate);
    // Checks the index and the pattern together before a character of it is overwritten.
    ASSERT_EQ(shortDate, u"y/MM/dd");
    const char* const place = reinterpret_cast<const char*>(shortDate.data());
    // The text must lie in the copy above. Otherwise the write below would go to memory that the
    // test does not own.
    ASSERT_TRUE(place > data.front().bytes && place < data.back().bytes);
    // Turns "y/MM/dd" into " /MM/dd", so the sample date becomes " /03/04".
    const_cast<char16_t&>(shortDate.front()) = u' ';

    EXPECT_EQ(DateFields(kJapanese, SLocale::kDateStyle), L" /03/04");
    // The comparison itself does tell that a field is absent. The two functions below turn that
    // into true, whereas Japanese with its year answers false to both.
    EXPECT_EQ(
        SLocale::CompareFieldOrder(kJapanese, SLocale::kDayField, SLocale::kYearField, SLocale::kDateStyle),
        SLocale::kFieldAbsent);
    EXPECT_TRUE(SLocale::IsDayBeforeYear(kJapanese));
    EXPECT_TRUE(SLocale::IsMonthBeforeYear(kJapanese));
}

// The machine's clocks skip from 02:00 to 03:00 on that day; the fields are shown as they are all the same.
TEST(EasternLocaleDates, AreShownAsTheyAreInAnHourThatTheMachinesClocksSkip) {
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    // The test needs US Eastern time: 300 minutes behind UTC, with summer time from March on.
    ASSERT_EQ(std::pair(zone.Bias, zone.DaylightDate.wMonth), std::pair(300L, WORD{3}));

    SWCharString text;
    // 02:30 does not exist on 11 March 2007 in this zone. Fields that went through local time
    // would come out an hour off.
    ASSERT_TRUE(SLocale::FormatDateFields(kEnglishUs, 2007, 3, 11, 2, 30, 0, SLocale::kDateTimeStyle, text));
    EXPECT_EQ(Text(text), L"3/11/07, 2:30:00\u202FAM");
}

TEST(FormatterCache, AStyleOutOfRangeIsReportedWithOrWithoutTheCache) {
    RecordingSink sink;
    // The round without the cache has to come first, since the cache stays on from its Init to the
    // Term after the loop.
    for (const bool cached : {false, true}) {
        if (cached)
            SLocale::InitFormatterCache();
        EXPECT_EQ(SLocale::GetDecimalFormat(kGerman, 3), nullptr);
        EXPECT_TRUE(sink.Reported(L"FALSE"));
        EXPECT_EQ(SLocale::GetSimpleDateFormat(kGerman, -1), nullptr);
        EXPECT_TRUE(sink.Reported(L"FALSE"));
    }
    SLocale::TermFormatterCache();
}

TEST(FormatterCache, HandsOutCopiesOfTheRightFormatter) {
    SLocale::InitFormatterCache();
    // The first round may fill the cache; the later ones show whether what it keeps is still
    // unchanged.
    for (int round = 0; round < 3; ++round) {
        const auto format = SLocale::GetDecimalFormat(kJapanese, SLocale::kNumberStyle);
        EXPECT_EQ(format->getMaximumFractionDigits(), 3);
        // Changes the caller's copy only. Were it the cached formatter, the next round would find
        // 9 digits instead of 3.
        format->setMaximumFractionDigits(9);
        // Same locale, other style: the two must not share an entry.
        EXPECT_EQ(SLocale::GetMaximumFractionDigits(kJapanese, true), 0);
        EXPECT_EQ(DateFields(kEnglishUs, SLocale::kDateStyle), L"3/4/07");
        EXPECT_EQ(DateFields(kGerman, SLocale::kDateStyle), L"04.03.07");
    }
    SLocale::TermFormatterCache();
}

TEST(FormatterCache, KeepsAFailureUntilItsLastUserIsGone) {
    // A style that dates have but numbers do not, so creating the format fails each time it is
    // tried.
    constexpr int kDatesOnlyStyle = 2;
    RecordingSink sink;
    // A new report means a new attempt. Take also empties the sink, so each call sees only its own
    // reports.
    const auto triesToCreate = [&] {
        EXPECT_EQ(SLocale::GetDecimalFormat(kGerman, kDatesOnlyStyle), nullptr);
        return !sink.Take().empty();
    };

    // Two users of one cache. The first Term leaves one of them, so the remembered failure is
    // answered without another attempt; the second Term drops it.
    SLocale::InitFormatterCache();
    SLocale::InitFormatterCache();
    EXPECT_TRUE(triesToCreate());
    SLocale::TermFormatterCache();
    EXPECT_FALSE(triesToCreate());
    SLocale::TermFormatterCache();
    // Without a cache nothing is remembered, so both calls try again.
    EXPECT_TRUE(triesToCreate());
    EXPECT_TRUE(triesToCreate());
}

TEST(WithoutIcuDataLocale, DatesFailOrFallBack) {
    RecordingSink sink;
    EXPECT_EQ(DateFields(kGerman, SLocale::kDateStyle), L"failed");
    EXPECT_TRUE(sink.Reported(L"FALSE"));
    // The fallback is the index counted from 0, so March is "2".
    EXPECT_EQ(Text(SLocale::GetMonthName(3, kGerman)), L"2");
    EXPECT_FALSE(SLocale::IsDayBeforeYear(kGerman));

    SLocale::InitFormatterCache();
    // Init already reports the failing status, before any formatter is asked for.
    EXPECT_TRUE(sink.Reported(L"U_SUCCESS( status )"));
    SLocale::TermFormatterCache();
}

}  // namespace
