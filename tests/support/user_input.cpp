#include "support/user_input.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

constexpr BYTE kKeyIsDown = 0x80;

// Another program may be looking at the clipboard for a moment.
class OpenedClipboard {
public:
    OpenedClipboard() {
        while (!OpenClipboard(nullptr))
            Sleep(10);
    }
    ~OpenedClipboard() { CloseClipboard(); }
};

}  // namespace

HeldKeys::HeldKeys(std::initializer_list<int> keys) {
    EXPECT_TRUE(GetKeyboardState(m_before));
    BYTE state[sizeof m_before];
    std::memcpy(state, m_before, sizeof state);
    for (const int key : keys)
        state[key] |= kKeyIsDown;
    EXPECT_TRUE(SetKeyboardState(state));
}

HeldKeys::~HeldKeys() {
    SetKeyboardState(m_before);
}

void PressKey(HWND window, int key, std::initializer_list<int> modifiers) {
    constexpr LPARAM kAltIsDown = KF_ALTDOWN << 16;
    constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000000);

    const HeldKeys held(modifiers);
    const bool system = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0;
    const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    const LPARAM details = MAKELPARAM(1, scanCode) | (system ? kAltIsDown : 0);

    BYTE state[256];
    wchar_t characters[4];
    GetKeyboardState(state);
    const int nCharacters = ToUnicode(key, scanCode, state, characters, std::size(characters), 0);

    SendMessageW(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, details);
    for (int i = 0; i < nCharacters; ++i)
        SendMessageW(window, system ? WM_SYSCHAR : WM_CHAR, characters[i], details);
    SendMessageW(window, system ? WM_SYSKEYUP : WM_KEYUP, key, details | kReleased);
}

void TypeText(HWND window, std::wstring_view text) {
    for (const wchar_t character : text) {
        SendMessageW(window, WM_KEYDOWN, VK_PACKET, 1);
        SendMessageW(window, WM_CHAR, character, 1);
        SendMessageW(window, WM_KEYUP, VK_PACKET, 1);
    }
}

HWND EditOfCombo(HWND combo) {
    return FindWindowExW(combo, nullptr, L"Edit", nullptr);
}

std::wstring WindowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    text.resize(GetWindowTextW(window, text.data(), text.size() + 1));
    return text;
}

void SetClipboardText(std::wstring_view text) {
    const std::wstring terminated(text);
    SetClipboardBytes(CF_UNICODETEXT, terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t));
}

void SetClipboardBytes(UINT format, const void* bytes, size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_TRUE(block);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);

    const OpenedClipboard clipboard;
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardData(format, block));
}

std::wstring ClipboardText() {
    const OpenedClipboard clipboard;
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block)
        return {};
    const std::wstring text = static_cast<const wchar_t*>(GlobalLock(block));
    GlobalUnlock(block);
    return text;
}
