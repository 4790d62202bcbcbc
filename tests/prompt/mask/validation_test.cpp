// Checking whole values, with an engine that has no window.

#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "prompt/mask/MaskEdit.h"
#include "prompt/mask/calendarcheck.h"
#include "prompt/resources/resource.h"
#include "prompt/values/localresstring.h"
#include "support/texts.h"

using MorlundS301::SWCharString;

namespace {

// Gives success the same form as an objection, so each table row needs only one expected string.
const std::wstring kPasses = L"passes";

// Reads the wording from the string resources when called, so rows built with it follow the
// resource text instead of repeating it.
std::wstring Message(int id) {
    return Text(LoadResString(id));
}

// Has to produce the same form that Expect gives a verdict with a position: At(2, L"x") is "x at
// 2".
std::wstring At(int position, const std::wstring& message) {
    return message + L" at " + std::to_wstring(position);
}

// The verdict is kPasses, a bare message, or a message with its position from At. A bare message
// also states that no position is reported.
struct Case {
    std::wstring text;
    std::wstring verdict;
};

// Being derived from the control, it sets the limit fields itself and hands both checks to Expect
// as member pointers. No window is created at any point.
class Validator : public CMaskEdit {
public:
    explicit Validator(TzReportVariableValueType type, const wchar_t* mask = L"") {
        SetType(type);
        SetMask(mask);
    }

    // Stores the limits unchecked, so tests can pass reversed, fractional or NaN limits. Returning
    // the object lets limits and expectations be chained on a temporary.
    Validator& Between(double minimum, double maximum) {
        m_bRangeLimit = true;
        m_dMin = minimum;
        m_dMax = maximum;
        return *this;
    }

