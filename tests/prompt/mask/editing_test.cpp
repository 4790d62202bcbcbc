// Typing, the caret, deleting and the clipboard.

#include <algorithm>
#include <functional>
#include <random>

#include "fields.h"
#include "prompt/mask/clipboard.h"

namespace {

using Editing = EachField;
// Shown() gives the field's text with brackets around the selection: A[_]-____ has the second
// position selected, and empty brackets are a bare caret. The caret normally selects the character
// it stands on.
RUN_ON_EACH_FIELD(Editing);

TEST_P(Editing, EachMaskCharacterTakesItsOwnKindOfInput) {
    // Besides digits, signs and letters this offers control characters from both ranges, 0x01 to
    // 0x7F and 0x80 to 0x9F, which no mask takes. In the last two cases the later of two case
    // signs wins.
    constexpr std::wstring_view kOffered = L"7 +-aÄ_!\x01\t\n\x7F\x80\x9F";
    const struct {
        const wchar_t* mask;
        const wchar_t* taken;
    } cases[] = {
        {L"0", L"7"},   {L"9", L"7 "},    {L"#", L"7 +-"},       {L"L", L"aÄ"},
        {L"?", L"aÄ"},  {L"A", L"7aÄ"},   {L"a", L"7aÄ"},        {L"&", L"7 +-aÄ!"},
        {L">L", L"AÄ"}, {L"><A", L"7aä"}, {L"<>C", L"7 +-AÄ_!"},
    };
    for (const auto& [mask, expected] : cases) {
        std::wstring taken;
        for (const wchar_t offered : kOffered) {
            Reset(mask);
            Type({&offered, 1});
            // A taken character moves the caret to the end, so even a taken underscore, shown as
            // _[], differs from the untouched field.
            if (Shown() != L"[_]")
                taken += WindowText(edit);
        }
        EXPECT_EQ(taken, expected) << mask;
    }
}

TEST_P(Editing, TypingOverwritesAndStepsOverLiterals) {
    Reset(L">LL-0000");
    Type(L"a");
    EXPECT_EQ(Shown(), L"A[_]-____");
    // The 1 is refused where a letter belongs and the caret stays; b fills the position and the
    // caret steps over the hyphen.
    Type(L"1b");
    EXPECT_EQ(Shown(), L"AB-[_]___");
    // Four digits fill the mask, and 5 and 6 are dropped at its end.
    Type(L"123456");
    EXPECT_EQ(Shown(), L"AB-1234[]");
    Press(VK_HOME);
    // Overwrites one position. B and the digits do not move, as they would if the character were
    // inserted.
    Press('X');
    EXPECT_EQ(Shown(), L"X[B]-1234");
}

TEST_P(Editing, EscapedCharactersAreLiteralsThatTakeNoInput) {
    // The literals are A, > and one backslash, with input positions for L and 0. The lone
    // backslash at the end adds nothing to the layout.
    Reset(LR"(\A\>L\\0\)");
    EXPECT_EQ(Shown(), LR"([A]>_\_)");
    // The caret stands on a literal, so this keystroke only brings it to the next input position
    // and x itself is not entered. The y that follows is.
    Type(L"x");
    EXPECT_EQ(Shown(), LR"(A>[_]\_)");
    Type(L"y1");
    EXPECT_EQ(Shown(), LR"(A>y\1[])");
}

TEST_P(Editing, TypingReplacesASelectionOnlyIfTheCharacterIsTaken) {
    Reset(kPhoneMask, L"(555) 123-4567");
    Select(0, 8);
    // The refused x must not cost the selected text. The 9 empties every input position of the
    // selection, keeps the brackets, and goes into the first position.
    Type(L"x");
    EXPECT_EQ(Shown(), L"[(555) 12]3-4567");
    Type(L"9");
    EXPECT_EQ(Shown(), L"(9[_]_) __3-4567");
}

TEST_P(Editing, CaretKeysMoveAndSelect) {
    // The rows are one continuous run, each starting from the selection the row before left. Plain
    // arrows jump over literals and stop at the first input position, while Shift moves the end by
    // one place, literals included. The character where selecting began stays selected when the
    // moving end passes to its other side. Ctrl with an arrow does nothing.
    const struct {
        int key;
        int modifier;
        const wchar_t* shown;
    } steps[] = {
        {VK_RIGHT, 0, L"([1]2) 34"},          {VK_LEFT, 0, L"([1]2) 34"},
        {VK_RIGHT, 0, L"(1[2]) 34"},          {VK_RIGHT, 0, L"(12) [3]4"},
        {VK_LEFT, 0, L"(1[2]) 34"},           {VK_LEFT, VK_CONTROL, L"(1[2]) 34"},
        {VK_RIGHT, VK_CONTROL, L"(1[2]) 34"}, {VK_RIGHT, VK_SHIFT, L"(1[2)] 34"},
        {VK_RIGHT, VK_SHIFT, L"(1[2) ]34"},   {VK_LEFT, VK_SHIFT, L"(1[2)] 34"},
        {VK_LEFT, VK_SHIFT, L"(1[2]) 34"},    {VK_LEFT, VK_SHIFT, L"([12]) 34"},
        {VK_LEFT, VK_SHIFT, L"[(12]) 34"},    {VK_LEFT, VK_SHIFT, L"[(12]) 34"},
        {VK_RIGHT, VK_SHIFT, L"([12]) 34"},   {VK_END, VK_SHIFT, L"(1[2) 34]"},
        {VK_HOME, VK_SHIFT, L"[(12]) 34"},    {VK_END, 0, L"(12) 34[]"},
        {VK_RIGHT, 0, L"(12) 34[]"},          {VK_LEFT, VK_SHIFT, L"(12) 3[4]"},
        {VK_HOME, 0, L"[(]12) 34"},
    };
    Reset(L"(00) 00", L"(12) 34");
    for (const auto& step : steps) {
        Press(step.key, {step.modifier});
        // Has to stop at the first mismatch, since every later row would start from the wrong
        // place.
        ASSERT_EQ(Shown(), step.shown) << "step " << &step - steps;
    }
    EXPECT_FALSE(control.IsModified());
}

TEST_P(Editing, FocusSelectsTheCharacterAtTheCaret) {
    const HWND elsewhere = AddChild(L"Edit", 0);
    Reset(kDateMask, L"12/31/2007");
    SetFocus(elsewhere);
    // Sets a bare caret while another control has the focus; coming back widens it to the
    // character there.
    Select(4, 4);
    SetFocus(window);
    EXPECT_EQ(Shown(), L"12/3[1]/2007");
}

TEST_P(Editing, MouseSetsTheCaretAndTheMovingEndOfASelection) {
    const auto drag = [&](int from, int to) {
        // EM_POSFROMCHAR packs its coordinates as a mouse message expects them, so the result can
        // be passed on unchanged.
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, SendMessageW(edit, EM_POSFROMCHAR, from, 0));
        SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, SendMessageW(edit, EM_POSFROMCHAR, to, 0));
        SendMessageW(edit, WM_LBUTTONUP, 0, SendMessageW(edit, EM_POSFROMCHAR, to, 0));
    };
    Reset(kDateMask, L"12/31/2007");
    drag(2, 2);
    EXPECT_EQ(Shown(), L"12[/]31/2007");
    drag(3, 7);
    // Shift+Right shows which end moves. After a drag to the right the selection grows to 3-8;
    // after the drag from 7 back to 3 it shrinks to 4-7.
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(Shown(), L"12/[31/20]07");
    drag(7, 3);
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(Shown(), L"12/3[1/2]007");
}

