// Giving a field a value, reading it back, and telling the user what is wrong with it.

#include <functional>

#include "fields.h"
#include "support/message_boxes.h"
#include "support/no_memory.h"
#include "support/texts.h"

namespace {

// Checks that what a field shows, the value it hands the host and the verdicts on both agree. Most
// tests walk a table: Reset lays out a mask and perhaps a text, Type or Paste adds input, and then
// the window text, the value text and the validation results are compared. A saved value is often
// given back to the field, since it has to come out unchanged. Message boxes are collected by a
// recorder, and taking them case by case ties a refusal to its row.
const std::wstring kNone;

using FieldValue = EachField;
RUN_ON_EACH_FIELD(FieldValue);

// A given character that falls on a fixed one gives way to it, as the blank of "12 31" does to the
// slash, and text beyond the last position is dropped. In the value, an empty position becomes a
// blank if a filled one follows and vanishes otherwise: 1_/31/2007 reads "1 /31/2007", but
// 12/31/____ reads "12/31/".
TEST_P(FieldValue, TextIsLaidOverThePositions) {
    const struct {
        const wchar_t *mask, *given, *shown, *value;
    } cases[] = {
        {kPhoneMask, L"", L"(___) ___-____", L"() -"},
        {kPhoneMask, L"(555) 123-4567 ext. 8", L"(555) 123-4567", L"(555) 123-4567"},
        {kDateMask, L"12 31", L"12/31/____", L"12/31/"},
        {kDateMask, L"1 .31.2007", L"1_/31/2007", L"1 /31/2007"},
        {L"CCCC", L"a_", L"a___", L"a_"},
        {L">", L"abc", L"", L""},
    };
    for (const auto& [mask, given, shown, value] : cases) {
        Reset(mask, given);
        EXPECT_EQ(WindowText(window), shown);
        EXPECT_EQ(ValueText(), value);
    }
}

// A value without its trailing empty positions is shorter than the mask, so reading it back has to
// find the fixed characters again: "12-" under 999-999 must return to 12_-___. In "12--" the first
// hyphen is the user's third character and the second is the mask's; in "1 0" both the blank and
// the 0 are fixed.
TEST_P(FieldValue, PartlyFilledMaskReadsBackWhatItSaved) {
    const struct {
        const wchar_t *mask, *typed, *shown, *saved;
    } cases[] = {
        {L"999-999", L"12", L"12_-___", L"12-"},   {L"999-999", L"1234", L"123-4__", L"123-4"},
        {L"99/99/99", L"", L"__/__/__", L"//"},    {L"99/99/99", L"123", L"12/3_/__", L"12/3/"},
        {L"CCC-CCC", L"12-", L"12--___", L"12--"}, {L"CCC-CCC", L"_", L"___-___", L"_-"},
        {L"99 99\\0", L"1", L"1_ __0", L"1 0"},
    };
    for (const auto& [mask, typed, shown, saved] : cases) {
        SCOPED_TRACE(saved);
        Reset(mask);
        Type(typed);
        EXPECT_EQ(ValueText(), saved);
        EXPECT_TRUE(control.ValidateText(saved, nullptr, nullptr));

        Reset(mask, saved);
        EXPECT_EQ(WindowText(window), shown);
        EXPECT_EQ(ValueText(), saved);
    }
}

// In a value, the prompt character cannot be told from a position left empty, which a required position
// refuses. So that what the field takes can be saved, a required position takes none; an optional one does.
TEST_P(FieldValue, PromptCharacterFillsOnlyAnOptionalPosition) {
    MessageBoxRecorder boxes;
    Reset(L"&&C");
    // The first '&' refuses the character and the caret stays there. In the next input a is taken,
    // the underscore is refused at the second '&', b fills it, and the last underscore goes into
    // 'C'.
    Type(L"_");
    EXPECT_EQ(Shown(), L"[_]__");
    Type(L"a_b_");
    EXPECT_EQ(Shown(), L"ab_[]");
    EXPECT_EQ(ValueText(), L"ab_");
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));

    Reset(L"&&C");
    // A paste does not wait at a position that refuses its character but moves on: the first
    // position stays empty, a goes into the second and the underscore into 'C'. The empty one
    // reads as a blank because filled ones follow.
    Paste(L"_a_");
    EXPECT_EQ(ValueText(), L" a_");
    EXPECT_FALSE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_EQ(boxes.TakeTexts(), Texts{L"You must enter a value for this field."});
    EXPECT_EQ(Shown(), L"[_]a_");
    EXPECT_FALSE(control.ValidateText(L"_a_", nullptr, nullptr));
}

