// Plays the user at real windows of the calling thread: keys, the clipboard, and what a window shows.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Holds keys down for as long as it lives, so that GetKeyState reports them to the windows of this thread.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys);
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys();

private:
    BYTE m_before[256];
};

// Presses and releases a key with the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU) down. The window also gets
// the character that the keyboard layout makes of it, as it does from a message loop.
void PressKey(HWND window, int key, std::initializer_list<int> modifiers = {});

// Types characters, whether or not the keyboard has keys for them.
void TypeText(HWND window, std::wstring_view text);

// The edit child of a combo box, which is where its keys go.
HWND EditOfCombo(HWND combo);

std::wstring WindowText(HWND window);

void SetClipboardText(std::wstring_view text);

// Empties the clipboard, and puts exactly these bytes on it.
void SetClipboardBytes(UINT format, const void* bytes, size_t size);

// Empty if the clipboard holds no text.
std::wstring ClipboardText();