TEST_P(Editing, DeletingEmptiesPositionsInPlace) {
    // A selection of one character counts as the caret, so Backspace at 6-7 empties the position
    // before it, skipping the bracket and the space. A wider one, such as 2-8, is emptied itself.
    // The digits behind keep their places, and where nothing can be erased the caret may still
    // move to the nearest input position.
    const struct {
        int start, end, key;
        const wchar_t* shown;
    } cases[] = {
        {6, 7, VK_BACK, L"(55[_]) 123-4567"},     {14, 14, VK_BACK, L"(555) 123-456[_]"},
        {1, 2, VK_BACK, L"([5]55) 123-4567"},     {0, 1, VK_BACK, L"([5]55) 123-4567"},
        {13, 14, VK_DELETE, L"(555) 123-456[_]"}, {14, 14, VK_DELETE, L"(555) 123-4567[]"},
        {9, 10, VK_DELETE, L"(555) 12[3]-4567"},  {4, 11, VK_DELETE, L"(555) [_]__-_567"},
        {2, 8, VK_BACK, L"(5[_]_) __3-4567"},
    };
    for (const auto& [start, end, key, shown] : cases) {
        Reset(kPhoneMask, L"(555) 123-4567");
        Select(start, end);
        Press(key);
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_P(Editing, PastingMergesWithTheMask) {
    // Literals in the pasted text are matched with the mask's or filled in if absent, and what is
    // left over is dropped. A character that does not fit uses up a position and leaves it empty:
    // 12x4 gives 12/_4. The rest of a selection is emptied even if the paste is shorter, and a
    // line break ends the paste.
    const struct {
        int start, end;
        const wchar_t* pasted;
        const wchar_t* shown;
    } cases[] = {
        {0, 1, L"12/31/2007", L"12/31/2007[]"}, {0, 1, L"12312007999", L"12/31/2007[]"},
        {0, 1, L"12x4", L"12/_4/[9]999"},       {0, 10, L"1231", L"12/31/[_]___"},
        {2, 3, L"5", L"99/5[9]/9999"},          {3, 7, L"", L"99/[_]_/_999"},
        {10, 10, L"1", L"99/99/9999[]"},        {0, 1, L"12\r\n31", L"12/[9]9/9999"},
        {0, 1, L"1\n2", L"1[9]/99/9999"},
    };
    for (const auto& [start, end, pasted, shown] : cases) {
        Reset(kDateMask, L"99/99/9999");
        Select(start, end);
        Paste(pasted);
        EXPECT_EQ(Shown(), shown) << pasted;
    }
}

TEST_P(Editing, PastingTakesUnicodeTextAndNothingElse) {
    Reset(L">LLCCCCCC");
    Paste(L"жλ日");
    // The mask raises Cyrillic and Greek letters as well; the last character has no case and is
    // kept.
    EXPECT_EQ(ValueText(), L"ЖΛ日");

    Reset(L"CC", L"ab");
    // The clipboard now holds data but no text, and pasting must leave both the text and the caret
    // alone.
    SetClipboardBytes(CF_RIFF, "data", 4);
    Press('V', {VK_CONTROL});
    EXPECT_EQ(Shown(), L"[a]b");
}

TEST_P(Editing, CharactersSentAsCodePointsAreCheckedAsTyped) {
    // WM_UNICHAR brings a whole code point. 0xE4 is raised to 0xC4 like a typed letter, 0x1F600
    // becomes two units and needs two neighbouring positions, and 0x110000 lies past the end of
    // Unicode.
    const struct {
        const wchar_t* mask;
        WPARAM codePoint;
        const wchar_t* shown;
    } cases[] = {
        {L"0-0", '7', L"7-[_]"},           {L"0-0", 'x', L"[_]-_"},     {L">LL", 0xE4, L"\xC4[_]"},
        {L"CC", 0x1F600, L"\U0001F600[]"}, {L"C-C", 0x1F600, L"[_]-_"}, {L"CC", 0x110000, L"[_]_"},
    };
    for (const auto& [mask, codePoint, shown] : cases) {
        Reset(mask);
        SendMessageW(edit, WM_UNICHAR, codePoint, 0);
        EXPECT_EQ(Shown(), shown) << mask << " with " << codePoint;
    }
}

// Ctrl+Backspace gives the character 0x7F, which some edit controls insert as they get it; this one does.
WNDPROC g_editProcedure;

LRESULT CALLBACK InsertingDeleteCharacter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 0x7F)
        return SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\x7F"));
    return CallWindowProcW(g_editProcedure, window, message, wParam, lParam);
}

