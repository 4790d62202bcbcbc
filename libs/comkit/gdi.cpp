#include "comkit/gdi.h"

#include "comkit/geometry.h"

namespace comkit {
namespace {

constexpr SIZE kHimetricPerInch{2540, 2540};

SIZE PixelsPerInch() {
    const WindowDC screen(nullptr);
    return {GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

}  // namespace

WindowDC::WindowDC(HWND window, HFONT font)
    : m_window(window), m_dc(GetDC(window)), m_previousFont(font ? SelectObject(m_dc, font) : nullptr) {}

WindowDC::~WindowDC() {
    if (m_previousFont)
        SelectObject(m_dc, m_previousFont);
    ReleaseDC(m_window, m_dc);
}

PausedDrawing::PausedDrawing(HWND window) : m_window(window) {
    if (m_window)
        SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
}

PausedDrawing::~PausedDrawing() {
    if (!IsWindow(m_window))
        return;
    SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

SIZE MeasureWrappedText(HWND control, const wchar_t* text, int width) {
    RECT room{0, 0, width, 0};
    DrawTextW(WindowDC(control, FontOf(control)).Get(), text, -1, &room,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return SizeOf(room);
}

SIZE PixelsToHimetric(SIZE pixels) {
    return Scale(pixels, kHimetricPerInch, PixelsPerInch());
}

SIZE HimetricToPixels(SIZE himetric) {
    return Scale(himetric, PixelsPerInch(), kHimetricPerInch);
}

}  // namespace comkit
