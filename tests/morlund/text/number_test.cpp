/*
 * Checks the conversions between numbers and text in both directions: tables pin exact results at
 * the limits, and two seeded random tests look for values that the tables miss. Text is read
 * through NeutralString, and its success flag is compared together with the output variable, so a
 * refusal is also checked for what it leaves behind. One random test sets ToNumber against strtod;
 * the other feeds the output of NumberToString back into ToNumber. The decimal symbol is state of
 * the whole process: CorrectlyRounded changes it while it lives and then restores it, because the
 * German test needs a comma there.
 */
#include <bit>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "morlund/text/neutralstr.h"
#include "morlund/text/sstringconv.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

// Marks a table row whose conversion must return false.
constexpr auto kRefused = std::nullopt;

std::wstring Zeros(int count) {
    return std::wstring(count, L'0');
}

// Text after a complete number is ignored, so "12abc" gives 12, but an exponent mark without
// digits refuses the whole text. The two huge exponents catch 32-bit wrapping: 4294967296 would
// become 0 and give 1 instead of 0, and 4294967297 would become 1 and give 10 instead of a
// refusal. 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one.
TEST(DecimalText, IsScanned) {
    const std::pair<const wchar_t*, std::optional<double>> cases[] = {
        {L" \u3000- 1.5 e 2", -150},
        {L"1.", 1},
        {L"+.5", 0.5},
        {L"12abc", 12},
        {L"0.00125", 0.00125},
        {L"1200", 1200},
        {L"1000000000000000000000009", 1e24},
        {L"1e308", 1e308},
        {L"18014398509481996", 0x1p54 + 12},
        {L"9007199254740993", 0x1p53},
        {L"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {L"4.9406564584124654e-324", 0x1p-1074},
        {L"0.000000000000001", 1e-15},
        {L"5014172028822204e14", 0x1.950aa5b294d39p+98},
        {L"1e-400", 0},
        {L"0e400", 0},
        {L"1e-4294967296", 0},
        {L"", kRefused},
        {L".", kRefused},
        {L"e5", kRefused},
        {L"1e", kRefused},
        {L"1e400", kRefused},
        {L"9e308", kRefused},
        {L"1e4294967297", kRefused}};
    for (const auto& [text, expected] : cases) {
        // 77 is in no row, so finding it afterwards proves that a refused text left the variable
        // untouched.
        double value = 77;
        EXPECT_EQ(NeutralString::ToNumber(text, value), expected.has_value()) << text;
        EXPECT_EQ(value, expected.value_or(77)) << text;
    }

    // 1e39 fits a double but not a float, so the limit has to be that of the target type; the
    // refusal keeps the 2.5 read before.
    float narrow = 0;
    EXPECT_TRUE(NeutralString::ToNumber(SAsciiString("\t2.5"), narrow));
    EXPECT_FALSE(NeutralString::ToNumber("1e39", narrow));
    EXPECT_EQ(narrow, 2.5f);
}

// A point or a space ends the number, and no digits before it count as 0, so "", "-" and " 5"
// succeed with 0. A letter or sign that does not belong refuses the text. ':' follows '9' in the
// character set, which catches a digit test with too wide a range.
TEST(IntegerText, IsParsedWithinItsLimits) {
    const std::tuple<const wchar_t*, int, std::optional<int>> cases[] = {{L"", 10, 0},
                                                                         {L"-", 10, 0},
                                                                         {L" 5", 10, 0},
                                                                         {L"12.9", 10, 12},
                                                                         {L"2147483647", 10, INT_MAX},
                                                                         {L"-2147483648", 10, INT_MIN},
                                                                         {L"-80000000", 16, INT_MIN},
                                                                         {L"0xfF", 16, 255},
                                                                         {L"Z", 36, 35},
                                                                         {L"2147483648", 10, kRefused},
                                                                         {L"-2147483649", 10, kRefused},
                                                                         {L"+1", 10, kRefused},
                                                                         {L"1a", 10, kRefused},
                                                                         {L"G", 16, kRefused},
                                                                         {L":", 16, kRefused}};
    for (const auto& [text, radix, expected] : cases) {
        int value = 77;
        EXPECT_EQ(NeutralString::ToInt(text, value, radix), expected.has_value()) << text;
        // Unlike ToNumber, a refused integer sets the variable to 0 instead of leaving the 77.
        EXPECT_EQ(value, expected.value_or(0)) << text;
    }

    std::uint64_t wide;
    // 18446744073709551616 is 2^64, one more than the type holds.
    EXPECT_FALSE(NeutralString::ToUInt64(L"18446744073709551616", wide));
    EXPECT_FALSE(NeutralString::ToUInt64(L"-1", wide));
    EXPECT_TRUE(NeutralString::ToUInt64(L"18446744073709551615", wide));
    EXPECT_EQ(wide, UINT64_MAX);

    // The end pointer bounds the reading: with range + 1 only "1" is seen, although a "2" follows
    // it in memory. Over all four characters the space makes this call refuse.
    const char* range = "12 3";
    short value;
    EXPECT_FALSE(NeutralString::ToShort(range, range + 4, value, 0, 32767, 3276, 10, true));
    EXPECT_TRUE(NeutralString::ToShort(range, range + 1, value, 0, 32767, 3276, 10, true));
    EXPECT_EQ(value, 1);
}

// Radix 10 writes a minus sign, other radices the two's complement bits: INT64_MIN in binary is a
// 1 and 63 zeros. A short is widened to 32 bits first, so -5 has eight hexadecimal digits, while
// ToHexString works on 64 bits and gives sixteen.
TEST(IntegerText, OnlyDecimalHasASign) {
    EXPECT_EQ(Text(SStringConv::ToString(INT64_MIN)), L"-9223372036854775808");
    EXPECT_EQ(Text(SStringConv::ToString(INT64_MIN, 2)), L"1" + Zeros(63));
    EXPECT_EQ(Text(SStringConv::ToString(short{-5}, 16)), L"FFFFFFFB");
    EXPECT_EQ(Text(SStringConv::ToHexString(-1)), L"FFFFFFFFFFFFFFFF");
}

TEST(NumberTables, HoldTheirNumbersAndRefuseAnyOther) {
    // The pieces are "0", "7", "07" and "99"; only the padded table adds the leading zero.
    EXPECT_EQ(Text(GetNumberString(0) + GetNumberString(7) + GetPaddedNumberString(7) + GetNumberString(99)),
              L"070799");
    RecordingSink sink;
    for (const auto& [table, number] : {std::pair(&GetNumberString, -1),
                                        {&GetNumberString, 100},
                                        {&GetNumberString, INT_MIN},
                                        {&GetPaddedNumberString, -1},
                                        {&GetPaddedNumberString, 10}}) {
        EXPECT_EQ(Text(table(number)), L"") << number;
        // The expected report stops before the upper bound, because that differs between the
        // tables: 100 is the first number refused by one and 10 by the other.
        EXPECT_TRUE(sink.Reported(L"number >= 0 && number < ")) << number;
    }
}

// Digits after the fifteenth significant one are written as zeros: 1234567890123456 becomes
// 1234567890123460, and 1.0 / 3000 has fifteen threes and then two zeros to fill its 20 decimals.
// The sign survives rounding to zero, as in "-0.00". Halves are pinned as they come out: 2.5 gives
// 2 without decimals, but 0.25 gives 0.3 with one.
TEST(NeutralText, HasFixedDecimals) {
    const std::tuple<double, int, std::wstring> cases[] = {{0.0, 2, L"0.00"},
                                                           {9.999, 2, L"10.00"},
                                                           {-0.999, 2, L"-1.00"},
                                                           {-0.001, 2, L"-0.00"},
                                                           {2.5, 0, L"2"},
                                                           {2.51, 0, L"3"},
                                                           {9.6, 0, L"10"},
                                                           {0.25, 1, L"0.3"},
                                                           {0.1, 20, L"0.1" + Zeros(19)},
                                                           {1234567.891, 15, L"1234567.891" + Zeros(12)},
                                                           {1.0 / 3000, 20, L"0.00033333333333333300"},
                                                           {123456789012345.5, 0, L"123456789012346"},
                                                           {999999999999998, 0, L"999999999999998"},
                                                           {1234567890123456, 1, L"1234567890123460.0"},
                                                           {1e23, 0, L"1" + Zeros(23)},
                                                           {3e100, 0, L"3" + Zeros(100)},
                                                           {-HUGE_VAL, 2, L"-inf"}};
    for (const auto& [value, decimals, expected] : cases)
        EXPECT_EQ(Text(NeutralString::FromDouble(value, decimals)), expected);

    RecordingSink sink;
    // The number of decimals decides how much memory the text needs, so an absurd count has to end
    // in bad_alloc and a report, not in a shortened text.
    EXPECT_THROW(NeutralString::FromDouble(1, INT_MAX), std::bad_alloc);
    EXPECT_TRUE(sink.Reported(L"(temp : "));
}

TEST(NeutralText, NumberThatFindsNoMemoryIsNeverAnEmptyText) {
    // The text is 104 characters long, so that writing it takes a large buffer.
    const std::wstring expected = L"3" + Zeros(100) + L".00";
    std::optional<std::wstring> text;  // None where the memory ran out.
    WhereverMemoryRunsOut(
        [&] {
            try {
                text = Text(NeutralString::FromDouble(3e100, 2));
            } catch (const std::bad_alloc&) {
                // Drops the text of an earlier run, which would otherwise be judged as the result
                // of this one.
                text.reset();
            }
        },
        [&] { EXPECT_EQ(text.value_or(expected), expected); });
    // The check inside accepts a run that threw, so this one demands that the last run really
    // delivered the text.
    EXPECT_EQ(text, expected);
}

// As few digits are written as still identify the double, so 0.1 stays short while 0.1 + 0.2 needs
// seventeen. Whole numbers up to 2^63 in size are written exactly and without a point; from the
// 1e19 row on, zeros fill the places after the significant digits and fifteen decimals follow.
TEST(NeutralText, ShortestForm) {
    const std::pair<double, std::wstring> cases[] = {
        {5, L"5"},
        {-2.5, L"-2.5"},
        {0.1, L"0.1"},
        {100.07, L"100.07"},
        {0.999999999999999, L"0.999999999999999"},
        {0.000000000000001, L"0.000000000000001"},
        {0.123456789012345, L"0.123456789012345"},
        {0.1 + 0.2, L"0.30000000000000004"},
        {12345678901234.25, L"12345678901234.25"},
        {1234567890123456.5, L"1234567890123456.5"},
        {0x1p60, L"1152921504606846976"},
        {-0x1p63, L"-9223372036854775808"},
        {1e19, L"1" + Zeros(19) + L"." + Zeros(15)},
        {1e23, L"1" + Zeros(23) + L"." + Zeros(15)},
        {-DBL_MAX, L"-17976931348623157" + Zeros(292) + L"." + Zeros(15)},
        {-0x1p-1074, L"-0." + Zeros(323) + L"5"},
        {NAN, L"nan"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Text(NeutralString::NumberToString(value)), expected);
}

// The reference reader is the run-time's, in the locale whose decimal symbol is a point.
class CorrectlyRounded {
public:
    // The name is copied into the member before the second setlocale call, which may overwrite the
    // storage that the first one returned.
    CorrectlyRounded() : m_locale(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "C"); }
    ~CorrectlyRounded() { std::setlocale(LC_NUMERIC, m_locale.c_str()); }

    // Nothing for a text that it does not read whole, or for one beyond the range of a double.
    std::optional<double> operator()(const std::string& text) const {
        // strtod leaves end at the first character it did not use, so anything but the terminator
        // there means a partial read. Overflow comes back as infinity and is turned away by
        // isfinite; underflow to zero or a subnormal counts as a valid answer.
        char* end;
        const double value = std::strtod(text.c_str(), &end);
        return *end == '\0' && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }

private:
    std::string m_locale;
};

// Gives ToNumber the same result type as the reference, so that a refusal compares unequal to any
// number.
std::optional<double> Read(const std::string& text) {
    double value;
    return NeutralString::ToNumber(text.c_str(), value) ? std::optional(value) : std::nullopt;
}

// The shortest text that still fails, by leaving out one character at a time.
std::string Shrunk(std::string text, auto fails) {
    // After a removal the next character has moved to position i, so i advances only when the
    // character turned out to be needed. If a text fails as long as it holds a "2", "1203" goes to
    // "203", keeps its 2, and then loses the 0 and the 3.
    for (std::size_t i = 0; i < text.size();) {
        std::string shorter = text;
        shorter.erase(i, 1);
        if (fails(shorter))
            text = shorter;
        else
            ++i;
    }
    return text;
}

TEST(DecimalText, IsReadAsTheNearestDouble) {
    const CorrectlyRounded reference;
    // Texts for which the reference has no answer are passed over. Where it has one, a refusal by
    // ToNumber counts as a misreading too.
    const auto misread = [&](const std::string& text) {
        const std::optional<double> expected = reference(text);
        return expected && Read(text) != expected;
    };

    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20070309);
    std::optional<std::string> smallest;
    int misreadCount = 0;
    for (int round = 0; round < 300000; ++round) {
        // Up to 20 digits are more than a double can hold, which forces rounding. The exponents
        // added further down run from -25 to 25 or from -340 to 340, the latter past both ends of
        // the range.
        std::string text(1 + random() % 20, '0');
        for (char& digit : text)
            digit = '0' + random() % 10;
        if (random() % 2 == 0)
            text.insert(random() % (text.size() + 1), 1, '.');
        // Small exponents are where a reader may take a quick path of its own.
        if (const int kind = random() % 3; kind > 0)
            text += "e" + std::to_string(kind == 1 ? static_cast<int>(random() % 51) - 25
                                                   : static_cast<int>(random() % 681) - 340);
        if (!misread(text))
            continue;
        ++misreadCount;
        const std::string shrunk = Shrunk(text, misread);
        if (!smallest || shrunk.size() < smallest->size())
            smallest = shrunk;
    }
    // The message is built only when the check fails, and then at least one misreading has set
    // smallest; that is why it may be dereferenced here.
    EXPECT_EQ(misreadCount, 0) << "the smallest text misread: " << smallest.value_or("") << ", read as "
                               << Read(*smallest).value_or(NAN) << " in place of "
                               << reference(*smallest).value_or(NAN);
}

