// The list of a masked combo box, and which of its entries the field stands for: the one that was selected
// when the field was set, or by CB_SETCURSEL since, until the user edits the text. CB_GETCURSEL is no
// substitute, because an open list selects, without notice, whatever begins like the text or lies under the
// mouse.
#pragma once

#include <windows.h>

#include "comkit/subclass.h"

class ListChoice {
public:
    explicit ListChoice(const comkit::SubclassedWindow& combo) : m_combo(combo) {}

    // Finds the list of the subclassed combo box.
    void Attach();

    // The list that drops down. Null without a window.
    HWND Window() const { return m_combo.Window() ? m_window : nullptr; }

    // The entry that the field stands for, or CB_ERR.
    int Chosen() const { return m_chosen; }

    // Selects the entry, or none for CB_ERR. The combo box then notes the choice.
    void Choose(int entry) { ::SendMessageW(m_combo.Window(), CB_SETCURSEL, entry, 0); }

    // The combo box calls NoteSelection when an entry is selected or the field is set, and GiveUp when the
    // user edits the field.
    void NoteSelection();
    void GiveUp();

private:
    const comkit::SubclassedWindow& m_combo;
    HWND m_window = nullptr;
    int m_chosen = CB_ERR;
};
