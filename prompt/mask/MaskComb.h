// The masked-input engine behind a drop-down combo box. Subclass the combo box, then call AttachEdit.
#pragma once

#include <windows.h>

#include "comkit/subclass.h"
#include "prompt/mask/MaskWindow.h"

class CMaskComb : public CMaskWindow {
public:
    bool AttachEdit() override;

    // Keeps the combo box from writing a list entry's text into the field, which then only SetText fills.
    void SetBlockSetText(bool block) { m_bBlockSetText = block; }
    void SetReadOnly(bool readOnly);

    // The list entry that the field stands for, or CB_ERR: the one that was selected at SetText, or by
    // CB_SETCURSEL since, until the user edits the text. CB_GETCURSEL is no substitute, because an open list
    // selects, without notice, whatever begins like the text or lies under the mouse.
    int ChosenEntry() const { return m_nChosenEntry; }

    void Choose(int entry) { ::SendMessageW(Window(), CB_SETCURSEL, entry, 0); }

    // The list that drops down. Null without a window.
    HWND ListWindow() const { return Window() ? m_list : nullptr; }

    void SetText(const SWCharString& value) override;
    bool LimitText(int limit) override;
    bool IsEditable() const override { return !IsReadOnly(); }
    using CMaskBase::Copy;

private:
    // Passes the messages of the edit child to the combo box's object.
    class CMaskCombEdit : public comkit::SubclassedWindow {
    public:
        explicit CMaskCombEdit(CMaskComb& combo) : m_combo(combo) {}

    private:
        comkit::Answer ProcessWindowMessage(const comkit::Message& message) override {
            return m_combo.ProcessEditMessage(message);
        }

        CMaskComb& m_combo;
    };

    HWND EditWindow() const override { return m_editChild.Window(); }
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override;
    comkit::Answer ProcessEditMessage(const comkit::Message& message);
    bool ReportsUsersEdit(const comkit::Message& message) const;
    void NoteChosenEntry();
    void ClearListSelection();

    bool m_bBlockSetText = false;
    bool m_bNotSettingText = true;
    int m_nChosenEntry = CB_ERR;
    HWND m_list = nullptr;
    CMaskCombEdit m_editChild{*this};
};