// What is written reads back as the same number, and a number read from fifteen significant digits is
// written with those digits.
TEST(NeutralText, ReadsBackAsTheSameNumber) {
    std::mt19937_64 random(20070309);
    std::optional<double> smallest;
    for (int round = 0; round < 100000; ++round) {
        // Random bits reach every exponent, subnormals included, where random numbers from an
        // interval would hardly leave the largest ones. Infinities and NaN turn up too; they are
        // written but not compared.
        const double value = std::bit_cast<double>(random());
        const std::wstring text = Text(NeutralString::NumberToString(value));
        // NaN equals nothing, so a variable that ToNumber left alone cannot pass for a match.
        double back = NAN;
        if (std::isfinite(value) && !(NeutralString::ToNumber(text.c_str(), back) && back == value) &&
            (!smallest || std::fabs(value) < std::fabs(*smallest)))
            smallest = value;
    }
    EXPECT_FALSE(smallest) << "the smallest number that does not read back: "
                           << Text(NeutralString::NumberToString(smallest.value_or(0)));

    std::mt19937 digits(20070309);
    for (int round = 0; round < 20000; ++round) {
        // Fifteen significant digits are what a double is sure to preserve. The digits run from 1
        // to 9, since a zero at either end could be dropped in writing and the texts would differ
        // without any error.
        std::wstring typed(1 + digits() % 15, L'0');
        for (wchar_t& digit : typed)
            digit = L'1' + digits() % 9;
        if (const int point = digits() % typed.size(); point > 0)
            typed.insert(point, 1, L'.');
        else
            typed.insert(0, digits() % 2 ? L"0." : L"0.00000000");
        double value;
        ASSERT_TRUE(NeutralString::ToNumber(typed.c_str(), value)) << typed;
        ASSERT_EQ(Text(NeutralString::NumberToString(value)), typed);
    }
}

TEST(GermanDecimalText, IsReadAndWrittenWithAPoint) {
    // The test means something only under a locale with a decimal comma, so it stops here if none
    // is in effect.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    double value;
    ASSERT_TRUE(NeutralString::ToNumber(L"18014398509481996.5e-1", value));
    // The text stands for 1801439850948199.65, and doubles of this size are 0.25 apart, so .75 is
    // the nearest. Writing needs only .8 to identify it again.
    EXPECT_EQ(value, 1801439850948199.75);
    EXPECT_EQ(Text(NeutralString::NumberToString(value)), L"1801439850948199.8");
}

TEST(NeutralText, PowersComeFromSquaring) {
    EXPECT_EQ(PowerOf(10, 15), 1e15);
    EXPECT_EQ(PowerOf(2, -3), 0.125);
}

}  // namespace
