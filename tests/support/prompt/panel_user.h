// Works the windows of a panel as its user does. Controls go by the ids of prompt/resources/resource.h.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "prompt/resources/resource.h"

class PanelUser {
public:
    // The panel is the only child of its container.
    explicit PanelUser(HWND container) : m_container(container) {}

    HWND Panel() const { return GetWindow(m_container, GW_CHILD); }
    HWND Item(int id) const { return GetDlgItem(Panel(), id); }

    std::wstring Text(int id) const;
    bool IsShown(int id) const;
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(Panel(), id) == BST_CHECKED; }

    // Of a combo box or the list.
    std::vector<std::wstring> Entries(int id) const;
    int Selection(int id) const;

    // These fail the test at a control that the user cannot reach.
    void Click(int id) const;
    void Enter(int id, std::wstring_view text) const;  // selects the text that is there, and types over it
    void Paste(int id, std::wstring_view text) const;  // likewise
    void Choose(int id, int index) const;              // in a combo box or the list
    void PickDate(int id, WORD year, WORD month, WORD day) const;
    void PickTime(int id, WORD hour, WORD minute, WORD second) const;
    // By the keys: a field of the picker one step up, and down again.
    void StepAndBack(int id) const;

private:
    HWND Reach(int id) const;
    HWND SelectAll(int id) const;

    HWND m_container;
};
