// An object that sees the messages of an existing window before the window does.
#pragma once

#include "comkit/message.h"

namespace comkit {

// Neither creates nor destroys its window, and lets go of it when either of the two ends.
class SubclassedWindow {
public:
    SubclassedWindow() = default;
    SubclassedWindow(const SubclassedWindow&) = delete;
    SubclassedWindow& operator=(const SubclassedWindow&) = delete;
    virtual ~SubclassedWindow();

    // Lets go of an earlier window. Fails for a window that another object holds.
    bool SubclassWindow(HWND window);

    // Null while the object has no window.
    HWND Window() const { return m_window; }

protected:
    // An unhandled message goes to the window's own procedure; one that throws is dropped.
    virtual Answer ProcessWindowMessage(const Message&) { return kUnhandled; }

    // Lets the window's own procedure run first. Only for use within ProcessWindowMessage.
    static LRESULT DefaultProcessing(const Message& message);

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    void Unsubclass();

    HWND m_window = nullptr;
};

}  // namespace comkit
