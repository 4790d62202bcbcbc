/*
 * Checks how SStringLocale turns numbers into a locale's text and back. Between the two stands a
 * neutral text such as "-1234.5", which WriteNumber and WriteAmount dress up by the NumberFacts of
 * a locale and ReadNumber and ReadAmount recover. Some tests go through LCIDs and so through ICU;
 * others hand over facts of their own to reach rules that ICU's locales do not use. Facts once
 * found for an LCID are kept for the life of the process, so tests that depend on a first request
 * use sub-languages of their own.
 */
#include "morlund/locale/sstrlocale.h"

#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/putil.h>

#include "lcids.h"
#include "morlund/locale/slocale.h"
#include "morlund/locale/sstrlocale_text.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

std::wstring Number(double value, LCID lcid, int nDecimals = 15) {
    SWCharString text;
    EXPECT_TRUE(SStringLocale::FormatDouble(value, lcid, text, nDecimals));
    return Text(text);
}

std::wstring Amount(double value, LCID lcid) {
    SWCharString text;
    EXPECT_TRUE(SStringLocale::FormatCurrency(value, lcid, text));
    return Text(text);
}

template <class T>
std::optional<T> Parsed(bool (*parse)(const SWCharString&, LCID, T&), const std::wstring& text, LCID lcid) {
    // A refusal becomes nullopt, so one comparison checks both the answer and the value.
    T value{};
    return parse(text.c_str(), lcid, value) ? std::optional(value) : std::nullopt;
}

// For the rules that no locale of ICU's exercises.
NumberFacts FactsWithOrder(int negativeOrder) {
    // The symbol "kr." holds the decimal symbol, so "kr.5" is read rightly only if the symbol is
    // taken as a whole; otherwise ".5" would be left.
    return {.decimalSymbol = L".",
            .groupingSymbol = L",",
            .currencySymbol = L"kr.",
            .groupingSize = 3,
            .decimals = 2,
            .leadingZero = true,
            .negativeOrder = negativeOrder};
}

std::wstring OrRefused(const std::optional<SWCharString>& neutral) {
    return neutral ? Text(*neutral) : L"refused";
}

