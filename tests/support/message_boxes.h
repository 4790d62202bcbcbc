// Reads the real message boxes that the calling thread shows, and presses their OK, for as long as it lives.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "morlund/base/owner.h"

struct ShownMessageBox {
    std::wstring text;
    std::wstring caption;
    HWND owner;  // always a top-level window, even where a child was named
};

// One at a time. A box that the test has not taken by the end fails the test.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();

    // Hand out the boxes, or just their texts, that were shown since the last call of either.
    std::vector<ShownMessageBox> Take();
    std::vector<std::wstring> TakeTexts();

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam);

    std::vector<ShownMessageBox> m_boxes;
    MorlundS301::Owner<HHOOK, UnhookWindowsHookEx> m_hook;
};
