// Where windows are, and moving them. All in pixels.
#pragma once

#include <windows.h>

#include <optional>

namespace comkit {

constexpr SIZE SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Multiplies and divides each axis, rounding to the nearest.
SIZE Scale(SIZE size, SIZE numerator, SIZE denominator);

// In screen coordinates. Nothing for a window that does not exist.
std::optional<RECT> WindowRect(HWND window);

// In the client coordinates of the parent. Nothing for a window that does not exist.
std::optional<RECT> ChildRect(HWND child);

// Both keep the z-order, and tell whether they succeeded.
bool MoveChildBy(HWND child, int dx, int dy);
bool ResizeWindow(HWND window, SIZE size, UINT moreFlags = 0);

}  // namespace comkit
