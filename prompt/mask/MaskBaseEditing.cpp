// What the engine makes of the user's keys, clicks and clipboard commands.

#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "comkit/keyboard.h"
#include "morlund/text/utfranges.h"
#include "prompt/mask/MaskBase.h"
#include "prompt/mask/clipboard.h"

using comkit::IsKeyDown;

namespace {

constexpr wchar_t WithControl(char letter) {
    return letter - 'A' + 1;
}

// These characters follow a key that OnKeyDown has carried out already. Ctrl+Backspace gives the last one,
// which some edit controls would insert.
bool IsEchoOfCommand(wchar_t character) {
    constexpr wchar_t kDeleteCharacter = 0x7F;
    return character == L'\b' || character == WithControl('C') || character == WithControl('V') ||
           character == WithControl('X') || character == WithControl('Z') || character == kDeleteCharacter;
}

// Ctrl with a letter or a bracket gives these.
bool IsShortcutCharacter(wchar_t character) {
    return character < L' ';
}

enum class Command { None, LeftRight, HomeEnd, Cut, Copy, Paste, Delete, Ignore };

Command CommandOfKey(UINT key, bool shift, bool control) {
    using enum Command;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        return control ? Ignore : LeftRight;
    case VK_HOME:
    case VK_END:
        return HomeEnd;
    case VK_BACK:
        return Delete;
    case VK_DELETE:
        return shift ? Cut : Delete;
    case VK_INSERT:
        return control ? Copy : shift ? Paste : None;
    case 'X':
        return control ? Cut : None;
    case 'C':
        return control ? Copy : None;
    case 'V':
        return control ? Paste : None;
    case 'Z':
        return control ? Ignore : None;
    default:
        return None;
    }
}

}  // namespace

comkit::Answer CMaskBase::ProcessWindowMessage(const comkit::Message& message) {
    if (message.id == WM_GETVALUETEXT)
        return OnGetValueText(message.wParam, reinterpret_cast<wchar_t*>(message.lParam));
    if (IsMaskActive() && OnInput(message))
        return 0;
    return comkit::kUnhandled;
}

bool CMaskBase::OnInput(const comkit::Message& message) {
    switch (message.id) {
    case WM_CHAR:
        return OnChar(message.wParam);
    case WM_UNICHAR:
        return message.wParam != UNICODE_NOCHAR && OnUnicodeChar(message.wParam);
    case WM_KEYDOWN:
        return OnKeyDown(message.wParam);
    case WM_KEYUP:
        OnKeyUp(message.wParam);
        return false;
    case WM_SETFOCUS:
        OnSetFocus();
        return false;
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_X_LPARAM(message.lParam));
        return false;
    case WM_LBUTTONUP:
        OnLButtonUp(GET_X_LPARAM(message.lParam));
        return false;

    // The context menu's commands. Left to the control, they would shift the text out of its layout.
    case WM_CUT:
        Cut();
        return true;
    case WM_PASTE:
        Paste();
        return true;
    case WM_CLEAR:
        DeleteSelection(VK_DELETE);
        return true;
    case WM_UNDO:
    case EM_UNDO:
        return true;
    default:
        return false;
    }
}

// ---- Keys and the mouse ----

bool CMaskBase::OnKeyDown(UINT key) {
    if (key == 0 || key == VK_ESCAPE || key == VK_RETURN || IsKeyDown(VK_MENU))
        return false;

    const bool shift = IsKeyDown(VK_SHIFT);
    const Command command = CommandOfKey(key, shift, IsKeyDown(VK_CONTROL));
    switch (command) {
    case Command::LeftRight:
        OnLeftRight(key, shift);
        break;
    case Command::HomeEnd:
        OnHomeEnd(key, shift);
        break;
    case Command::Cut:
        Cut();
        break;
    case Command::Copy:
        Copy();
        break;
    case Command::Paste:
        Paste();
        break;
    case Command::Delete:
        DeleteSelection(key);
        break;
    case Command::Ignore:
    case Command::None:
        break;
    }
    EnsureCharSelected();
    return command != Command::None;
}

void CMaskBase::OnKeyUp(UINT key) {
    if (key != 0 && IsKeyDown(VK_CONTROL))
        EnsureCharSelected();
}

void CMaskBase::OnLeftRight(UINT key, bool shift) {
    const Selection selection = GetSelection();
    if (shift)
        Select(key == VK_LEFT ? ExtendLeft(selection) : ExtendRight(selection, m_mask.Size()));
    else if (key == VK_LEFT)
        MoveCaretBackward(selection.start);
    else
        MoveCaretForward(selection.end);
}

void CMaskBase::OnHomeEnd(UINT key, bool shift) {
    if (shift)
        Select(key == VK_HOME ? ExtendToHome(GetSelection()) : ExtendToEnd(GetSelection(), m_mask.Size()));
    else
        SetCaret(key == VK_HOME ? 0 : m_mask.Size());
}

