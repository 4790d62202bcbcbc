// Acts as the user of the modal prompt dialog.
#pragma once

#include <functional>

#include "prompt/interfaces/kestrin.h"

namespace support {

// Runs `user` once the dialog is shown and idle. A dialog that it leaves open is ended with kLeftOpen.
class ModalUser {
public:
    static constexpr LONG kLeftOpen = 100;

    explicit ModalUser(std::function<void(HWND dialog)> user);
    ModalUser(const ModalUser&) = delete;
    ModalUser& operator=(const ModalUser&) = delete;
    ~ModalUser();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    std::function<void(HWND)> m_user;
    HWND m_dialog = nullptr;
    UINT_PTR m_timer;
};

// The result of DoModal.
LONG RunModal(IReportPromptInfoDlg& prompt, std::function<void(HWND dialog)> user, HWND owner = nullptr);

}  // namespace support
