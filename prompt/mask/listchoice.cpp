#include "prompt/mask/listchoice.h"

void ListChoice::Attach() {
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    m_window = GetComboBoxInfo(m_combo.Window(), &parts) ? parts.hwndList : nullptr;
}

void ListChoice::NoteSelection() {
    m_chosen = m_combo.Window() ? ::SendMessageW(m_combo.Window(), CB_GETCURSEL, 0, 0) : CB_ERR;
}

// CB_SETCURSEL would empty the field too.
void ListChoice::GiveUp() {
    ::SendMessageW(Window(), LB_SETCURSEL, LB_ERR, 0);
    NoteSelection();
}
