// A COM object whose window is made from a dialog template of the module.
#pragma once

#include <exception>
#include <utility>
#include <vector>

#include "comkit/message.h"
#include "comkit/object.h"

namespace comkit {

// The object stays alive while it handles a message, and destroys its window when it ends.
class DialogObject : public ComObject {
public:
    // Null while there is no window.
    HWND Window() const { return m_window; }
    // Null also if the window has no child with that id.
    HWND Item(int id) const;

protected:
    explicit DialogObject(int templateId) : m_templateId(templateId) {}

    // Makes the window, whose WM_INITDIALOG carries `initParameter`. Null if that fails or if there is one.
    // What WM_INITDIALOG throws is thrown here, once the window that it left half made is gone.
    HWND CreateModeless(HWND parent, LPARAM initParameter);
    void DestroyDialog();

    // The result given to EndModal, or what Windows answers when it cannot show the dialog. What
    // WM_INITDIALOG throws ends the dialog before it is shown, and is thrown here.
    INT_PTR RunModal(HWND owner);
    void EndModal(INT_PTR result) { EndDialog(m_window, result); }

    // Sees the messages from WM_INITDIALOG on. An unhandled one, or one that throws after WM_INITDIALOG, goes
    // to the dialog manager.
    virtual Answer ProcessWindowMessage(const Message&) { return kUnhandled; }

    void FinalRelease() override { DestroyDialog(); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(const Message& message);

    void ThrowFailedStart();

    const int m_templateId;
    HWND m_window = nullptr;
    std::exception_ptr m_failedStart;
    // The dialog manager searches all the children for an id at every call, and they stay as long as the
    // window does.
    mutable std::vector<std::pair<int, HWND>> m_items;
};

// The pixel size of the window that a DIALOGEX template with the style WS_CHILD makes.
SIZE ChildTemplateSize(int templateId);

}  // namespace comkit