TEST(ControlBackspace, ErasesAndTypesNothing) {
    const MorlundS301::Owner<HWND, DestroyWindow> edit(
        CreateWindowW(L"Edit", L"", WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 30, nullptr, nullptr,
                      nullptr, nullptr));
    // Installed before the field subclasses the window, so the field sees each message first and
    // this procedure gets what the field passes on. If 0x7F came through, it would land in the
    // text.
    g_editProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InsertingDeleteCharacter)));
    CMaskEdit field;
    ASSERT_TRUE(field.SubclassWindow(edit.get()));
    field.SetEditMask(L"CCCC");
    field.ReapplyMask();
    SetFocus(edit.get());

    TypeText(edit.get(), L"abc");
    {
        // As Windows translates the key; the keyboard here may give Backspace's own character.
        const HeldKeys control({VK_CONTROL});
        // Backspace arrives as a key and then as a character. The key erases c, and the character
        // must add nothing and erase nothing more.
        SendMessageW(edit.get(), WM_KEYDOWN, VK_BACK, 1);
        SendMessageW(edit.get(), WM_CHAR, 0x7F, 1);
        SendMessageW(edit.get(), WM_KEYUP, VK_BACK, 1);
    }
    EXPECT_EQ(WindowText(edit.get()), L"ab__");
}