// A blank that was given leaves its position empty, as the user can leave it; but where an empty position is
// refused and a blank is taken, the blank is the user's, and the value that passed passes again.
TEST_P(FieldValue, GivenBlankStaysWhereAnEmptyPositionIsRefused) {
    // A row with a null typed text checks a value that is given and not typed. In the row for "ab
    // " the last blank drops out of the value, yet giving "ab" back shows it in the third position
    // again.
    const struct {
        const wchar_t *mask, *typed, *value, *shown;
        bool passes;
    } cases[] = {
        {L"&&&", L" ab", L" ab", L" ab", true}, {L"&&&", L"a b", L"a b", L"a b", true},
        {L"&&&", L"ab ", L"ab", L"ab ", true},  {L"CCC", L" ab", L" ab", L"_ab", true},
        {L"&-&", L" b", L" -b", L" -b", true},  {L"00", nullptr, L" 1", L"_1", false},
        {L"LL", nullptr, L" a", L"_a", false},
    };
    MessageBoxRecorder boxes;
    for (const auto& [mask, typed, value, shown, passes] : cases) {
        SCOPED_TRACE(testing::Message() << mask << ": " << value);
        if (typed) {
            Reset(mask);
            Type(typed);
            EXPECT_EQ(ValueText(), value);
        }
        EXPECT_EQ(control.ValidateText(value, nullptr, nullptr), passes);

        Reset(mask, value);
        EXPECT_EQ(WindowText(window), shown);
        EXPECT_EQ(ValueText(), value);
        // Types the last shown character over itself, so that the verdict below is on a field the
        // user has edited, with its value unchanged.
        Press(VK_END);
        Press(VK_LEFT);
        Type(std::wstring(1, shown[std::wcslen(shown) - 1]));
        EXPECT_EQ(ValueText(), value);
        EXPECT_EQ(control.ValidateCurrentText(L"", MB_OK), passes);
        // Drops the messages of the refused rows, as this test looks at verdicts alone.
        boxes.Take();
    }
}

// For a number, grouping, currency sign and needless zeros go, so -1,234.500 becomes -1234.5; a
// boolean gets its capital letter. Text that cannot be read as its type, such as 12abc or yes,
// comes back as it stands for the validation to judge, and a string is not converted even if it
// looks like a number.
TEST_P(FieldValue, NumbersAndBooleansComeInTheHostsForm) {
    const struct {
        TzReportVariableValueType type;
        const wchar_t *mask, *shown, *value;
    } cases[] = {
        {tzRVNumber, L"", L"-1,234.500", L"-1234.5"},
        {tzRVNumber, L"000.00", L"012.50", L"12.5"},
        {tzRVNumber, L"", L"12abc", L"12abc"},
        {tzRVCurrency, L"", L"$1,234.50", L"1234.5"},
        {tzRVCurrency, L"", L"-5", L"-5"},
        {tzRVBoolean, L"", L"fALSE", L"False"},
        {tzRVBoolean, L"LL\\uL", L"true", L"True"},
        {tzRVBoolean, L"", L"yes", L"yes"},
        {tzRVString, L"", L"1,234.500", L"1,234.500"},
        {tzRVString, L"", L"true", L"true"},
    };
    for (const auto& [type, mask, shown, value] : cases) {
        Reset(mask, shown, type);
        EXPECT_EQ(ValueText(), value);
    }
}

