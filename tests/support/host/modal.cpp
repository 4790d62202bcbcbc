#include "support/host/modal.h"

#include <gtest/gtest.h>

#include "prompt/resources/resource.h"

namespace support {
namespace {

thread_local ModalUser* t_user = nullptr;

HWND FindPromptDialog() {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, WC_DIALOG, nullptr));) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && IsWindowVisible(window) &&
            GetDlgItem(window, IDC_HELP_TEXT))
            return window;
    }
    return nullptr;
}

}  // namespace

// A timer fires only when no other message waits.
ModalUser::ModalUser(std::function<void(HWND)> user)
    : m_user(std::move(user)), m_timer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer)) {
    t_user = this;
}

ModalUser::~ModalUser() {
    KillTimer(nullptr, m_timer);
    t_user = nullptr;
    EXPECT_NE(m_dialog, nullptr) << "no dialog was shown";
}

void CALLBACK ModalUser::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = FindPromptDialog();
    if (!t_user || !dialog)
        return;
    ModalUser& self = *t_user;
    if (self.m_dialog) {
        EndDialog(dialog, kLeftOpen);
        return;
    }
    // The user's actions may run message loops of their own.
    KillTimer(nullptr, self.m_timer);
    self.m_dialog = dialog;
    self.m_user(dialog);
    self.m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
}

LONG RunModal(IReportPromptInfoDlg& prompt, std::function<void(HWND)> user, HWND owner) {
    const ModalUser acting(std::move(user));
    LONG result = 0;
    EXPECT_EQ(prompt.DoModal(HandleToLong(owner), &result), S_OK);
    return result;
}

}  // namespace support
