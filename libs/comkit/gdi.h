// Owners for fonts, brushes and device contexts, and the measures that need a device context.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace comkit {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// The device context of a window's client area, or of the screen for no window.
class WindowDC {
public:
    // A font stays selected for the life of the object.
    explicit WindowDC(HWND window, HFONT font = nullptr);
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC();

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_previousFont;
};

// Keeps a window, if there is one, from drawing itself during a run of changes, and has it drawn afterwards.
class PausedDrawing {
public:
    explicit PausedDrawing(HWND window);
    PausedDrawing(const PausedDrawing&) = delete;
    PausedDrawing& operator=(const PausedDrawing&) = delete;
    ~PausedDrawing();

private:
    HWND m_window;
};

// Null for a control that uses the system font.
HFONT FontOf(HWND control);

// The room that a text takes in a static control of `width` pixels, drawn as the control draws it: in its
// font, and with its style's way of wrapping lines, expanding tabs and taking an '&'. A longer word widens
// it.
SIZE MeasureLabelText(HWND label, const wchar_t* text, int width);

// HIMETRIC units are hundredths of a millimetre on the screen.
SIZE PixelsToHimetric(SIZE pixels);
SIZE HimetricToPixels(SIZE himetric);

}  // namespace comkit