// The panel gives a number in the user's form, whose decimals and grouping are not those of the mask. The
// field stands for the number, and an edit of one digit can be saved.
TEST_P(FieldValue, NumberIsLaidIntoTheMaskByItsDigits) {
    const struct {
        TzReportVariableValueType type;
        const wchar_t *mask, *given, *shown, *value;
    } cases[] = {
        {tzRVNumber, L"999.99", L"12.500", L"012.50", L"12.5"},
        {tzRVNumber, L"#999.99", L"-12.500", L"-012.50", L"-12.5"},
        {tzRVNumber, L"9999", L"12.000", L"0012", L"12"},
        {tzRVNumber, L"9.99", L"0.500", L"0.50", L"0.5"},
        {tzRVNumber, L"9,999.99", L"1,234.500", L"1,234.50", L"1234.5"},
        {tzRVNumber, L"000.00", L"012.50", L"012.50", L"12.5"},
        {tzRVCurrency, L"$999.99", L"$12.50", L"$012.50", L"12.5"},
    };
    const MessageBoxRecorder boxes;
    for (const auto& [type, mask, given, shown, value] : cases) {
        SCOPED_TRACE(testing::Message() << mask << ": " << given);
        Reset(mask, given, type);
        EXPECT_EQ(WindowText(window), shown);
        EXPECT_EQ(ValueText(), value);
        EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));

        // Overtypes the last digit, so 012.50 becomes 012.57. This passes because padding with
        // zeros left no gap among the digits.
        Press(VK_END);
        Press(VK_LEFT);
        Type(L"7");
        EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    }
}

// Every check of a typed number judges what the host gets, which its empty positions are no part of.
TEST_P(FieldValue, TypedNumberIsJudgedByWhatTheHostGets) {
    const std::wstring refused = L"Please enter a numeric value.";
    // Too small for a double, which would hold it as 0.
    const std::wstring tiny = L"0." + std::wstring(330, L'0') + L"1";
    const struct {
        TzReportVariableValueType type;
        const wchar_t *mask, *typed, *value;
        bool passes;
    } cases[] = {
        {tzRVNumber, L"999", L"12", L"12", true},        {tzRVNumber, L"999", L" 12", L"12", true},
        {tzRVNumber, L"999.99", L"12 5", L"12.5", true}, {tzRVNumber, L"9,999.99", L"1234", L"1234", true},
        {tzRVNumber, L"#99", L"+12", L"12", true},       {tzRVNumber, L"#99", L"-1", L"-1", true},
        {tzRVCurrency, L"$999.99", L"$12", L"12", true}, {tzRVCurrency, L"#999", L"+7", L"7", true},
        {tzRVNumber, L"#99", L"+", L"+", false},         {tzRVNumber, L"9,999", L"1", L"1,", false},
        {tzRVNumber, L"9999", L"1 2", L"1 2", false},    {tzRVNumber, L"", tiny.c_str(), tiny.c_str(), false},
    };
    MessageBoxRecorder boxes;
    for (const auto& [type, mask, typed, value, passes] : cases) {
        SCOPED_TRACE(testing::Message() << mask << ": " << typed);
        Reset(mask, L"", type);
        Type(typed);
        EXPECT_EQ(ValueText(), value);
        EXPECT_EQ(control.ValidateCurrentText(L"", MB_OK), passes);
        EXPECT_EQ(boxes.TakeTexts(), passes ? Texts{} : Texts{refused});
        EXPECT_EQ(control.ValidateText(value, nullptr, nullptr), passes);

        // An engine object without a window has to reach the same verdict from the shown text,
        // prompt characters included.
        CMaskEdit validator;
        validator.SetType(type);
        validator.SetMask(mask);
        EXPECT_EQ(validator.Validate(WindowText(window).c_str(), nullptr, nullptr), passes);
    }
}

