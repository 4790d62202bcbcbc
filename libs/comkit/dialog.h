// A COM object whose window is made from a dialog template of the module.
#pragma once

#include "comkit/message.h"
#include "comkit/object.h"

namespace comkit {

// The object stays alive while it handles a message, and destroys its window when it ends.
class DialogObject : public ComObject {
public:
    // Null while there is no window.
    HWND Window() const { return m_window; }
    HWND Item(int id) const { return m_window ? GetDlgItem(m_window, id) : nullptr; }

protected:
    explicit DialogObject(int templateId) : m_templateId(templateId) {}

    // Makes the window, whose WM_INITDIALOG carries `initParameter`. Null if that fails or if there is one.
    HWND CreateModeless(HWND parent, LPARAM initParameter);
    void DestroyDialog();

    // The result given to EndModal, or what Windows answers when it cannot show the dialog.
    INT_PTR RunModal(HWND owner);
    void EndModal(INT_PTR result) { EndDialog(m_window, result); }

    // Sees the messages from WM_INITDIALOG on. An unhandled one, or one that throws, goes to the dialog
    // manager.
    virtual Answer ProcessWindowMessage(const Message&) { return kUnhandled; }

    void FinalRelease() override { DestroyDialog(); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(const Message& message);

    const int m_templateId;
    HWND m_window = nullptr;
};

// The pixel size of the window that a DIALOGEX template with the style WS_CHILD makes.
SIZE ChildTemplateSize(int templateId);

}  // namespace comkit