// A character beyond the basic plane is two units, which need two positions that take any character.
TEST_P(Editing, CharactersBeyondTheBasicPlaneStayWhole) {
    enum Action { Typing, Pasting, Deleting, Erasing, Left, Right };
    // Positions count UTF-16 units. Replacing or deleting one half of a pair also empties the
    // other: y typed on the second half of a pair followed by x gives _y and then x. A half
    // without its partner is not taken. A pasted pair that does not fit leaves a single position
    // empty, and the text goes on behind it.
    const struct {
        const wchar_t* mask;
        const wchar_t* text;
        int start, end;
        Action action;
        const wchar_t* input;
        const wchar_t* shown;
    } cases[] = {
        {L"CC", L"", 0, 1, Typing, L"\U0001F600", L"\U0001F600[]"},
        {L"&C-C", L"", 1, 2, Typing, L"\U0001F600", L"_[_]-_"},
        {L"C", L"", 0, 1, Typing, L"\U0001F600", L"[_]"},
        {L"aC", L"", 0, 1, Typing, L"\U0001F600", L"[_]_"},
        {L"CC", L"", 0, 1, Typing, L"\xDE00", L"[_]_"},
        {L"CCC", L"", 0, 1, Typing, L"\xD83Dx", L"x[_]_"},
        {L"CCC", L"x\U0001F600", 1, 2, Typing, L"y", L"xy[_]"},
        {L"CCC", L"\U0001F600x", 1, 2, Typing, L"y", L"_y[x]"},
        {L"CCC", L"\U0001F600x", 0, 1, Deleting, L"", L"[_]_x"},
        {L"CCC", L"\U0001F600x", 1, 2, Deleting, L"", L"_[_]x"},
        {L"CCC", L"\U0001F600x", 2, 3, Erasing, L"", L"[_]_x"},
        {L"CCC", L"\U0001F600x", 2, 3, Left, L"", L"[\xD83D]\xDE00x"},
        {L"CCC", L"\U0001F600x", 0, 1, Right, L"", L"\U0001F600[x]"},
        {L"CCCC", L"", 0, 1, Pasting, L"\U0001F600x\U0001F600", L"\U0001F600x_[]"},
        {L"C-CC", L"", 0, 1, Pasting, L"\U0001F6001", L"_-1[_]"},
        {L"CCC", L"", 0, 1, Pasting, L"\xDE00\xD83Dx", L"__x[]"},
        {L"CCC", L"x\U0001F600", 0, 2, Pasting, L"ab", L"ab[_]"},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &step - cases);
        Reset(step.mask, step.text);
        Select(step.start, step.end);
        switch (step.action) {
        case Typing:
            Type(step.input);
            break;
        case Pasting:
            Paste(step.input);
            break;
        case Deleting:
            Press(VK_DELETE);
            break;
        case Erasing:
            Press(VK_BACK);
            break;
        case Left:
        case Right:
            // The arrows step over a pair as one character, though the caret then selects just its
            // first half.
            Press(step.action == Left ? VK_LEFT : VK_RIGHT);
        }
        EXPECT_EQ(Shown(), step.shown);
    }
}