// The size counts the terminator: 7 holds the six letters, while 4 cuts them to three. The inner
// edit is asked directly here, so in a combo box it has to answer the message as well. With size 0
// nothing may be written, not even the terminator.
TEST_P(FieldValue, ValueTextStaysWithinItsBuffer) {
    Reset(L"", L"abcdef");
    EXPECT_EQ(ValueTextOf(edit, 7), L"abcdef");
    EXPECT_EQ(ValueTextOf(edit, 4), L"abc");

    wchar_t untouched = L'?';
    EXPECT_EQ(SendMessageW(window, WM_GETVALUETEXT, 0, reinterpret_cast<LPARAM>(&untouched)), 0);
    EXPECT_EQ(untouched, L'?');
}

// A field that finds no memory for its text says so, and an empty field writes its terminator: the panel
// would save an empty text for the user's.
TEST_P(FieldValue, TextThatCannotBeReadIsNoEmptyText) {
    const struct {
        const wchar_t* mask;
        TzReportVariableValueType type;
        const wchar_t *given, *value;
    } cases[] = {
        {L"", tzRVString, L"abc", L"abc"},
        {kPhoneMask, tzRVString, L"(555) 12", L"(555) 12-"},
        {L"", tzRVBoolean, L"true", L"True"},
        {L"", tzRVNumber, L"1,234.5", L"1234.5"},
        {L"", tzRVCurrency, L"$1,234.50", L"1234.5"},
        {L"", tzRVString, L"", L""},
    };
    for (const auto& [mask, type, given, value] : cases) {
        SCOPED_TRACE(given);
        Reset(mask, given, type);
        // The test program's thread library takes memory for each lock at its first use, where the DLL's
        // locks need none, and a lock that finds none would leave ICU's first steps undone. So a first read
        // makes ICU's locks before memory runs out.
        EXPECT_EQ(ValueText(), value);
        // The buffer is allocated before the trial, so that the read itself is what runs short of
        // memory.
        std::vector<wchar_t> buffer(64);
        LRESULT answer = 0;
        WhereverMemoryRunsOut(
            [&] {
                // Filled anew for each read, or an earlier answer could pass for this one.
                std::ranges::fill(buffer, L'?');
                answer = SendMessageW(window, WM_GETVALUETEXT, buffer.size(),
                                      reinterpret_cast<LPARAM>(buffer.data()));
            },
            [&] {
                // Two outcomes are allowed: the unread answer with the buffer untouched, or the
                // full value with its terminator. A shortened or empty text in place of the value
                // would fail.
                if (answer == kValueTextUnread) {
                    EXPECT_EQ(buffer.front(), L'?');
                    return;
                }
                // Leaves the check before a negative answer can serve as a length.
                ASSERT_GE(answer, 0);
                EXPECT_EQ(std::wstring(buffer.data(), answer), value);
                EXPECT_EQ(buffer.at(answer), L'\0');
            });
        // The failed reads must not have harmed the field's own text.
        EXPECT_EQ(ValueText(), value);
    }
}

// 65535 characters and the terminator just fill the default buffer of ValueTextOf. The comparison
// stands inside EXPECT_TRUE so that a failure does not print both texts.
TEST_P(FieldValue, LongestTextFitsALongMask) {
    const std::wstring text(65535, L'x');
    Reset(std::wstring(text.size(), L'L'), text);
    Type(L"y");
    EXPECT_TRUE(ValueText() == L'y' + text.substr(1));
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
}

