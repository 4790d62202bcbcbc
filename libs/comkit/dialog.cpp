/*
 * Runs dialog windows for C++ objects and measures dialog templates. Both ways of showing a dialog
 * pass a Creation on the caller's stack through the dialog manager to Procedure, which ties window
 * and object together at WM_INITDIALOG. Later messages find the object in DWLP_USER and go to
 * Dispatch, until WM_NCDESTROY undoes the tie. An exception from WM_INITDIALOG cannot cross the
 * window manager, so it waits in m_failedStart until the call that made the window has returned.
 */
#include "comkit/dialog.h"

#include <algorithm>
#include <map>
#include <string>

#include "comkit/geometry.h"
#include "comkit/heldlock.h"
#include "comkit/module.h"

namespace comkit {
namespace {

constexpr INT_PTR kCannotShow = -1;

// How the object reaches the dialog procedure.
struct Creation {
    DialogObject* object;
    LPARAM initParameter;
};

// The start of a DIALOGEX resource.
struct TemplateHead {
    // Laid out as in the resource, so that itemCount falls at offset 16 (2 + 2 + 4 + 4 + 4).
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD extendedStyle;
    DWORD style;
    WORD itemCount;
};

// The few messages whose result a dialog procedure returns as it is.
bool IsAnsweredDirectly(UINT id) {
    return (id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC) || id == WM_INITDIALOG ||
           id == WM_COMPAREITEM || id == WM_CHARTOITEM || id == WM_VKEYTOITEM || id == WM_QUERYDRAGICON;
}

}  // namespace

HWND DialogObject::CreateModeless(HWND parent, LPARAM initParameter) {
    if (m_window)
        return nullptr;
    // WM_INITDIALOG arrives before the create call returns, so a local is enough.
    const Creation creation{this, initParameter};
    CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(m_templateId), parent, Procedure,
                       reinterpret_cast<LPARAM>(&creation));
    // EndDialog, called by Dispatch after the exception, does not destroy a modeless dialog. This
    // must come before the rethrow, which leaves the function.
    if (m_failedStart)
        DestroyDialog();
    ThrowFailedStart();
    return m_window;
}

// A window that was not set up would pass for one that was.
void DialogObject::ThrowFailedStart() {
    if (m_failedStart)
        std::rethrow_exception(std::exchange(m_failedStart, nullptr));
}

HWND DialogObject::Item(int id) const {
    if (!m_window)
        return nullptr;
    const auto known = std::ranges::find(m_items, id, &std::pair<int, HWND>::first);
    if (known != m_items.end())
        return known->second;
    const HWND item = GetDlgItem(m_window, id);
    // A miss is not remembered, so a child made later with that id is still found.
    if (item)
        m_items.emplace_back(id, item);
    return item;
}

void DialogObject::DestroyDialog() {
    // DestroyWindow sends WM_NCDESTROY before it returns, and Dispatch then clears m_window, so a
    // second call does nothing.
    if (m_window)
        DestroyWindow(m_window);
}

INT_PTR DialogObject::RunModal(HWND owner) {
    if (m_window)
        return kCannotShow;
    const Creation creation{this, 0};
    const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(m_templateId), owner, Procedure,
                                           reinterpret_cast<LPARAM>(&creation));
    ThrowFailedStart();
    return result;
}

INT_PTR CALLBACK DialogObject::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    auto* object = reinterpret_cast<DialogObject*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no object yet and get
    // FALSE.
    if (id == WM_INITDIALOG && !object) {
        const auto& creation = *reinterpret_cast<const Creation*>(lParam);
        object = creation.object;
        object->m_window = window;
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(object));
        lParam = creation.initParameter;
    }
    return object ? object->Dispatch({window, id, wParam, lParam}) : FALSE;
}

INT_PTR DialogObject::Dispatch(const Message& message) {
    const ComPtr<IUnknown> self = Identity();
    if (message.id == WM_NCDESTROY) {
        SetWindowLongPtrW(std::exchange(m_window, nullptr), DWLP_USER, 0);
        m_items.clear();
        return FALSE;
    }

    if (message.id == WM_INITDIALOG) {
        try {
            return ProcessWindowMessage(message).value_or(FALSE);
        } catch (...) {
            m_failedStart = std::current_exception();
            EndDialog(message.window, kCannotShow);
            return FALSE;
        }
    }

    // An empty answer means unhandled, while 0 is a real answer: it is stored in DWLP_MSGRESULT
    // and the procedure returns TRUE.
    const Answer answer = GuardedOr(Answer(), [&] { return ProcessWindowMessage(message); });
    if (!answer || IsAnsweredDirectly(message.id))
        return answer.value_or(FALSE);
    // The handler may have destroyed the window and so cleared m_window, hence the handle from the
    // message.
    SetWindowLongPtrW(message.window, DWLP_MSGRESULT, *answer);
    return TRUE;
}

// Only the dialog manager knows how it sizes a font, so it is given the template without its controls. It
// sizes a template alike every time, so it is asked once for each template in each language.
SIZE ChildTemplateSize(int templateId) {
    const std::string_view resource = ResourceBytes(RT_DIALOG, templateId);
    if (resource.size() < sizeof(TemplateHead))
        return {};

    static SRWLOCK lock = SRWLOCK_INIT;
    // The key is the address of the resource bytes, which differs between templates and between
    // languages.
    static std::map<const char*, SIZE> known;
    if (const HeldLock reading(lock, false); known.contains(resource.data()))
        return known.at(resource.data());

    std::string bytes(resource);
    reinterpret_cast<TemplateHead*>(bytes.data())->itemCount = 0;
    const HWND window = CreateDialogIndirectW(
        ModuleInstance(), reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), HWND_MESSAGE, nullptr);
    // If the window could not be made there is no rectangle, and the empty size is not remembered,
    // so the next call tries again.
    const std::optional<RECT> rect = WindowRect(window);
    DestroyWindow(window);
    if (!rect)
        return {};

    // The lock is not held while the window is made. Two threads may measure the same template,
    // and the first entry stays.
    const HeldLock writing(lock, true);
    return known.try_emplace(resource.data(), SizeOf(*rect)).first->second;
}

}  // namespace comkit