// The block is read directly, because Wine's clipboard terminates whatever it is given.
TEST(ClipboardBlock, TextWithoutTerminatorEndsWithItsBlock) {
    constexpr std::wstring_view kText = L"has no ending...";
    // A fixed block's handle is its address, so it can be written to without locking. The text
    // fills all of its 16 units, so there is no terminator and just the block's size can end the
    // reading.
    const MorlundS301::Owner<HGLOBAL, GlobalFree> block(
        GlobalAlloc(GMEM_FIXED, kText.size() * sizeof(wchar_t)));
    kText.copy(static_cast<wchar_t*>(block.get()), kText.size());
    EXPECT_EQ(ReadTextBlock(block.get()), kText);
}

TEST_P(Editing, KeysAndMenuCommandsCopyCutAndPasteAlike) {
    const auto key = [&](int code, int modifier) -> std::function<void()> {
        // Copies code and modifier, because the function it returns runs after these parameters
        // are gone.
        return [=, this] { Press(code, {modifier}); };
    };
    const auto menu = [&](UINT id) -> std::function<void()> {
        return [=, this] { SendMessageW(edit, id, 0, 0); };
    };
    // The selection is b-c and the clipboard holds x beforehand, so a command that must not copy
    // has to leave x there. Copying takes the hyphen along, pasting puts x in place of b and
    // empties c, and undo changes nothing.
    const struct {
        std::vector<std::function<void()>> ways;
        const wchar_t* shown;
        const wchar_t* clipboard;
    } commands[] = {
        {{key('C', VK_CONTROL), key(VK_INSERT, VK_CONTROL), menu(WM_COPY)}, L"a[b-c]d", L"b-c"},
        {{key('X', VK_CONTROL), key(VK_DELETE, VK_SHIFT), menu(WM_CUT)}, L"a[_]-_d", L"b-c"},
        {{key('V', VK_CONTROL), key(VK_INSERT, VK_SHIFT), menu(WM_PASTE)}, L"ax-[_]d", L"x"},
        {{key(VK_DELETE, 0), menu(WM_CLEAR)}, L"a[_]-_d", L"x"},
        {{key('Z', VK_CONTROL), key(VK_BACK, VK_MENU), menu(WM_UNDO)}, L"a[b-c]d", L"x"},
    };
    for (const auto& command : commands) {
        for (const auto& way : command.ways) {
            SCOPED_TRACE(testing::Message() << &command - commands << '.' << &way - command.ways.data());
            Reset(L"CC-CC");
            Type(L"abcd");
            Select(1, 4);
            // Set anew for every way, or the second way of copying would find the first one's
            // result and pass without doing anything.
            SetClipboardText(L"x");
            way();
            EXPECT_EQ(Shown(), command.shown);
            EXPECT_EQ(ClipboardText(), command.clipboard);
        }
    }
}

// AltGr holds Ctrl and Alt down, and some keyboards have characters under it on the keys of the commands.
TEST_P(Editing, AltGrTypesItsCharacterInsteadOfCarryingOutACommand) {
    const struct {
        int key;
        wchar_t character;
    } keys[] = {{'X', L'#'}, {'C', L'&'}, {'V', L'@'}, {'Z', L'ż'}};
    for (const auto& [key, character] : keys) {
        SCOPED_TRACE(testing::PrintToString(character));
        Reset(L"CC-CC");
        Type(L"abcd");
        Select(1, 4);
        SetClipboardText(L"x");
        {
            // As such a keyboard translates the key, whatever the keyboard here makes of it.
            const HeldKeys altGr({VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU});
            // With Ctrl down this looks like a command key. It must not cut, copy, paste or undo;
            // the character sent next replaces the selection like any typed one.
            SendMessageW(edit, WM_KEYDOWN, key, 1);
            SendMessageW(edit, WM_CHAR, character, 1);
            SendMessageW(edit, WM_KEYUP, key, 1);
        }
        EXPECT_EQ(Shown(), std::wstring(L"a") + character + L"-[_]d");
        EXPECT_EQ(ClipboardText(), L"x");
    }
}

