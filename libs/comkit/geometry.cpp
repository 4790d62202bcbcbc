/*
 * Reads window rectangles, and moves or resizes windows without activating them.
 */
#include "comkit/geometry.h"

namespace comkit {

SIZE Scale(SIZE size, SIZE numerator, SIZE denominator) {
    // MulDiv keeps a 64-bit product, so only a result that is itself too large overflows; it then
    // gives -1, as for a zero denominator.
    return {MulDiv(size.cx, numerator.cx, denominator.cx), MulDiv(size.cy, numerator.cy, denominator.cy)};
}

std::optional<RECT> WindowRect(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return std::nullopt;
    return rect;
}

std::optional<RECT> ChildRect(HWND child) {
    std::optional<RECT> rect = WindowRect(child);
    // Mapping both corners in one call keeps left below right when the parent is mirrored.
    if (rect)
        MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&*rect), 2);
    return rect;
}

bool MoveChildBy(HWND child, int dx, int dy) {
    const std::optional<RECT> rect = ChildRect(child);
    return rect && SetWindowPos(child, nullptr, rect->left + dx, rect->top + dy, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ResizeWindow(HWND window, SIZE size, UINT moreFlags) {
    return SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | moreFlags);
}

}  // namespace comkit
