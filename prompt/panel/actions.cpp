// What the user does with the buttons, the check boxes, the lists and the pickers.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "comkit/keyboard.h"
#include "morlund/base/check.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/panel/samevalue.h"
#include "prompt/resources/resource.h"

using MorlundS301::SWCharString;

// The panel has just made the value, so it knows its kind without asking the host.
void CReportPromptInfoCtrl::OnAddDiscreteValue() {
    if (!m_bSupportsDiscrete)
        return;
    if (const ComPtr<SingleValue> value = CreateDiscreteInfo())
        AddSelectedValue(value.Get(), EntryText(value.Get()));
}

void CReportPromptInfoCtrl::OnAddRangeValue() {
    if (!m_bSupportsRange)
        return;
    if (const ComPtr<RangeValue> range = CreateRangeInfo())
        AddSelectedValue(range.Get(), EntryText(range.Get()));
}

// A duplicate is passed over in silence.
void CReportPromptInfoCtrl::AddSelectedValue(Value* value, const SWCharString& text) {
    EntryList list = SelectedValues();
    const auto isSame = [&](int index) { return IsSameValue(m_Type, value, list.ValueAt(index).Get()); };
    if (std::ranges::any_of(list.FindAll(text), isSame))
        return;

    if (const int index = list.Add(text, value); index != EntryList::kNone) {
        SelectListItem(index);
        Fire_CanValidate(true);
    }
}

void CReportPromptInfoCtrl::OnRemove() {
    const bool hadFocus = comkit::HoldsFocus(Window());
    EntryList list = SelectedValues();
    const int index = list.Selection();
    list.Remove(index);
    SelectListItem(std::min(index, list.Count() - 1));

    // The button is disabled along with the last entry, and would take the keyboard with it.
    if (hadFocus && !comkit::IsUsable(GetFocus()))
        SetFocusToValueControl();
    Fire_CanValidate(list.Count() > 0);
}

void CReportPromptInfoCtrl::SelectListItem(int index) {
    SelectedValues().Select(index);
    OnListSelChange();
}

void CReportPromptInfoCtrl::OnListSelChange() {
    EnableWindow(Item(IDC_REMOVE), SelectedValues().Selection() != EntryList::kNone);
}

// A picker tells only of what the user does in it, and also of a pick that leaves its moment as it was.
void CReportPromptInfoCtrl::OnNotify(const NMHDR& header) {
    if (header.code != DTN_DATETIMECHANGE)
        return;
    for (ValueField* field : m_fields) {
        if (header.hwndFrom == field->date.Window() || header.hwndFrom == field->time.Window())
            field->NotePicked();
    }
}

// An end that the user leaves open gives up its bound. Only the click does so: a host may mark an open end
// as included, and an untouched save gives that back, however often the panel is laid out again. An end that
// the user closes holds what its pickers show, not the text that the host gave the open end, often none.
void CReportPromptInfoCtrl::OnNoLimitClicked(const Bound& bound, const Bound& other) {
    if (IsChecked(bound.noLimitBox))
        SetChecked(bound.includeBox, false);
    else
        bound.field.NotePicked();
    UpdateLimitControls(bound, other);
}

// The user can leave only one end open. A range that arrives with both ends open can still be closed.
void CReportPromptInfoCtrl::UpdateLimitControls(const Bound& bound, const Bound& other) {
    const bool isOpen = IsChecked(bound.noLimitBox);
    EnableValueControl(bound.field.Control(GetValueControlKind()), !isOpen);
    comkit::EnableIfShown(Item(bound.includeBox), !isOpen);
    comkit::EnableIfShown(Item(other.noLimitBox), !isOpen || IsChecked(other.noLimitBox));
}

// A ticked NULL box is something to save, whatever the list holds.
void CReportPromptInfoCtrl::OnNullClicked() {
    ApplyNullCheckBox();
    if (m_bAllowMultipleValues)
        Fire_CanValidate((m_bNullable && IsChecked(IDC_SET_TO_NULL)) || SelectedValues().Count() > 0);
}

void CReportPromptInfoCtrl::ApplyNullCheckBox() {
    SetNullState(IsChecked(IDC_SET_TO_NULL));
}

void CReportPromptInfoCtrl::SetNullState(bool isNull) {
    for (const int button : {IDC_DISCRETE_SELECT, IDC_RANGE_SELECT, IDC_REMOVE})
        comkit::EnableIfShown(Item(button), !isNull);
    EnableDiscreteValueControl(!isNull);

    if (!isNull) {
        UpdateLowerLimitControls();
        UpdateUpperLimitControls();
        return;
    }
    EnableRangeFromControl(false);
    EnableRangeToControl(false);
    for (const int box : {m_lower.includeBox, m_lower.noLimitBox, m_upper.includeBox, m_upper.noLimitBox})
        EnableWindow(Item(box), false);
}

// The field shows the value itself, rather than the text of its entry.
void CReportPromptInfoCtrl::ShowComboSelection(ValueField& field) {
    const EntryList entries = field.Entries();
    const ComPtr<SingleValue> value = comkit::Query<SingleValue>(entries.ValueAt(entries.Selection()));
    if (!MORLUND_CHECK(value,
                       "There should always be data set in the combo box, but I can't seem to retrieve it."))
        return;

    SWCharString text;
    GetValueDisplayText(value.Get(), false, text);
    field.ShowText(ValueControlKind::Combo, text, value.Get());
}