TEST_P(Editing, ReadOnlyFieldOnlyCopies) {
    Reset(kDateMask, L"12/31/2007");
    if (GetParam() == Kind::ComboBox)
        combo.SetReadOnly(true);
    else
        SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    Select(0, 5);
    Type(L"9");
    Press(VK_DELETE);
    Press(VK_BACK);
    Paste(L"0101");
    // Cutting still copies here. Paste() has left 0101 on the clipboard, so 12/31 can come from
    // this key alone.
    Press('X', {VK_CONTROL});
    EXPECT_EQ(Shown(), L"[12/31]/2007");
    EXPECT_EQ(ClipboardText(), L"12/31");
    EXPECT_FALSE(control.IsModified());
}

TEST_P(Editing, PasswordMasksHideTheTextAndMaskNothing) {
    for (const wchar_t* mask : {L"Password", L"PASSWORD", L"*"}) {
        Reset(kDateMask, L"12/31/2007");
        control.SetEditMask(mask);
        EXPECT_EQ(WindowText(edit), L"12/31/2007");

        Reset(mask);
        EXPECT_FALSE(control.IsMaskActive());
        // The style belongs to the edit control. In a combo box's own style the same bit, 0x20,
        // means CBS_OWNERDRAWVARIABLE, so it must not be set there.
        EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD);
        EXPECT_TRUE(window == edit || !(GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD))
            << "on the combo box";
        EXPECT_EQ(control.GetPasswordChar(), L'*');

        Type(L"open_ sesame");
        Paste(L"! ");
        Select(0, -1);
        Press('C', {VK_CONTROL});
        EXPECT_EQ(ValueText(), L"open_ sesame! ");
        // The clipboard still holds what was pasted: a hidden text cannot be copied out.
        EXPECT_EQ(ClipboardText(), L"! ");
    }
    // An ordinary mask has to undo the password state completely and bring back its own limit, the
    // 10 positions of a date.
    Reset(kDateMask);
    EXPECT_FALSE(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(control.GetPasswordChar(), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 10);
}

TEST_P(Editing, WithoutAMaskTheControlIsLeftToItself) {
    Reset(L"00");
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(control.GetLimitText(), 2);

    Reset(L"", L"a_c ");
    EXPECT_EQ(control.GetLimitText(), 32767);
    // Typing inserts and Delete closes the gap, unlike under a mask: xy goes before a, then a is
    // deleted. The underscore and the final space are plain text here and stay in the value.
    Type(L"xy");
    Press(VK_DELETE);
    EXPECT_EQ(Shown(), L"xy[]_c ");
    EXPECT_EQ(ValueText(), L"xy_c ");
}

TEST_P(Editing, OnlyRealEditsCountAsModifying) {
    for (const wchar_t* mask : {L"", L"0.0009"}) {
        SCOPED_TRACE(mask);
        // Each action starts from a fresh text with its first character selected, so an earlier
        // edit cannot count for a later one.
        const auto modifies = [&](auto action) {
            Reset(mask, L"3.142");
            Select(0, 1);
            action();
            return control.IsModified();
        };
        EXPECT_TRUE(modifies([&] { Type(L"3"); })) << "the same digit, typed on purpose";
        EXPECT_TRUE(modifies([&] { Press(VK_DELETE); }));
        EXPECT_TRUE(modifies([&] { Press('X', {VK_CONTROL}); }));
        EXPECT_TRUE(modifies([&] { Paste(L"4"); }));
        EXPECT_FALSE(modifies([&] { Press('C', {VK_CONTROL}); }));
        EXPECT_FALSE(modifies([&] { Select(5, 6), Press(VK_DELETE); })) << "nothing is there";
        // Setting the text from the program clears the mark that the typed digit had left.
        EXPECT_FALSE(modifies([&] { Type(L"4"), control.SetText(L"4.142"); }));
    }
}