void CMaskBase::OnLButtonUp(int x) {
    const Selection selection = GetSelection();
    m_nCaret = x > m_xButtonDown ? selection.end : selection.start;
    EnsureCharSelected();
}

// ---- Editing ----

bool CMaskBase::OnChar(wchar_t character) {
    if (character == 0)
        return false;
    if (!TakesInput() || IsEchoOfCommand(character))
        return true;
    // Enter goes on to the dialog. A single line takes no control character: the control ignores the
    // others below the blank, or carries out its own shortcut, such as Ctrl+A, and no position takes those
    // from U+0080 to U+009F.
    if (IsShortcutCharacter(character))
        return false;
    InsertChar(character);
    return true;
}

// Some controls take a character that is sent as a code point, and would write it past the mask. One that is
// no character is swallowed.
bool CMaskBase::OnUnicodeChar(WPARAM codePoint) {
    const char32_t character = codePoint;
    const char32_t* source = &character;
    wchar_t units[2];
    wchar_t* end = units;
    using namespace MorlundS301;
    if (Utf32ToUtf16(source, source + 1, end, std::end(units), UtfMode::Strict) != UtfResult::Complete)
        return true;
    if (end - units == 1)
        return OnChar(units[0]);
    for (const wchar_t* unit = units; unit != end; ++unit)
        OnChar(*unit);
    return true;
}

void CMaskBase::InsertChar(wchar_t character) {
    const Selection selection = GetSelection();
    const bool replacesSeveral = selection.Length() > 1;
    const int position = replacesSeveral ? m_mask.SkipLiteralsForward(selection.start) : selection.start;

    // A character beyond the basic plane comes in two halves. It is written, or refused, once both are here.
    const wchar_t high = std::exchange(m_chPendingHigh, 0);
    if (IsHighSurrogate(character)) {
        m_chPendingHigh = character;
        return;
    }
    if (IsLowSurrogate(character)) {
        const wchar_t pair[] = {high, character};
        if (IsSurrogatePair(high, character) && m_mask.TakesPairAt(position))
            MoveCaretForward(Overwrite(selection, {pair, 2}, position));
        else
            MessageBeep(MB_ICONASTERISK);
        return;
    }

    // Check before clearing the selection, so that a refused key costs nothing.
    const std::optional<wchar_t> accepted = CheckTypedChar(character, position);
    if (!accepted)
        return;

    if (!m_mask[position].IsLiteral())
        Overwrite(selection, {&*accepted, 1}, position);
    MoveCaretForward(position + 1);
}

std::optional<wchar_t> CMaskBase::CheckTypedChar(wchar_t character, int position) const {
    const std::optional<wchar_t> accepted = m_mask.IsValidCharAt(character, position);
    if (!accepted)
        MessageBeep(MB_ICONASTERISK);
    return accepted;
}

void CMaskBase::DeleteSelection(UINT key) {
    if (!TakesInput())
        return;

    Selection selection = GetSelection();
    if (key == VK_BACK && selection.Length() <= 1) {
        const int caret = selection.start;
        MoveCaretBackward(caret);
        selection = GetSelection();
        if (selection.start >= caret)
            return;
    }
    if (selection.Length() == 0)
        return;

    Overwrite(selection, {}, selection.start);
    if (selection.Length() > 1)
        MoveCaretForward(selection.start);
    else
        MoveCaretBackward(selection.end);
}

void CMaskBase::Copy() {
    ::SendMessageW(GetHwnd(), WM_COPY, 0, 0);
}

void CMaskBase::Cut() {
    Copy();
    DeleteSelection(VK_DELETE);
}

void CMaskBase::Paste() {
    if (!TakesInput())
        return;
    if (const std::optional<std::wstring> pasted = ReadClipboardText(GetHwnd())) {
        // A single line takes the first line, as the control itself does.
        const std::wstring_view firstLine =
            std::wstring_view(*pasted).substr(0, pasted->find_first_of(L"\r\n"));
        const Selection selection = GetSelection();
        MoveCaretForward(Overwrite(selection, firstLine, selection.start));
    }
}

// Every edit comes down to this: empties the selection and writes `input` from `position` on. Returns the
// position after the input.
int CMaskBase::Overwrite(Selection selection, std::wstring_view input, int position) {
    const MaskedText before = GetMaskedText();
    MaskedText text = before;
    ClearPositions(m_mask, text, selection.start, selection.end);
    const int next = MergeTextAt(m_mask, text, input, position);

    // Deleting what is empty already is no edit.
    if (next == position && text.layout == before.layout &&
        StripMask(m_mask, text) == StripMask(m_mask, before))
        return next;

    int start = std::min(selection.start, m_mask.Size());
    int end = std::max(selection.end, next);
    MendSplitPairs(m_mask, before, text, start, end);
    const std::wstring replacement = text.layout.substr(start, end - start);

    // Unlike setting the text, replacing it counts as the user's edit, and a combo box does not block it.
    m_vecFilled = std::move(text.filled);
    SetSel(start, end, false);
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(replacement.c_str()));
    return next;
}