TEST_P(FieldValue, RefusalIsShownAndPutsTheCaretOnTheFault) {
    MessageBoxRecorder boxes;
    const HWND elsewhere = AddChild(L"Edit", 0);

    // Only the first two of eight required digits are filled, so the fault is at index 3, just
    // after the slash. With the focus elsewhere, the refusal has to bring it back to the edit.
    Reset(kDateMask, L"12");
    SetFocus(elsewhere);
    EXPECT_FALSE(control.ValidateCurrentText(L"Caption", MB_OK));
    const std::vector<ShownMessageBox> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"This character should be a digit.");
    EXPECT_EQ(shown[0].caption, L"Caption");
    EXPECT_EQ(shown[0].owner, frame.get());
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Shown(), L"12/[_]_/____");

    // Without a mask there is no single position to blame, so the whole text is selected.
    Reset(L"", L"abc", tzRVNumber);
    EXPECT_FALSE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_EQ(boxes.TakeTexts(), Texts{L"Please enter a numeric value."});
    EXPECT_EQ(Shown(), L"[abc]");
}

// The text shows three decimals, but the limit is held against the exact value: 9.9996 passes, and
// 10.0004 is refused although it would also round to 10.000. The refused value was not in the
// field, whose text stays and is selected.
TEST_P(FieldValue, ValueBehindARoundedTextIsJudgedItself) {
    MessageBoxRecorder boxes;
    Reset(L"", L"10.000", tzRVNumber);
    control.m_bRangeLimit = true;
    control.m_dMax = 10;
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_TRUE(control.ValidateValueText(L"9.9996", L"", MB_OK));
    EXPECT_FALSE(control.ValidateValueText(L"10.0004", L"", MB_OK));
    EXPECT_EQ(boxes.TakeTexts(), Texts{L"The value must be between 0.000 and 10.000."});
    EXPECT_EQ(Shown(), L"[10.000]");
}

// For a string, m_dMin and m_dMax limit the length of the value, with the mask's fixed characters
// counted and dropped positions not. Under 99-99, "12" reads "12-", which is 3 and too short for
// 4, while "123" reads "12-3" and passes. Underscores the user typed into 'C' count, so "a__" has
// length 3. An empty field is reported as missing and not as too short.
TEST_P(FieldValue, LengthLimitsCountWhatTheHostGets) {
    const std::wstring required = L"You must enter a value for this field.";
    const std::wstring shorterThan3 = L"The minimum length for this field is 3.";
    const std::wstring shorterThan4 = L"The minimum length for this field is 4.";
    const std::wstring longerThan5 = L"The maximum length for this field is 5.";
    const struct {
        const wchar_t* mask;
        double minimum, maximum;
        const wchar_t* typed;
        // A reference, so the strings must outlive the table; kNone and the locals above do. An
        // empty refusal marks a row that passes.
        const std::wstring& refusal;
    } cases[] = {
        {L"CCCCCCCCCC", 3, 10, L"", required},       {L"CCCCCCCCCC", 3, 10, L"a", shorterThan3},
        {L"CCCCCCCCCC", 3, 10, L"__", shorterThan3}, {L"CCCCCCCCCC", 3, 10, L"a__", kNone},
        {L"CCCCCCCCCC", 0, 5, L"ab", kNone},         {L"CCCCCCCCCC", 0, 5, L"abcdef", longerThan5},
        {L"99-99", 4, 5, L"12", shorterThan4},       {L"99-99", 4, 5, L"123", kNone},
        {L"Password", 3, 5, L"ab", shorterThan3},    {L"Password", 3, 5, L"abcdef", longerThan5},
    };
    MessageBoxRecorder boxes;
    for (const auto& [mask, minimum, maximum, typed, refusal] : cases) {
        SCOPED_TRACE(testing::Message() << mask << ", " << minimum << " to " << maximum << ": " << typed);
        Reset(mask);
        control.m_bRangeLimit = true;
        control.m_dMin = minimum;
        control.m_dMax = maximum;
        Type(typed);
        const bool passes = refusal.empty();
        EXPECT_EQ(control.ValidateCurrentText(L"", MB_OK), passes);
        EXPECT_EQ(boxes.TakeTexts(), passes ? Texts{} : Texts{refusal});
        // What the field saves gets the same verdict from the host check.
        EXPECT_EQ(control.ValidateText(ValueText().c_str(), nullptr, nullptr), passes);
    }
}

