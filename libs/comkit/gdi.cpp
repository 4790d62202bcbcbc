/*
 * Holds device contexts and pauses drawing for a scope, measures label text, and converts between
 * pixels and HIMETRIC. Measuring borrows the label's own context and font through WindowDC and
 * derives the DrawTextW flags from the label's style. The conversions use the resolution of the
 * screen, read again at each call.
 */
#include "comkit/gdi.h"

#include "comkit/geometry.h"

namespace comkit {
namespace {

constexpr SIZE kHimetricPerInch{2540, 2540};

// The flags with which a static control draws its text. A text measured with others can need more lines
// than it is given: tabs that are not expanded take little room.
UINT LabelTextFormat(HWND label) {
    const LONG style = GetWindowLongW(label, GWL_STYLE);
    UINT format;
    // The type is one number within the mask and not a set of flags, so it is compared as a whole.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_EXPANDTABS;
        break;
    default:
        format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // A simple label takes SS_NOPREFIX from above but none of the styles below.
    if ((style & SS_TYPEMASK) == SS_SIMPLE)
        return format;
    if (style & SS_CENTERIMAGE)
        format |= DT_SINGLELINE | DT_VCENTER;
    if (style & SS_EDITCONTROL)
        format |= DT_EDITCONTROL;
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
        return format | DT_SINGLELINE | DT_END_ELLIPSIS;
    case SS_PATHELLIPSIS:
        return format | DT_SINGLELINE | DT_PATH_ELLIPSIS;
    case SS_WORDELLIPSIS:
        return format | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    default:
        return format;
    }
}

SIZE PixelsPerInch() {
    const WindowDC screen(nullptr);
    return {GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

}  // namespace

// Selecting the font needs the context, so the class must declare m_dc before m_previousFont:
// members are initialized in that order.
WindowDC::WindowDC(HWND window, HFONT font)
    : m_window(window), m_dc(GetDC(window)), m_previousFont(font ? SelectObject(m_dc, font) : nullptr) {}

WindowDC::~WindowDC() {
    // A font cannot be deleted properly while it is selected, so it leaves the context before the
    // owner may delete it.
    if (m_previousFont)
        SelectObject(m_dc, m_previousFont);
    ReleaseDC(m_window, m_dc);
}

PausedDrawing::PausedDrawing(HWND window) : m_window(window) {
    if (m_window)
        SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
}

PausedDrawing::~PausedDrawing() {
    // The window may have been destroyed during the pause. This also covers a null window.
    if (!IsWindow(m_window))
        return;
    SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again does not repaint what changed meanwhile, so the whole window is
    // invalidated, with its frame and children.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

SIZE MeasureLabelText(HWND label, const wchar_t* text, int width) {
    RECT room{0, 0, width, 0};
    // DT_CALCRECT draws nothing and adjusts the rectangle: at a width of 200, three lines of 16
    // pixels set the bottom to 48.
    DrawTextW(WindowDC(label, FontOf(label)).Get(), text, -1, &room, DT_CALCRECT | LabelTextFormat(label));
    return SizeOf(room);
}

SIZE PixelsToHimetric(SIZE pixels) {
    // At 96 pixels per inch, 48 pixels become 48 * 2540 / 96 = 1270 units.
    return Scale(pixels, kHimetricPerInch, PixelsPerInch());
}

SIZE HimetricToPixels(SIZE himetric) {
    return Scale(himetric, PixelsPerInch(), kHimetricPerInch);
}

}  // namespace comkit
