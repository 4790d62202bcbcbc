// The masked-input engine behind a drop-down combo box. Subclass the combo box, then call AttachEdit.
#pragma once

#include <windows.h>

#include "comkit/subclass.h"
#include "prompt/mask/MaskWindow.h"
#include "prompt/mask/listchoice.h"

class CMaskComb : public CMaskWindow {
public:
    bool AttachEdit() override;

    // Keeps the combo box from writing a list entry's text into the field, which then only SetText fills.
    void SetBlockSetText(bool block) { m_bBlockSetText = block; }
    void SetReadOnly(bool readOnly);

    // The list that drops down, and the entry that the field stands for.
    ListChoice& List() { return m_list; }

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

    bool m_bBlockSetText = false;
    bool m_bNotSettingText = true;
    ListChoice m_list{*this};
    CMaskCombEdit m_editChild{*this};
};