using GermanFieldValue = EachField;
RUN_ON_EACH_FIELD(GermanFieldValue);

// Expects German forms to be in force, with a comma for the decimals and a dot for the grouping,
// while the value has a point and no grouping: 01250 typed under 000,00 shows 012,50 and reads
// 12.5. The English "true" is taken beside WAHR and Falsch.
TEST_P(GermanFieldValue, UsersFormsPassAndBecomeNeutral) {
    const struct {
        TzReportVariableValueType type;
        const wchar_t *mask, *typed, *value;
    } cases[] = {
        {tzRVNumber, L"", L"1.234,5", L"1234.5"}, {tzRVNumber, L"000,00", L"01250", L"12.5"},
        {tzRVCurrency, L"", L"-12,50", L"-12.5"}, {tzRVBoolean, L"", L"WAHR", L"True"},
        {tzRVBoolean, L"", L"Falsch", L"False"},  {tzRVBoolean, L"", L"true", L"True"},
    };
    const MessageBoxRecorder boxes;
    for (const auto& [type, mask, typed, value] : cases) {
        Reset(mask, L"", type);
        Type(typed);
        EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK)) << typed;
        EXPECT_EQ(ValueText(), value);
    }
}

TEST_P(GermanFieldValue, TypedNumberUnderOptionalDigitsBecomesNeutral) {
    const MessageBoxRecorder boxes;
    Reset(L"999,99", L"", tzRVNumber);
    Type(L"12");
    EXPECT_EQ(WindowText(window), L"12_,__");
    EXPECT_EQ(ValueText(), L"12");
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    // Typing goes on at the third position: the blank leaves it empty, and 5 lands in the first
    // decimal.
    Type(L" 5");
    EXPECT_EQ(ValueText(), L"12.5");
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
}

// Text and mask both use the decimal comma here, and the digits are lined up at it: 12,500 becomes
// 012,50.
TEST_P(GermanFieldValue, NumberIsLaidIntoTheMaskByItsDigits) {
    Reset(L"999,99", L"12,500", tzRVNumber);
    EXPECT_EQ(WindowText(window), L"012,50");
    EXPECT_EQ(ValueText(), L"12.5");
}

class EditBox : public Field {
protected:
    EditBox() : Field(Kind::EditBox) {}
};

// The entered characters move and the old fixed ones stay behind: 12312007 is dealt out anew as
// 123, 120 and 07. The selection keeps its bounds 3 and 4, so it now covers a hyphen.
TEST_F(EditBox, InputMovesIntoANewMask) {
    Reset(kDateMask, L"12/31/2007");
    Select(3, 4);
    control.SetEditMask(L"CCC-CCC-CCC");
    EXPECT_EQ(Shown(), L"123[-]120-07_");
    EXPECT_EQ(ValueText(), L"123-120-07");
}

// The text goes straight to the window and not through SetText, and the field must still notice
// the change.
TEST_F(EditBox, TextSetFromOutsideCountsAsModifying) {
    Reset(L"", L"3.142");
    SetWindowTextW(window, L"5");
    EXPECT_TRUE(control.IsModified());
}

class ComboBox : public Field {
protected:
    // The combo box has no sorting style, so the entries keep this order: "10 - ten" is 0 and "1 -
    // one" is 1.
    ComboBox() : Field(Kind::ComboBox) {
        for (const wchar_t* entry : {L"10 - ten", L"1 - one"})
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }

    // The user goes down the list, and the panel shows the entry's value.
    void PickOne() {
        // Starts from a list with nothing chosen: the first key reaches entry 0, the second entry
        // 1. SetText then replaces the text without giving up the entry.
        Press(VK_DOWN);
        Press(VK_DOWN);
        combo.SetText(L"1");
    }

    int ListSelection() const { return SendMessageW(window, CB_GETCURSEL, 0, 0); }
};