// Masks are made of pieces whose look is known, so that the engine is not its own judge.
TEST_P(Editing, TextKeepsItsLayoutWhateverTheUserDoes) {
    constexpr wchar_t kInput = L'_';
    // Each pair is a piece of a mask and what it looks like when empty. Case signs take no room,
    // and an escaped character is itself a literal. None of the literals is an underscore, so in
    // the look an underscore can stand for an input position.
    const std::pair<const wchar_t*, const wchar_t*> pieces[] = {
        {L"0", L"_"}, {L"9", L"_"}, {L"#", L"_"},   {L"L", L"_"},     {L"?", L"_"},   {L"A", L"_"},
        {L"a", L"_"}, {L"&", L"_"}, {L"C", L"_"},   {L"-", L"-"},     {L"(", L"("},   {L" ", L" "},
        {L">", L""},  {L"<", L""},  {L"\\0", L"0"}, {L"\\\\", L"\\"}, {L"\\>", L">"},
    };
    const int keys[] = {VK_LEFT,   VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK, VK_INSERT, VK_UP,
                        VK_RETURN, VK_SPACE, 'A',     'C',    'V',       'X',     'Z',       '5'};
    // Zero is listed twice, so half of the key presses come without a modifier.
    const int modifiers[] = {0, 0, VK_SHIFT, VK_CONTROL};
    const UINT commands[] = {WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO};
    const wchar_t characters[] = {L'1', L'0', L'a',  L'Ж',  L' ',   L'_',
                                  L'-', L'(', L'\t', L'\n', 0xD83D, 0xDE00};

    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so the same
    // steps can be run again after a failure.
    std::mt19937 random(20070309);
    const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
    const auto randomText = [&] {
        std::wstring text(random() % 15, L' ');
        std::ranges::generate(text, [&] { return pick(characters); });
        return text;
    };

    for (int round = 0; round < 60; ++round) {
        std::wstring mask, look;
        for (int count = 1 + random() % 12; count > 0; --count) {
            const auto [piece, itsLook] = pick(pieces);
            mask += piece;
            look += itsLook;
        }
        Reset(mask, randomText());
        SetClipboardText(randomText());

        for (int step = 0; step < 50; ++step) {
            const int start = random() % 14;
            const int key = pick(keys);
            // Three of the eight values, 5 to 7, fall through to the default and press a key.
            switch (random() % 8) {
            case 0:
                Paste(randomText());
                break;
            case 1:
                Type(randomText().substr(0, 3));
                break;
            case 2:
                // A single unit goes in as it is, which may be one half of a pair.
                SendMessageW(edit, WM_CHAR, pick(characters), 0);
                break;
            case 3:
                SendMessageW(edit, pick(commands), 0, 0);
                break;
            case 4:
                // The start can be as high as 13, past the end of a short mask, so selections out
                // of range are tried too.
                Select(start, start + random() % 4);
                break;
            default:
                Press(key, {pick(modifiers)});
            }

            std::wstring literals = WindowText(edit);
            // Blanks out whatever stands in the input positions, leaving the literals and the
            // length to compare. The smaller size keeps the loop inside both strings; if the
            // lengths differ, the ASSERT finds it.
            for (size_t i = 0; i < std::min(look.size(), literals.size()); ++i)
                literals[i] = look[i] == kInput ? kInput : literals[i];
            ASSERT_EQ(literals, look) << mask << " in round " << round << ", step " << step;
        }

        const std::wstring saved = ValueText();
        // Puts the saved value into an empty field of the same mask. It has to read back the same
        // even where the random steps have left gaps between filled positions.
        Reset(mask, saved);
        ASSERT_EQ(ValueText(), saved) << mask << " does not read back what it saved";
    }
}

}  // namespace