    // The host form is neutral and the user form follows the language: under German the host gives
    // "12.5" where the user types "12,5".
    void ExpectOfHostTexts(std::initializer_list<Case> cases) { Expect(&CMaskBase::ValidateText, cases); }
    void ExpectOfUserTexts(std::initializer_list<Case> cases) { Expect(&CMaskBase::Validate, cases); }

private:
    // The pointer type is taken from Validate, so passing ValidateText compiles only while the two
    // share one signature.
    void Expect(decltype(&CMaskBase::Validate) check, std::initializer_list<Case> cases) {
        for (const auto& [text, expected] : cases) {
            // What the caller had must not pass for the verdict.
            int position = 99;
            SWCharString message = L"stale";
            const bool passes = (this->*check)(text.c_str(), &position, &message);
            // Success takes both a true result and an emptied message. If a check returned true
            // and left "stale" behind, the verdict would be "stale" and the row would fail.
            const std::wstring verdict = passes && message.isEmpty() ? kPasses : Text(message);
            // A position of -1 means that no position is at fault. A check that never wrote it
            // would leave 99 and turn even a pass into "passes at 99".
            EXPECT_EQ(position == -1 ? verdict : At(position, verdict), expected) << text;
        }
    }
};

// OLE dates count days from 30 December 1899 and hold the time of day in the fraction. Adding 61
// gives 1 July 2007, as May and June have 31 and 30 days.
constexpr DATE kFirstOfMay2007 = 39203;

// Gives the time as a fraction of a day: Clock(12) is 0.5. Parts may exceed their usual range, so
// Clock(0, 0, 3600) is one o'clock. Dividing by 60.0 keeps the seconds from being lost to integer
// division.
constexpr DATE Clock(int hour, int minute = 0, int second = 0) {
    return (hour + (minute + second / 60.0) / 60) / 24;
}

TEST(Numbers, HostsNumberIsJudgedAsGiven) {
    const std::wstring outside = L"The value must be between 1.000 and 10.000.";
    // The value is compared unrounded: 10.0004 would be shown as 10.000, yet it lies above the
    // limit. The comma in "2,5" is refused because the host form has a decimal point.
    Validator(tzRVNumber)
        .Between(1, 10)
        .ExpectOfHostTexts({
            {L"1", kPasses},
            {L" 10.000  ", kPasses},
            {L"10.0004", outside},
            {L"0.9996", outside},
            {L"", Message(IDS_VALUE_REQUIRED)},
            {L"abc", Message(IDS_ENTER_NUMBER)},
            {L"2abc", Message(IDS_ENTER_NUMBER)},
            {L"2 3", Message(IDS_ENTER_NUMBER)},
            {L"2,5", Message(IDS_ENTER_NUMBER)},
        });
    // Currency is not rounded to cents before the comparison either: 5.504 would be shown as $5.50
    // but exceeds 5.5.
    Validator(tzRVCurrency)
        .Between(-5.5, 5.5)
        .ExpectOfHostTexts({
            {L"-5.5", kPasses},
            {L"5.504", L"The value must be between -$5.50 and $5.50."},
        });
}

TEST(GermanNumbers, UserAndHostEachHaveTheirOwnForm) {
    const std::wstring outside = L"1,500 und 20,000";
    Validator validator(tzRVNumber);
    validator.Between(1.5, 20);
    validator.ExpectOfUserTexts({{L"12,5", kPasses}, {L"abc", Message(IDS_ENTER_NUMBER)}});
    validator.ExpectOfHostTexts({{L"12.5", kPasses}, {L"12,5", Message(IDS_ENTER_NUMBER)}});

    int position;
    SWCharString text;
    // As user input under German, "12.5" does not mean twelve and a half, which would lie within
    // 1.5 to 20. The objection is about the limits, so the text was still read as a number.
    EXPECT_FALSE(validator.ValidateValue(L"12.5", position, text));
    EXPECT_NE(text.view().find(outside), std::wstring::npos) << Text(text);

    EXPECT_TRUE(validator.NeutralToDisplayText(L"1234.5", text));
    // A failed conversion must leave the output alone, so the next line still finds the result of
    // the call before it.
    EXPECT_FALSE(validator.NeutralToDisplayText(L"abc", text));
    EXPECT_EQ(Text(text), L"1.234,500");
}

TEST(GermanBooleans, BothLanguagesPassInAnyCase) {
    Validator(tzRVBoolean)
        .ExpectOfUserTexts({
            {L"Wahr", kPasses},
            {L"FALSCH", kPasses},
            {L"True", kPasses},
            {L"fALSE", kPasses},
            {L"ja", Message(IDS_EXPECT_BOOLEAN)},
            {L"", Message(IDS_EXPECT_BOOLEAN)},
        });
}

TEST(Calendar, MalformedAndImpossibleValuesAreRefused) {
    const std::wstring noDate = Message(IDS_EXPECT_DATE_FORM);
    // All zeros pass as a whole, but a zero in only some of the parts is refused. The large
    // numbers catch narrowing: 257 would become 1 in a byte, and 67543 would become 2007 in 16
    // bits. Of the two century years, 2000 has a 29 February and 1900 has none.
    Validator(tzRVDate).ExpectOfHostTexts({
        {L" date(2008,2,29) ", kPasses},
        {L"Date( 2000, 2, 29 )", kPasses},
        {L"Date( 0, 0, 0 )", kPasses},
        {L"Date( 1900, 2, 29 )", noDate},
        {L"Date( 2007, 2, 30 )", noDate},
        {L"Date( 2007, 13, 1 )", noDate},
        {L"Date( 2007, 257, 1 )", noDate},
        {L"Date( 2007, 1, 257 )", noDate},
        {L"Date( 2007, 1, 0 )", noDate},
        {L"Date( 0, 1, 1 )", noDate},
        {L"Date( 2007, 3, 9 ) x", noDate},
        {L"Date( , , )", noDate},
        {L"Date( 2007.5, 3, 9 )", noDate},
        {L"Date( 67543, 3, 9 )", noDate},
        {L"Time( 1, 2, 3 )", noDate},
        {L"", noDate},
    });
    const std::wstring noTime = Message(IDS_EXPECT_TIME_FORM);
    // An empty part is not read as zero, and "1 2" is not joined into 12.
    Validator(tzRVTime).ExpectOfHostTexts({
        {L"Time( 23, 59, 59 )", kPasses},
        {L"Time( 24, 0, 0 )", noTime},
        {L"Time( 0, 60, 0 )", noTime},
        {L"Time( 0, 0, 60 )", noTime},
        {L"Time( 1, , 3 )", noTime},
        {L"Time( 1 2, 0, 0 )", noTime},
    });
    const std::wstring noDateTime = Message(IDS_EXPECT_DATE_TIME_FORM);
    Validator(tzRVDateTime)
        .ExpectOfHostTexts({
            {L"DateTime( 0, 0, 0, 0, 0, 0 )", kPasses},
            {L"DateTime( 2007, 4, 31, 0, 0, 0 )", noDateTime},
            {L"DateTime( 2007, 4, 30, 25, 0, 0 )", noDateTime},
        });
}

TEST(Calendar, DateLimitsCountWholeDays) {
    const std::wstring outside =
        L"Please choose a date between 5/1/2007 and 7/1/2007 (format: Date( year, month, day )).";
    // The lower limit is noon on 1 May, yet that date passes, because only the whole days are
    // compared. With limits set, a well-formed but impossible date such as 31 June gets the
    // message about limits, while trailing text still gets the one about the form.
    Validator(tzRVDate)
        .Between(kFirstOfMay2007 + Clock(12), kFirstOfMay2007 + 61)
        .ExpectOfHostTexts({
            {L"Date( 2007, 5, 1 )", kPasses},
            {L"Date( 2007, 7, 1 )", kPasses},
            {L"Date( 2007, 4, 30 )", outside},
            {L"Date( 2007, 7, 2 )", outside},
            {L"Date( 2007, 6, 31 )", outside},
            {L"Date( 0, 0, 0 )", outside},
            {L"Date( 2007, 6, 1 ) x", Message(IDS_EXPECT_DATE_FORM)},
        });
}

TEST(Calendar, TimeLimitsIgnoreTheirDates) {
    const std::wstring outside =
        L"Please choose a time between 8:00:00 AM and 5:00:00 PM (format: Time( hour, minute, second )).";
    // In a negative OLE date the fraction still counts forward from midnight, so -3 - Clock(17)
    // means 17:00. The maximum is thus far below the minimum as a number, and only the times of
    // day may count.
    Validator(tzRVTime)
        .Between(kFirstOfMay2007 + Clock(8), -3 - Clock(17))
        .ExpectOfHostTexts({
            {L"Time( 12, 0, 0 )", kPasses},
            {L"Time( 7, 59, 59 )", outside},
            {L"Time( 17, 0, 1 )", outside},
            {L"Time( 12, 61, 0 )", outside},
        });
}

TEST(Calendar, TimeExactlyOnALimitIsWithinIt) {
    // A step of 97 seconds varies the hours, minutes and seconds without trying all 86400 values.
    for (int second = 0; second < 24 * 60 * 60; second += 97) {
        const SYSTEMTIME value = {
            2007, 5, 0, 1, WORD(second / 3600), WORD(second / 60 % 60), WORD(second % 60), 0};
        const DATE time = Clock(0, 0, second);
        // The same second has slightly different fractions with and without 45000 whole days in
        // front, since a double then has fewer bits left for the time. Comparing the raw fractions
        // could refuse a value equal to its limit, so each limit takes a turn at being the large
        // one.
        ASSERT_TRUE(IsWithinLimits(tzRVTime, value, {time, 45000 + time})) << second;
        ASSERT_TRUE(IsWithinLimits(tzRVTime, value, {45000 + time, time})) << second;
        ASSERT_TRUE(IsWithinLimits(tzRVDateTime, value, {kFirstOfMay2007 + time, kFirstOfMay2007 + time}));
    }
}

TEST(Calendar, DateTimeLimitsBindTheTimeOnlyOnTheirOwnDays) {
    const std::wstring outside =
        L"Please choose a date and time between 5/1/2007 12:00:00 PM and 5/3/2007 12:00:00 PM "
        L"(DateTime( year, month, day, hour, minute, second )).";
    // The limits run from noon to noon. 23:00 on the first day and midnight on the second pass
    // although their times alone lie outside, because the time matters only on the day of a limit.
    Validator(tzRVDateTime)
        .Between(kFirstOfMay2007 + 0.5, kFirstOfMay2007 + 2.5)
        .ExpectOfHostTexts({
            {L"DateTime( 2007, 5, 1, 11, 59, 59 )", outside},
            {L"DateTime( 2007, 5, 1, 23, 0, 0 )", kPasses},
            {L"DateTime( 2007, 5, 2, 0, 0, 0 )", kPasses},
            {L"DateTime( 2007, 5, 3, 11, 0, 0 )", kPasses},
            {L"DateTime( 2007, 5, 3, 12, 0, 1 )", outside},
        });

    // Before 30 December 1899 a later time of day is a lower OLE date.
    const Limits morningToEvening = {-2 - Clock(6), -2 - Clock(18)};
    // Here 6:00 is -2.25 and 18:00 is -2.75, so the minimum is the larger number. Noon is -2.5,
    // which a plain comparison of doubles would refuse.
    EXPECT_TRUE(IsWithinLimits(tzRVDateTime, {1899, 12, 0, 28, 12, 0, 0, 0}, morningToEvening));
    EXPECT_FALSE(IsWithinLimits(tzRVDateTime, {1899, 12, 0, 28, 19, 0, 0, 0}, morningToEvening));
}

TEST(Strings, LengthLimitsUseTheirWholeParts) {
    // 2.9 and 5.9 act as 2 and 5, both inclusive. An empty value gets the message for a required
    // value, not the one about the minimum length.
    Validator(tzRVString)
        .Between(2.9, 5.9)
        .ExpectOfHostTexts({
            {L"", Message(IDS_VALUE_REQUIRED)},
            {L"a", L"The minimum length for this field is 2."},
            {L"ab", kPasses},
            {L"abcde", kPasses},
            {L"abcdef", L"The maximum length for this field is 5."},
        });
    // None of these pairs may bind. The whole part of 0.5 is 0, which sets no maximum, and casting
    // 1e300 or NaN to an int would be undefined behaviour.
    for (const Limits lax : {Limits{0, 0.5}, {-7, 1e300}, {0, -1}, {NAN, NAN}})
        Validator(tzRVString)
            .Between(lax.minimum, lax.maximum)
            .ExpectOfHostTexts({{L"", kPasses}, {L"abc", kPasses}});
}

TEST(Strings, EachMaskCharacterPassesItsOwnKindOfText) {
    // Each row lists the sample characters its mask character accepts. Every other character of
    // the sample must be refused with the row's objection.
    const struct {
        const wchar_t *mask, *passing;
        int objection;
    } cases[] = {
        {L"0", L"7", IDS_EXPECT_DIGIT},
        {L"9", L"7 _\t", IDS_EXPECT_DIGIT_OR_SPACE},
        {L"#", L"7 _+-\t", IDS_EXPECT_DIGIT_SPACE_OR_SIGN},
        {L"L", L"aÄª", IDS_EXPECT_LETTER},
        {L"?", L"aÄª _\t", IDS_EXPECT_LETTER},
        {L"A", L"7aÄª", IDS_EXPECT_LETTER_OR_DIGIT},
        {L"a", L"7aÄª _\t", IDS_EXPECT_LETTER_OR_DIGIT},
        {L"&", L"7aÄª +-!\x0301\t", IDS_VALUE_REQUIRED},
        {L"C", L"7aÄª _+-!\x0301\t", IDS_VALUE_REQUIRED},
        {L"-", L"-", IDS_MASKED_VALUE_REQUIRED},
    };
    for (const auto& [mask, passing, objection] : cases) {
        // Expect prints only the tested text, so a failure would not show which mask it belongs
        // to.
        SCOPED_TRACE(mask);
        // The sample has a letter without case, a combining accent and control characters, which
        // tell apart classes that agree on plain ASCII.
        for (const wchar_t c : std::wstring_view(L"7aÄª _+-!\x0301\x01\t\x7F\x85")) {
            const bool passes = std::wcschr(passing, c);
            Validator(tzRVString, mask)
                .ExpectOfUserTexts({{{c}, passes ? kPasses : At(0, Message(objection))}});
        }
    }
}

TEST(Strings, CharacterBeyondTheBasicPlaneFillsTwoPositionsThatTakeAnyCharacter) {
    const std::wstring noValue = Message(IDS_VALUE_REQUIRED);
    // With 16-bit wchar_t, U+1F600 is the pair D83D DE00 and takes two neighbouring positions.
    // Half a pair is refused at its own position.
    Validator(tzRVString, L"C&C")
        .ExpectOfUserTexts({
            {L"\U0001F600x", kPasses},
            {L"x\U0001F600", kPasses},
            {L"\xD83Dxy", At(0, noValue)},
            {L"x\xDE00", At(1, noValue)},
            {L"xy\xD83D", At(2, noValue)},
        });
    // A literal between the halves keeps them from forming a pair.
    Validator(tzRVString, L"C-C").ExpectOfUserTexts({{L"\xD83D-\xDE00", At(0, noValue)}});
    // The second half would fall on a position for letters and digits, so the pair does not fit
    // and the fault is reported where it starts.
    Validator(tzRVString, L"Ca").ExpectOfUserTexts({{L"\U0001F600", At(0, noValue)}});
}

TEST(Strings, FirstFaultAgainstTheMaskIsReported) {
    // The case directives take no position, so this mask has seven: a letter, any character, the
    // hyphen, a letter or digit, and three digits. In "AB-12__" the positions 0 to 4 are filled
    // and the fault is at 5, just as when the text ends there.
    Validator(tzRVString, L">LC-<a000")
        .ExpectOfHostTexts({
            {L"A!-x234", kPasses},
            {L"ab-1234", At(0, Message(IDS_EXPECT_UPPER_CASE))},
            {L"Ab-1234", At(1, Message(IDS_EXPECT_UPPER_CASE))},
            {L"AB-X234", At(3, Message(IDS_EXPECT_LOWER_CASE))},
            {L"AB+1234", At(2, Message(IDS_MASKED_VALUE_REQUIRED))},
            {L"AB", At(2, Message(IDS_MASKED_VALUE_REQUIRED))},
            {L"AB-12__", At(5, Message(IDS_EXPECT_DIGIT))},
            {L"AB-12", At(5, Message(IDS_EXPECT_DIGIT))},
            {L"AB-123456", At(7, L"The maximum length for this field is 7.")},
        });
    // The word password is not read as mask characters, so it imposes no positions and no length.
    Validator(tzRVString, L"password").ExpectOfHostTexts({{L"anything at all", kPasses}});
}

TEST(Strings, SavedFormGetsTheVerdictOfItsField) {
    // Unfilled positions may be left out of a saved value, so "1-" is not refused at its hyphen
    // but measured: its length 2 misses the minimum of 3. With a digit after the hyphen, the same
    // hyphen is a fault at 1.
    Validator(tzRVString, L"999-999")
        .Between(3, 7)
        .ExpectOfHostTexts({
            {L"12-", kPasses},
            {L"1-", L"The minimum length for this field is 3."},
            {L"1x-", At(1, Message(IDS_EXPECT_DIGIT_OR_SPACE))},
            {L"1-2", At(1, Message(IDS_EXPECT_DIGIT_OR_SPACE))},
        });
    // The position refers to the mask, not the text: "12-" has only three characters, but the
    // first required digit left open is at 4.
    Validator(tzRVString, L"999-000").ExpectOfHostTexts({{L"12-", At(4, Message(IDS_EXPECT_DIGIT))}});
}

TEST(Strings, UnderAMaskLengthLimitsCountTheValueText) {
    const std::wstring tooShort = L"The minimum length for this field is 3.";
    const std::wstring tooLong = L"The maximum length for this field is 4.";
    // Unfilled positions count for nothing, literals for themselves.
    Validator(tzRVString, L"99-99")
        .Between(3, 4)
        .ExpectOfHostTexts({
            {L"1-", tooShort},
            {L"12-", kPasses},
            {L"12-3", kPasses},
            {L"12-34", tooLong},
        });
    // The spaces that pad "abc" to ten characters are not counted, or it would exceed 4. The
    // underscore inside "a_b" is counted, or it would fall short of 3.
    Validator(tzRVString, L"CCCCCCCCCC")
        .Between(3, 4)
        .ExpectOfUserTexts({
            {L"", Message(IDS_VALUE_REQUIRED)},
            {L"a", tooShort},
            {L"abc       ", kPasses},
            {L"a_b", kPasses},
            {L"abcde", tooLong},
        });
    // Length limits still apply under the password mask, although it checks no characters.
    Validator(tzRVString, L"Password")
        .Between(3, 4)
        .ExpectOfHostTexts({{L"ab", tooShort}, {L"abcde", tooLong}});
}

// The case demand refuses only a letter that typing would change, so whatever typing gives passes.
void ExpectWhatTypingGivesToMeetTheCaseDemand() {
    for (const wchar_t* mask : {L">C", L"<C"}) {
        const Mask positions(mask);
        Validator validator(tzRVString, mask);
        // The counter is wider than wchar_t because a 16-bit one could never exceed 0xFFFF and the
        // loop would not end. It starts at 1 because a zero would end the string.
        for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
            // The result is the character as typing would enter it, possibly changed in case, or
            // nothing if the position refuses it.
            const std::optional<wchar_t> typed = positions.IsValidCharAt(unit, 0);
            if (!typed || IsHighSurrogate(*typed) || IsLowSurrogate(*typed))
                continue;
            SWCharString message;
            // The result is ignored on purpose: a value may fail for another reason here, and only
            // the two case messages count as failures.
            validator.Validate(std::wstring{*typed}.c_str(), nullptr, &message);
            for (const int objection : {IDS_EXPECT_UPPER_CASE, IDS_EXPECT_LOWER_CASE})
                ASSERT_NE(Text(message), Message(objection)) << mask << " U+" << std::hex << unit;
        }
    }
}