TEST_F(ComboBox, OnlySetTextGetsPastTheBlock) {
    Reset(L"", L"kept");
    // Choosing an entry would normally copy its text into the edit. Under the block the choice
    // counts, as Chosen() shows, but the text stays.
    SendMessageW(window, CB_SETCURSEL, 1, 0);
    combo.SetWindowText(L"dropped");
    EXPECT_EQ(WindowText(window), L"kept");
    EXPECT_EQ(combo.List().Chosen(), 1);

    // With the block lifted, the same message brings the entry's text in.
    combo.SetBlockSetText(false);
    SendMessageW(window, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(WindowText(window), L"10 - ten");
    EXPECT_EQ(ListSelection(), 0);
}

// An edit gives up the entry even when the text ends up the same, as when 1 is typed over the
// selected 1. The last edit does so with the list open.
TEST_F(ComboBox, AnyEditGivesUpTheChosenEntry) {
    const std::function<void()> edits[] = {
        [&] { Type(L"1"); },
        [&] { Paste(L"10"); },
        [&] { Press(VK_DELETE); },
        [&] { SendMessageW(edit, WM_CUT, 0, 0); },
        [&] { SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0), Type(L"1"); },
    };
    for (const wchar_t* mask : {L"", L"99"}) {
        for (const auto& change : edits) {
            // The functions have no names, so the trace gives the index in the array.
            SCOPED_TRACE(testing::Message() << mask << ", edit " << &change - edits);
            Reset(mask);
            PickOne();
            // Selects the one character, which gives cutting and deleting something to remove.
            // Copying it is a key press that changes nothing, so the entry must still be chosen
            // afterwards.
            Select(0, 1);
            Press('C', {VK_CONTROL});
            ASSERT_EQ(ListSelection(), 1);
            ASSERT_EQ(combo.List().Chosen(), 1);

            change();
            EXPECT_EQ(ListSelection(), CB_ERR);
            EXPECT_EQ(combo.List().Chosen(), CB_ERR);
            // Closes the list that the last edit opened, so that the next round starts with it
            // closed.
            SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
        }
    }
}

// The text "1" is also the beginning of entry 0, "10 - ten", so a search by text could land on the
// wrong entry. The choice has to stay at 1.
TEST_F(ComboBox, OpeningTheListChoosesNothing) {
    PickOne();
    SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(combo.List().Chosen(), 1);
    EXPECT_EQ(WindowText(window), L"1");
}

// Typing, pasting and a saved value agree on what a position takes and on the case of a letter, and what they
// give can be saved.
class Entry : public EachField {
protected:
    // Enters the text twice, typed and then pasted, and expects the same result. The value is
    // compared with the shown text itself, so the input must fill the mask completely: an empty
    // position would show a prompt character that the value lacks.
    void ExpectToPass(const wchar_t* mask, const wchar_t* entered, const wchar_t* shown) {
        SCOPED_TRACE(testing::Message() << mask << ": " << entered);
        const MessageBoxRecorder boxes;
        for (const bool paste : {false, true}) {
            Reset(mask);
            paste ? Paste(entered) : Type(entered);
            EXPECT_EQ(WindowText(window), shown);
            EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
        }
        const std::wstring saved = ValueText();
        EXPECT_EQ(saved, shown);
        EXPECT_TRUE(control.ValidateText(saved.c_str(), nullptr, nullptr));
        EXPECT_TRUE(control.ValidateValueText(saved.c_str(), L"", MB_OK));

        // Closes the circle: the saved value, given back, shows the same text and passes again.
        Reset(mask, saved);
        EXPECT_EQ(WindowText(window), shown);
        EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    }
};

using TypedCharacter = Entry;
RUN_ON_EACH_FIELD(TypedCharacter);