TEST(LocaleText, NumbersAreGroupedPaddedAndRounded) {
    // Halves round away from zero: 0.0625 gives 0.063. A carry can add a digit and even a group,
    // as 999.9996 shows, and a negative value that rounds to zero keeps its sign.
    const std::pair<double, const wchar_t*> cases[] = {
        {1234567.891, L"1,234,567.891"},
        {123456, L"123,456.000"},
        {0, L"0.000"},
        {-2.25, L"-2.250"},
        {0.0625, L"0.063"},
        {1.00049, L"1.000"},
        {9.9996, L"10.000"},
        {999.9996, L"1,000.000"},
        {-0.0001, L"-0.000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Number(value, kEnglishUs), text);

    // The value is first rounded to nDecimals and then padded to the three decimals of the locale:
    // with 1, 1234.56 becomes 1234.6 and then 1,234.600. With 0 there is no fraction at all.
    EXPECT_EQ(Number(1234.56, kEnglishUs, 0), L"1,235");
    EXPECT_EQ(Number(1234.56, kEnglishUs, 1), L"1,234.600");
    EXPECT_EQ(Number(-1234.5, kGerman), L"-1.234,500");
    EXPECT_EQ(Number(-1234.5, kSwedish), L"-1\u00A0234,500");
    EXPECT_EQ(Number(-1234.5, kFrench), L"-1\u00A0234,500");
}

TEST(LocaleText, AmountsHaveTheSymbolAndDecimalsOfTheirCurrency) {
    EXPECT_EQ(Amount(5.5, kEnglishUs), L"$5.50");
    EXPECT_EQ(Amount(-5.5, kEnglishUs), L"-$5.50");
    // A whole amount is shown without decimals. 9999.996 is not whole, so it keeps them although
    // it rounds to 10,000.00.
    EXPECT_EQ(Amount(5, kEnglishUs), L"$5");
    EXPECT_EQ(Amount(0, kEnglishUs), L"$0");
    EXPECT_EQ(Amount(9999.996, kEnglishUs), L"$10,000.00");
    EXPECT_EQ(Amount(-1234.5, kGerman), L"-1.234,50 €");
    // The yen has no decimals, so 999.5 rounds up and gains a group.
    EXPECT_EQ(Amount(999.5, kJapanese), L"￥1,000");
}

TEST(LocaleText, NeutralTextLosesLeadingZerosAndMayBeItsOwnOutput) {
    for (const auto& [neutral, shown] : {std::pair(L"-001234", L"-1,234"), {L"000", L"0"}, {L"", L""}}) {
        SWCharString text = neutral;
        // Input and output are the same object, so the input must not be cleared before it has
        // been read. Of several zeros one remains, and an empty text stays empty and succeeds.
        EXPECT_TRUE(SStringLocale::FormatNeutral(text, kEnglishUs, text, false));
        EXPECT_EQ(Text(text), shown);
    }
}

TEST(LocaleText, LeadingZeroAndGroupSizeFollowTheFacts) {
    NumberFacts facts = FactsWithOrder(1);
    // Without a leading zero 0.5 is ".50", but 0.996 rounds up to "1.00" and so has a digit again.
    // A plain 0 stays "0".
    facts.leadingZero = false;
    facts.groupingSize = 2;
    EXPECT_EQ(Text(WriteNumber(L"0.5", facts)), L".50");
    EXPECT_EQ(Text(WriteNumber(L"0.996", facts)), L"1.00");
    EXPECT_EQ(Text(WriteNumber(L"0", facts)), L"0");
    EXPECT_EQ(Text(WriteNumber(L"12345", facts)), L"1,23,45");

    // Without decimals a fraction below one half still shows a digit.
    facts.decimals = 0;
    EXPECT_EQ(Text(WriteNumber(L"0.4", facts)), L"0");
    EXPECT_EQ(Text(WriteNumber(L"-0.5", facts)), L"-1");
}

TEST(LocaleText, EachNumberOrderWritesAndReadsOnlyItsOwnForm) {
    // The index of a form is its negative order.
    const std::wstring forms[] = {L"(5)", L"-5", L"- 5", L"5-", L"5 -"};
    for (int order = 0; order < std::ssize(forms); ++order) {
        const NumberFacts facts = FactsWithOrder(order);
        EXPECT_EQ(Text(WriteNumber(L"-5", facts)), forms[order]);
        // Reads all five forms under each order: only the form of that order may give a number.
        for (const std::wstring& form : forms)
            EXPECT_EQ(OrRefused(ReadNumber(form, facts)), form == forms[order] ? L"-5" : L"refused") << form;

        // A currency order of the same number admits this form too.
        EXPECT_EQ(OrRefused(ReadAmount(forms[order], facts)), L"-5");
    }
}

TEST(LocaleText, EachCurrencyOrderWritesAndReadsBothSigns) {
    // The index is again the order. The positive form keeps the side of the symbol and the blank:
    // order 8 writes "-5 kr." and "5 kr.".
    const std::pair<const wchar_t*, const wchar_t*> forms[] = {
        {L"(kr.5)", L"kr.5"},  {L"-kr.5", L"kr.5"},   {L"kr.-5", L"kr.5"},    {L"kr.5-", L"kr.5"},
        {L"(5kr.)", L"5kr."},  {L"-5kr.", L"5kr."},   {L"5-kr.", L"5kr."},    {L"5kr.-", L"5kr."},
        {L"-5 kr.", L"5 kr."}, {L"-kr. 5", L"kr. 5"}, {L"5 kr.-", L"5 kr."},  {L"kr. 5-", L"kr. 5"},
        {L"kr. -5", L"kr. 5"}, {L"5- kr.", L"5 kr."}, {L"(kr. 5)", L"kr. 5"}, {L"(5 kr.)", L"5 kr."},
    };
    for (int order = 0; const auto& [negative, positive] : forms) {
        const NumberFacts facts = FactsWithOrder(order++);
        EXPECT_EQ(Text(WriteAmount(L"-5", facts)), negative);
        EXPECT_EQ(Text(WriteAmount(L"5", facts)), positive);
        EXPECT_EQ(OrRefused(ReadAmount(negative, facts)), L"-5") << negative;
        EXPECT_EQ(OrRefused(ReadAmount(positive, facts)), L"5") << positive;
    }

    RecordingSink sink;
    // 15 is the last order. One more is reported and treated as 0.
    EXPECT_EQ(SStringLocale::GetPositiveCurrencyOrder(16), 0);
    EXPECT_TRUE(sink.Reported(L"unknown negative currency symbol order"));
}

TEST(LocaleText, ParsingTakesOnlyDigitsSymbolsAndTheSign) {
    // The size of the groups is not checked, so "1,2,3" is 123. A digit is enough on either side
    // of the decimal symbol.
    const std::pair<const wchar_t*, double> accepted[] = {
        {L"1,234.5", 1234.5}, {L".5", 0.5}, {L"-.5", -0.5}, {L"12.", 12}, {L"1,2,3", 123}};
    for (const auto& [text, value] : accepted)
        EXPECT_EQ(Parsed(SStringLocale::ParseDouble, text, kEnglishUs), value) << text;

    // A grouping symbol needs a digit on both sides and may not follow the decimal symbol. Blanks,
    // exponents and currency symbols are refused, and so is the full-width 2 of the last text.
    for (const wchar_t* text :
         {L"",    L".",    L"-",     L"-.",   L"--5", L"+5",    L" 5",  L"5 ", L"1,,2", L",12",
          L"12,", L"1,.5", L"1.2.3", L"1.2.", L"..",  L"1.2,3", L"1e3", L"$5", L"(5)",  L"1２"}) {
        // A refusal must leave the caller's value as it was.
        double value = 7;
        EXPECT_FALSE(SStringLocale::ParseDouble(text, kEnglishUs, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST(LocaleText, NumberThatFindsNoMemoryIsNeverRefused) {
    std::optional<std::wstring> neutral;  // None where the memory ran out.
    WhereverMemoryRunsOut(
        [&] {
            try {
                neutral = OrRefused(ReadNumber(L"-1,234.5", FactsWithOrder(1)));
            } catch (const std::bad_alloc&) {
                // Drops the result of an earlier run, so the check passes only because memory ran
                // out in this one. A "refused" would fail it.
                neutral.reset();
            }
        },
        [&] { EXPECT_EQ(neutral.value_or(L"-1234.5"), L"-1234.5"); });
    // The last run must have found enough memory and read the number.
    EXPECT_EQ(neutral, L"-1234.5");
}

TEST(LocaleText, AnAmountMayLackItsSymbolButNotHaveAnother) {
    for (const wchar_t* text : {L"-5,50 €", L"-5,50€", L"-5,50"})
        EXPECT_EQ(Parsed(SStringLocale::ParseCurrency, text, kGerman), -5.5) << text;
    // The symbol alone is no amount, and the German order has a minus and no parentheses. A
    // trailing blank is refused where no symbol follows.
    for (const wchar_t* text : {L"", L"€", L" €", L"5,50 $", L"€5,50", L"5,50 € €", L"(5,50 €)", L"5,50 "})
        EXPECT_EQ(Parsed(SStringLocale::ParseCurrency, text, kGerman), std::nullopt) << text;
}

template <class T>
void ExpectLimits(bool (*format)(T, LCID, SWCharString&), bool (*parse)(const SWCharString&, LCID, T&),
                  const wchar_t* lowest, const wchar_t* highest) {
    using Limits = std::numeric_limits<T>;
    for (const auto& [value, shown] : {std::pair(Limits::min(), lowest), {Limits::max(), highest}}) {
        SWCharString text;
        EXPECT_TRUE(format(value, kEnglishUs, text));
        EXPECT_EQ(Text(text), shown);
        EXPECT_EQ(Parsed(parse, shown, kEnglishUs), value);
    }
    // Raises the last digit by one, "32,767" to "32,768". This works because none of the upper
    // limits ends in 9.
    std::wstring tooHigh = highest;
    ++tooHigh.back();
    EXPECT_EQ(Parsed(parse, tooHigh, kEnglishUs), std::nullopt);
}

TEST(LocaleText, IntegersReachTheLimitsOfTheirType) {
    using S = SStringLocale;
    ExpectLimits(S::FormatShort, S::ParseShort, L"-32,768", L"32,767");
    ExpectLimits(S::FormatUShort, S::ParseUShort, L"0", L"65,535");
    ExpectLimits(S::FormatInt, S::ParseInt, L"-2,147,483,648", L"2,147,483,647");
    ExpectLimits(S::FormatUInt, S::ParseUInt, L"0", L"4,294,967,295");
    ExpectLimits(S::FormatInt64, S::ParseInt64, L"-9,223,372,036,854,775,808", L"9,223,372,036,854,775,807");

    // A negative text is refused for an unsigned type and not wrapped around.
    EXPECT_EQ(Parsed(S::ParseUInt, L"-1", kEnglishUs), std::nullopt);
    // The fraction is cut off, not rounded. An empty text counts as 0 here, while ParseDouble
    // refuses it.
    EXPECT_EQ(Parsed(S::ParseInt, L"12.7", kEnglishUs), 12);
    EXPECT_EQ(Parsed(S::ParseInt, L"", kEnglishUs), 0);
}

TEST(LocaleText, EveryLocaleReadsBackWhatItShows) {
    RecordingSink sink;
    for (const LCID lcid : LcidsOfTheTable()) {
        SCOPED_TRACE(testing::Message() << std::hex << lcid);
        const bool hasCents = SLocale::GetMaximumFractionDigits(lcid, true) > 0;
        // These values are exact in binary and need two decimals at most, so they can be compared
        // for equality after the round trip.
        for (const double value : {1234567.25, -1234567.25, 0.5, -0.5, 7.0, -7.0}) {
            EXPECT_EQ(Parsed(SStringLocale::ParseDouble, Number(value, lcid), lcid), value);
            EXPECT_EQ(Parsed(SStringLocale::ParseCurrency, Amount(value, lcid), lcid),
                      hasCents ? value : std::round(value));
        }
        // No locale of the table may need a fallback. Take also clears the sink for the next
        // locale.
        EXPECT_EQ(sink.Take(), Texts());
    }
}

TEST(LocaleText, ThreadsThatMeetNewLocalesAtOnceGetEachOnesFacts) {
    // Sub-languages that no other test has asked for.
    constexpr int kFirstSubLanguage = 40;
    // A jthread joins when it is destroyed, so all the checks are done before the test returns.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            // All threads ask for the same LCIDs in turn, and German and English swap the two
            // symbols, so facts stored under the wrong LCID would show.
            for (int sub = kFirstSubLanguage; sub < kFirstSubLanguage + 20; ++sub) {
                EXPECT_EQ(Number(1234.5, MAKELANGID(LANG_GERMAN, sub)), L"1.234,500");
                EXPECT_EQ(Number(1234.5, MAKELANGID(LANG_ENGLISH, sub)), L"1,234.500");
            }
        });
    }
}

TEST(LocaleText, FactsAreRememberedButFallbacksAreNot) {
    constexpr LCID kAskedBefore = MAKELANGID(LANG_GERMAN, 30);
    constexpr LCID kAskedMeanwhile = MAKELANGID(LANG_GERMAN, 31);
    // A copy, because ICU owns the text and replaces it when the folder is set below.
    const std::string dataFolder = u_getDataDirectory();
    EXPECT_EQ(Number(1234.5, kAskedBefore), L"1.234,500");

    // ICU would otherwise go on with the data it has loaded and not notice the new folder.
    SLocale::FreeIcuCaches();
    u_setDataDirectory("C:\\nowhere");
    EXPECT_EQ(Number(1234.5, kAskedBefore), L"1.234,500");
    // The fallback has no groups, a decimal point and two decimals. It must not be kept, or the
    // last check would get it again instead of the German facts.
    EXPECT_EQ(Number(1234.5, kAskedMeanwhile), L"1234.50");

    SLocale::FreeIcuCaches();
    u_setDataDirectory(dataFolder.c_str());
    EXPECT_EQ(Number(1234.5, kAskedMeanwhile), L"1.234,500");
}

TEST(GermanLocaleText, TheDefaultLcidIsTheUsers) {
    // Needs a process whose user locale is German.
    EXPECT_EQ(Number(1234.5, LOCALE_USER_DEFAULT), L"1.234,500");
    EXPECT_EQ(Amount(1234.5, LOCALE_USER_DEFAULT), L"1.234,50 €");
    EXPECT_EQ(Parsed(SStringLocale::ParseCurrency, L"-1.234,50 €", LOCALE_USER_DEFAULT), -1234.5);
}

TEST(WithoutIcuDataLocaleText, FallbacksAreReportedAndReadBack) {
    RecordingSink sink;
    EXPECT_EQ(Number(-1234.567, kGerman), L"-1234.57");
    EXPECT_TRUE(sink.Reported(L"ICU number format error: LCID 1031"));
    EXPECT_EQ(Amount(-0.5, kGerman), L"-$0.50");
    // Reading without ICU still takes the comma as a grouping symbol, although the fallback writes
    // none.
    EXPECT_EQ(Parsed(SStringLocale::ParseDouble, L"-1,234.5", kGerman), -1234.5);
    EXPECT_EQ(Parsed(SStringLocale::ParseCurrency, L"-$0.50", kGerman), -0.5);
}

}  // namespace