void ExpectOnlyLettersWithAnotherFormToFailTheCaseDemand() {
    const std::wstring upper = Message(IDS_EXPECT_UPPER_CASE);
    const std::wstring lower = Message(IDS_EXPECT_LOWER_CASE);
    // ß passes under both demands, as do Han, kana and Hangul, which have no case. Fullwidth Latin
    // letters do have case and are held to it.
    Validator(tzRVString, L">CCCCCC")
        .ExpectOfHostTexts({
            {L"STRAßE", kPasses},
            {L"STRAẞE", kPasses},
            {L"Straße", At(1, upper)},
            {L"日本語カナ한", kPasses},
            {L"ＡＢｃ", At(2, upper)},
        });
    // L is a required position, so the passing rows fill all six. ẞ has the lower-case form ß, but
    // the row that contains it already fails at its first letter.
    Validator(tzRVString, L"<LLLLLL")
        .ExpectOfHostTexts({
            {L"straße", kPasses},
            {L"STRAẞE", At(0, lower)},
            {L"strAße", At(3, lower)},
            {L"中文字かな한", kPasses},
            {L"ａｂＣ", At(2, lower)},
        });
}

// The expectations are the same as in the Japanese suite, so the case demand must not vary with
// the language.
TEST(GermanStrings, CaseDemandRefusesOnlyLettersThatHaveAFormInTheOtherCase) {
    ExpectOnlyLettersWithAnotherFormToFailTheCaseDemand();
    ExpectWhatTypingGivesToMeetTheCaseDemand();
}