// Letters to Windows that are none to the run-time, and characters that it does not call printable.
TEST_P(TypedCharacter, WhatAPositionTakesCanBeSaved) {
    ExpectToPass(L"LL?", L"ªµº", L"ªµº");
    // Under '>' the micro sign stays as it was entered and is not exchanged for a capital from
    // another alphabet.
    ExpectToPass(L">AAaa", L"ªº1µ", L"ªº1µ");
    // A position holds one UTF-16 unit, so the combining accent fills one of its own, as does the
    // unassigned U+0378.
    ExpectToPass(L"&&&", L"e\x0301\x0378", L"e\x0301\x0378");
    ExpectToPass(L"C-C", L"\xE000\xFFFF", L"\xE000-\xFFFF");
}

// Pasted or given, a control character leaves its position unfilled. A value that holds one is refused there,
// unless it is white space, which '&' and 'C' take in a value. Typing one is tried with the other characters
// that each position takes.
TEST_P(TypedCharacter, ControlCharactersFindNoWayIn) {
    MessageBoxRecorder boxes;
    for (const wchar_t unit : std::wstring_view(L"\x01\t\n\x1F\x7F\x80\x85\x9F")) {
        // The unit stands once at the required '&' and once at the end, where an optional 'C' may
        // stay empty.
        const std::wstring given = {L'a', unit, L'b', unit};
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(unit));
        Reset(L"C&CC");
        Paste(given);
        EXPECT_EQ(WindowText(window), unit == L'\n' ? L"a___" : L"a_b_") << "a line break ends a paste";
        Reset(L"C&CC", given);
        EXPECT_EQ(WindowText(window), L"a_b_");
        // The unfilled '&' reads as a blank because b follows it; the last position drops out.
        EXPECT_EQ(ValueText(), L"a b");

        // Of these units, just the tab and the line feed are expected to count as white space;
        // U+0085 is refused with the rest.
        const bool isWhiteSpace = unit == L'\t' || unit == L'\n';
        // Starts at -1 to show that a passing check leaves it alone; a refusal sets it to 1, the
        // index of '&'.
        int position = -1;
        EXPECT_EQ(control.ValidateText(given.c_str(), &position, nullptr), isWhiteSpace);
        EXPECT_EQ(position, isWhiteSpace ? -1 : 1);
        EXPECT_EQ(control.ValidateValueText(given.c_str(), L"", MB_OK), isWhiteSpace);
        EXPECT_EQ(boxes.TakeTexts(),
                  isWhiteSpace ? Texts{} : Texts{L"You must enter a value for this field."});
        if (isWhiteSpace) {
            // The same white space does not pass for a digit: the refusal is at index 1, where '0'
            // stands.
            Reset(L"L0CC");
            EXPECT_FALSE(control.ValidateText(given.c_str(), &position, nullptr));
            EXPECT_EQ(position, 1);
        }
    }
}

using GermanCaseDemand = Entry;
RUN_ON_EACH_FIELD(GermanCaseDemand);

// The usual capital form of ß is two letters, which one position cannot hold, so '>' lets it
// stand. The capital ẞ stays too, and '<' lowers the letters around an ß.
TEST_P(GermanCaseDemand, LettersWithoutAnotherCaseCanBeSaved) {
    ExpectToPass(L">CCCCCC", L"straße", L"STRAßE");
    ExpectToPass(L">LLLLLL", L"STRAẞE", L"STRAẞE");
    ExpectToPass(L"<CCCCCC", L"STRAßE", L"straße");
}

using JapaneseCaseDemand = Entry;
RUN_ON_EACH_FIELD(JapaneseCaseDemand);

// Kana, Han and Hangul have no case, so '<' and '>' must neither change nor refuse them. The
// full-width ａ has one and is raised to Ａ.
TEST_P(JapaneseCaseDemand, LettersWithoutAnotherCaseCanBeSaved) {
    ExpectToPass(L"<CCC", L"日本語", L"日本語");
    ExpectToPass(L">LLL", L"かなカ", L"かなカ");
    ExpectToPass(L"<AAA", L"中文字", L"中文字");
    ExpectToPass(L">CCCC", L"한국어ａ", L"한국어Ａ");
}

}  // namespace
