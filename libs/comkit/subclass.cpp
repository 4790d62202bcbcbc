#include "comkit/subclass.h"

#include <commctrl.h>

#include <utility>

#include "comkit/guarded.h"

namespace comkit {

SubclassedWindow::~SubclassedWindow() {
    Unsubclass();
}

bool SubclassedWindow::SubclassWindow(HWND window) {
    Unsubclass();
    if (!IsWindow(window) || !SetWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this), 0))
        return false;
    m_window = window;
    return true;
}

void SubclassedWindow::Unsubclass() {
    if (const HWND window = std::exchange(m_window, nullptr))
        RemoveWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this));
}

LRESULT SubclassedWindow::DefaultProcessing(const Message& message) {
    return DefSubclassProc(message.window, message.id, message.wParam, message.lParam);
}

LRESULT CALLBACK SubclassedWindow::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR self, DWORD_PTR) {
    auto& object = *reinterpret_cast<SubclassedWindow*>(self);
    const Message message{window, id, wParam, lParam};
    if (id == WM_NCDESTROY) {
        object.Unsubclass();
        return DefaultProcessing(message);
    }
    const Answer answer = GuardedOr(Answer(0), [&] { return object.ProcessWindowMessage(message); });
    return answer ? *answer : DefaultProcessing(message);
}

}  // namespace comkit