TEST(JapaneseStrings, CaseDemandRefusesOnlyLettersThatHaveAFormInTheOtherCase) {
    ExpectOnlyLettersWithAnotherFormToFailTheCaseDemand();
    ExpectWhatTypingGivesToMeetTheCaseDemand();
}

// Whatever typing or pasting puts into a position passes the check of a whole value there, under each case
// demand. Halves of a character beyond the basic plane come in pairs, and the prompt character in a required
// position stands for an unfilled one.
void ExpectWhatTypingGivesToPassTheValueCheck() {
    for (const wchar_t* directive : {L"", L">", L"<"}) {
        for (const wchar_t symbol : std::wstring_view(L"09#L?Aa&C")) {
            const std::wstring mask = directive + std::wstring{symbol};
            const Mask positions(mask);
            // No limits are set, so a refusal can come only from the mask.
            Validator validator(tzRVString, mask.c_str());
            int refusals = 0;
            std::wstring refused;
            for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
                const std::optional<wchar_t> typed = positions.IsValidCharAt(unit, 0);
                // Halves of a pair fail alone by design. The prompt character is skipped only for
                // the required position that would otherwise accept it as text.
                if (!typed || IsHighSurrogate(*typed) || IsLowSurrogate(*typed) ||
                    (*typed == kPromptChar && symbol == L'&'))
                    continue;
                // The count goes on past twelve, but only the first twelve characters are named,
                // to keep the report readable.
                if (validator.Validate(std::wstring{*typed}.c_str(), nullptr, nullptr) || ++refusals > 12)
                    continue;
                // Eight units hold the longest name exactly: " U+FFFF" is seven characters plus
                // the terminator.
                wchar_t name[8];
                refused += std::wstring(name, std::swprintf(name, 8, L" U+%04X", unsigned(*typed)));
            }
            EXPECT_EQ(refusals, 0) << mask << ":" << refused;
        }
    }
}

TEST(Strings, WhatTypingGivesPassesTheValueCheck) {
    ExpectWhatTypingGivesToPassTheValueCheck();
}

TEST(GermanStrings, WhatTypingGivesPassesTheValueCheck) {
    ExpectWhatTypingGivesToPassTheValueCheck();
}

TEST(JapaneseStrings, WhatTypingGivesPassesTheValueCheck) {
    ExpectWhatTypingGivesToPassTheValueCheck();
}

TEST(UnknownType, Passes) {
    // "abc" fits neither the two-digit mask nor the limits, so it passes only if a type outside
    // the known ones is not checked at all.
    Validator(static_cast<TzReportVariableValueType>(7), L"00")
        .Between(1, 1)
        .ExpectOfHostTexts({{L"abc", kPasses}});
}

}  // namespace
