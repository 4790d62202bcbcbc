#include "support/message_boxes.h"

#include <utility>

#include <gtest/gtest.h>

#include "support/user_input.h"

namespace {

// The id that the system gives to the text of a message box, and that none of our dialogs uses.
constexpr int kMessageTextId = 0xFFFF;

MessageBoxRecorder* g_recorder = nullptr;

}  // namespace

MessageBoxRecorder::MessageBoxRecorder()
    : m_hook(SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())) {
    EXPECT_TRUE(m_hook);
    EXPECT_EQ(std::exchange(g_recorder, this), nullptr);
}

MessageBoxRecorder::~MessageBoxRecorder() {
    EXPECT_EQ(TakeTexts(), std::vector<std::wstring>()) << "unexpected message boxes";
    g_recorder = nullptr;
}

std::vector<ShownMessageBox> MessageBoxRecorder::Take() {
    return std::exchange(m_boxes, {});
}

std::vector<std::wstring> MessageBoxRecorder::TakeTexts() {
    std::vector<std::wstring> texts;
    for (const ShownMessageBox& box : Take())
        texts.push_back(box.text);
    return texts;
}

LRESULT CALLBACK MessageBoxRecorder::AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && handled->message == WM_INITDIALOG) {
        const HWND dialog = handled->hwnd;
        if (const HWND text = GetDlgItem(dialog, kMessageTextId)) {
            g_recorder->m_boxes.push_back(
                {WindowText(text), WindowText(dialog), GetWindow(dialog, GW_OWNER)});
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
