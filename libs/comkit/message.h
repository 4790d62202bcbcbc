// A window message, and what a handler makes of it.
#pragma once

#include <windows.h>

#include <optional>

namespace comkit {

struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;

    bool IsCommand(int controlId, int notification) const {
        return id == WM_COMMAND && LOWORD(wParam) == controlId && HIWORD(wParam) == notification;
    }
};

// The result of a message, or kUnhandled to let the message go on.
using Answer = std::optional<LRESULT>;
inline constexpr std::nullopt_t kUnhandled = std::nullopt;

}  // namespace comkit
