/*
 * Finds tab stops and mnemonics by walking the direct children of a dialog. Each query lists the
 * children afresh and keeps nothing between calls, so it follows changes of text, state and order.
 * MnemonicKeys tells which keys matter, and TriggerMnemonic acts on one, moving the focus through
 * FocusChild.
 */
#include "comkit/keyboard.h"

#include <algorithm>
#include <string>

namespace comkit {
namespace {

// In z-order, which is the tab order.
std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool IsTabStop(HWND child) {
    return IsUsable(child) && (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP);
}

bool IsOfKind(HWND child, LRESULT dialogCodes) {
    return SendMessageW(child, WM_GETDLGCODE, 0, 0) & dialogCodes;
}

wchar_t ToUpper(wchar_t letter) {
    CharUpperBuffW(&letter, 1);
    return letter;
}

// In upper case; 0 for none.
wchar_t MnemonicOf(HWND child) {
    const bool isLabel = IsOfKind(child, DLGC_STATIC) && !(GetWindowLongW(child, GWL_STYLE) & SS_NOPREFIX);
    if (!isLabel && !IsOfKind(child, DLGC_BUTTON))
        return 0;
    std::wstring text(GetWindowTextLengthW(child), L'\0');
    // The extra place is for the terminating null, which the string already holds at its end.
    GetWindowTextW(child, text.data(), text.size() + 1);
    // Two ampersands stand for one that marks nothing.
    for (size_t mark = text.find(L'&'); mark != text.npos; mark = text.find(L'&', mark + 2)) {
        // In "Save && E&xit" the mark at 5 is followed by another, so the search resumes at 7 and
        // finds the one at 9, which gives X. A mark at the very end reads the terminating null and
        // gives 0, for none.
        if (text[mark + 1] != L'&')
            return ToUpper(text[mark + 1]);
    }
    return 0;
}

// Digits and Latin letters are their own virtual keys, whatever the keyboard layout.
WORD VirtualKeyOf(wchar_t mnemonic) {
    const bool isOwnKey = (mnemonic >= L'0' && mnemonic <= L'9') || (mnemonic >= L'A' && mnemonic <= L'Z');
    // VkKeyScanW puts the shift state in the high byte, which is no part of the key.
    return isOwnKey ? mnemonic : LOBYTE(VkKeyScanW(mnemonic));
}

bool Matches(wchar_t mnemonic, const MSG& key) {
    const bool isCharacter = key.message == WM_CHAR || key.message == WM_SYSCHAR;
    // Character messages carry a letter in either case, the others a virtual key. The test for 0
    // keeps a child without a mnemonic from matching.
    return mnemonic && (isCharacter ? ToUpper(key.wParam) == mnemonic : key.wParam == VirtualKeyOf(mnemonic));
}

}  // namespace

bool IsKeyDown(int virtualKey) {
    // The high bit, which makes the value negative, says that the key is down; the low bit is the
    // toggle state.
    return GetKeyState(virtualKey) < 0;
}

bool IsShown(HWND child) {
    return GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE;
}

bool IsUsable(HWND child) {
    return IsShown(child) && IsWindowEnabled(child);
}

// Disabling tells a control to cancel what it is doing even when it is disabled already.
void SetEnabled(HWND child, bool enable) {
    if (child && (IsWindowEnabled(child) != FALSE) != enable)
        EnableWindow(child, enable);
}

void EnableIfShown(HWND child, bool enable) {
    SetEnabled(child, enable && IsShown(child));
}

bool HoldsFocus(HWND window) {
    const HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

HWND AdjacentTabStop(HWND dialog, HWND child, bool backwards) {
    std::vector<HWND> children = Children(dialog);
    if (backwards)
        std::ranges::reverse(children);
    const auto origin = std::ranges::find(children, child);
    const auto stop =
        std::find_if(origin == children.end() ? children.begin() : origin + 1, children.end(), IsTabStop);
    return stop == children.end() ? nullptr : *stop;
}

HWND FocusedChild(HWND dialog) {
    if (!HoldsFocus(dialog))
        return nullptr;
    HWND window = GetFocus();
    // The focus may lie deeper, as in the edit box within a combo box, so this climbs to the
    // direct child. If the dialog itself has the focus, the climb runs past the desktop and ends
    // with null.
    while (window && GetAncestor(window, GA_PARENT) != dialog)
        window = GetAncestor(window, GA_PARENT);
    return window;
}

void FocusChild(HWND dialog, HWND child) {
    if (child)
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(child), TRUE);
}

std::vector<ACCEL> MnemonicKeys(HWND dialog) {
    std::vector<ACCEL> keys;
    for (const HWND child : Children(dialog)) {
        // Hidden and disabled children are listed too; TriggerMnemonic checks their state when the
        // key comes.
        if (const wchar_t mnemonic = MnemonicOf(child))
            keys.push_back({FALT | FVIRTKEY, VirtualKeyOf(mnemonic), static_cast<WORD>(GetDlgCtrlID(child))});
    }
    return keys;
}

bool TriggerMnemonic(HWND dialog, const MSG& key) {
    for (const HWND child : Children(dialog)) {
        // An unusable child is passed over, so a later one with the same letter can take the key.
        if (!IsUsable(child) || !Matches(MnemonicOf(child), key))
            continue;
        if (IsOfKind(child, DLGC_BUTTON)) {
            FocusChild(dialog, child);
            // The click may destroy the dialog, so nothing after it touches the windows.
            SendMessageW(child, BM_CLICK, 0, 0);
        } else {
            // A label takes no focus, so the next tab stop gets it. If there is none the focus
            // stays, but the key still counts as used.
            FocusChild(dialog, AdjacentTabStop(dialog, child, false));
        }
        return true;
    }
    return false;
}

}  // namespace comkit
