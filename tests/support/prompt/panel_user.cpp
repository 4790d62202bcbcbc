#include "support/prompt/panel_user.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "comkit/keyboard.h"
#include "support/user_input.h"

namespace {

bool IsCombo(int id) {
    return id == IDC_DISCRETE_COMBO || id == IDC_RANGE_FROM_COMBO || id == IDC_RANGE_TO_COMBO;
}

// A picker changes only the part that it shows, and tells its parent, even of a moment that it showed.
void Pick(HWND picker, auto change) {
    NMDATETIMECHANGE picked = {
        {picker, static_cast<UINT_PTR>(GetDlgCtrlID(picker)), DTN_DATETIMECHANGE}, GDT_VALID, {}};
    DateTime_GetSystemtime(picker, &picked.st);
    change(picked.st);
    DateTime_SetSystemtime(picker, GDT_VALID, &picked.st);
    SendMessageW(GetParent(picker), WM_NOTIFY, picked.nmhdr.idFrom, reinterpret_cast<LPARAM>(&picked));
}

}  // namespace

std::wstring PanelUser::Text(int id) const {
    return WindowText(Item(id));
}

bool PanelUser::IsShown(int id) const {
    return comkit::IsShown(Item(id));
}

std::vector<std::wstring> PanelUser::Entries(int id) const {
    const bool combo = IsCombo(id);
    std::vector<std::wstring> entries(SendMessageW(Item(id), combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (size_t index = 0; index < entries.size(); ++index) {
        entries[index].resize(SendMessageW(Item(id), combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0));
        SendMessageW(Item(id), combo ? CB_GETLBTEXT : LB_GETTEXT, index,
                     reinterpret_cast<LPARAM>(entries[index].data()));
    }
    return entries;
}

int PanelUser::Selection(int id) const {
    return SendMessageW(Item(id), IsCombo(id) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
}

HWND PanelUser::Reach(int id) const {
    EXPECT_TRUE(IsShown(id) && IsEnabled(id)) << "control " << id << " is out of the user's reach";
    SetFocus(Item(id));
    return Item(id);
}

HWND PanelUser::SelectAll(int id) const {
    const HWND edit = IsCombo(id) ? EditOfCombo(Reach(id)) : Reach(id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return edit;
}

void PanelUser::Click(int id) const {
    SendMessageW(Reach(id), BM_CLICK, 0, 0);
}

void PanelUser::Enter(int id, std::wstring_view text) const {
    const HWND edit = SelectAll(id);
    PressKey(edit, VK_DELETE);
    TypeText(edit, text);
}

void PanelUser::Paste(int id, std::wstring_view text) const {
    SetClipboardText(text);
    PressKey(SelectAll(id), 'V', {VK_CONTROL});
}

// By the arrow keys, so that the control sends its own notifications.
void PanelUser::Choose(int id, int index) const {
    const HWND target = IsCombo(id) ? EditOfCombo(Reach(id)) : Reach(id);
    for (size_t steps = Entries(id).size(); steps > 0 && Selection(id) != index; --steps)
        PressKey(target, Selection(id) < index ? VK_DOWN : VK_UP);
    EXPECT_EQ(Selection(id), index);
}

void PanelUser::PickDate(int id, WORD year, WORD month, WORD day) const {
    Pick(Reach(id), [&](SYSTEMTIME& time) { time.wYear = year, time.wMonth = month, time.wDay = day; });
}

void PanelUser::PickTime(int id, WORD hour, WORD minute, WORD second) const {
    Pick(Reach(id),
         [&](SYSTEMTIME& time) { time.wHour = hour, time.wMinute = minute, time.wSecond = second; });
}

void PanelUser::StepAndBack(int id) const {
    const HWND picker = Reach(id);
    for (const int key : {VK_RIGHT, VK_UP, VK_DOWN})
        PressKey(picker, key);
}
