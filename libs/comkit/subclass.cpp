#include "comkit/subclass.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "comkit/guarded.h"
#include "comkit/heldlock.h"

namespace comkit {
namespace {

// Where the messages of a window go since our procedure took the place of its own. A window property could
// hold this, but under Wine reading one asks the window server, and every message would pay for that.
struct Link {
    WNDPROC previous;
    SubclassedWindow* object;  // null once the object has let go while a later procedure still calls ours
};

// The links of every window that our procedure serves, on any thread.
class Links {
public:
    std::optional<Link> Find(HWND window) {
        const HeldLock reading(m_lock, false);
        const auto found = m_links.find(window);
        return found == m_links.end() ? std::nullopt : std::optional(found->second);
    }

    // A window has one object at a time.
    bool Attach(HWND window, SubclassedWindow& object, WNDPROC procedure) {
        const HeldLock writing(m_lock, true);
        if (const auto found = m_links.find(window); found != m_links.end()) {
            if (found->second.object)
                return false;
            found->second.object = &object;
            return true;
        }
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
        if (previous)
            m_links.emplace(window, Link{previous, &object});
        return previous;
    }

    // Gives the window its own procedure back. While a later procedure still calls ours, ours stays and
    // passes every message on, until the window ends.
    void Detach(HWND window, WNDPROC procedure, bool ending) {
        const HeldLock writing(m_lock, true);
        const auto found = m_links.find(window);
        if (found == m_links.end())
            return;
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(procedure))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
        else if (!ending && IsWindow(window))
            return void(found->second.object = nullptr);
        m_links.erase(found);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, Link> m_links;
};

Links& AllLinks() {
    static Links links;
    return links;
}

// A message that our procedure has handed to an object, innermost first on each thread. The object may let go
// of its window while it handles one, and the window's own procedure still takes the message.
struct Handling {
    HWND window;
    WNDPROC previous;
    const Handling* outer;
};

thread_local const Handling* t_handling = nullptr;

// Stands for the message for as long as the object handles it.
class HandedOver {
public:
    HandedOver(HWND window, WNDPROC previous) : m_handling{window, previous, t_handling} {
        t_handling = &m_handling;
    }
    HandedOver(const HandedOver&) = delete;
    HandedOver& operator=(const HandedOver&) = delete;
    ~HandedOver() { t_handling = m_handling.outer; }

private:
    const Handling m_handling;
};

LRESULT PassOn(WNDPROC procedure, const Message& message) {
    return CallWindowProcW(procedure, message.window, message.id, message.wParam, message.lParam);
}

}  // namespace

SubclassedWindow::~SubclassedWindow() {
    Unsubclass();
}

bool SubclassedWindow::SubclassWindow(HWND window) {
    Unsubclass();
    if (!IsWindow(window) || !AllLinks().Attach(window, *this, Procedure))
        return false;
    m_window = window;
    return true;
}

void SubclassedWindow::Unsubclass() {
    if (const HWND window = std::exchange(m_window, nullptr))
        AllLinks().Detach(window, Procedure, false);
}

LRESULT SubclassedWindow::DefaultProcessing(const Message& message) {
    for (const Handling* handling = t_handling; handling; handling = handling->outer) {
        if (handling->window == message.window)
            return PassOn(handling->previous, message);
    }
    return DefWindowProcW(message.window, message.id, message.wParam, message.lParam);
}

LRESULT CALLBACK SubclassedWindow::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    const Message message{window, id, wParam, lParam};
    const std::optional<Link> link = AllLinks().Find(window);
    if (!link)
        return DefWindowProcW(window, id, wParam, lParam);
    if (id == WM_NCDESTROY) {
        if (link->object)
            link->object->m_window = nullptr;
        AllLinks().Detach(window, Procedure, true);
        return PassOn(link->previous, message);
    }
    if (!link->object)
        return PassOn(link->previous, message);
    const HandedOver handling(window, link->previous);
    const Answer answer = GuardedOr(Answer(0), [&] { return link->object->ProcessWindowMessage(message); });
    return answer ? *answer : PassOn(link->previous, message);
}

}  // namespace comkit
