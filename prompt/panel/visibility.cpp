// Which controls are in use: the sections that the parameter allows, each with one kind of value control.

#include "comkit/geometry.h"
#include "comkit/keyboard.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/panel/sections.h"
#include "prompt/values/valuetype.h"

namespace {

// EM_LIMITTEXT and CB_LIMITTEXT bound only what the user types or pastes. Text that the program
// sets may be longer.
constexpr int kMaxTypedText = 65535;

// SW_SHOWNA makes a control visible without activating it. Showing also enables, so a control that
// is to be visible but disabled must be disabled after this call, not before.
void ShowAndEnableWindow(HWND control, bool show) {
    ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
    comkit::SetEnabled(control, show);
}

void LimitEditText(HWND edit) {
    SendMessageW(edit, EM_LIMITTEXT, kMaxTypedText, 0);
}

}  // namespace

// The steps go from the general to the particular: whole sections first, then the exceptions to
// them, then the kind of value control. The Init methods hide the kinds that are not in use and
// show nothing themselves, so the controls of the chosen kind must be visible by then.
void CReportPromptInfoCtrl::UpdateControlVisibility() {
    const auto show = [this](std::span<const int> ids, bool shown) {
        for (const int id : ids)
            ShowAndEnableWindow(Item(id), shown);
    };
    show(kDiscreteSection, m_bSupportsDiscrete);
    show(kRangeSection, m_bSupportsRange);
    show(kListSection, m_bAllowMultipleValues);
    // Has to come after the sections, so that these two end up hidden whatever the steps above did
    // with them.
    if (!m_bAllowMultipleValues)
        show({{IDC_DISCRETE_SELECT, IDC_RANGE_SELECT}}, false);
    ShowAndEnableWindow(Item(IDC_SET_TO_NULL), m_bNullable);
    ShowAndEnableWindow(Item(IDC_PICK_FROM_DEFAULTS), ShowPickFromDefaults());

    UpdateLowerLimitControls();
    UpdateUpperLimitControls();
    ApplyNullCheckBox();

    switch (GetValueControlKind()) {
    case ValueControlKind::Edit:
        InitDlgWithEdit();
        break;
    case ValueControlKind::Combo:
        InitDlgWithCombo();
        break;
    case ValueControlKind::Time:
        InitDlgWithTime();
        break;
    case ValueControlKind::Date:
        InitDlgWithDate();
        break;
    case ValueControlKind::DateTime:
        InitDlgWithDateTime();
        break;
    case ValueControlKind::None:
        // Controls of every kind lie on top of one another, and none of them could show a value of this type.
        HideEditBoxes();
        HideComboBoxes();
        HideDateTimePickers();
        break;
    }
    // Comes last, because the choice of the target depends on which controls are shown and enabled
    // by now.
    SetFocusToValueControl();
}

// Worked out afresh on each call and stored nowhere, so a click on the check box changes the
// answer at once. The controls on the screen match it again only after UpdateControlVisibility has
// run.
ValueControlKind CReportPromptInfoCtrl::GetValueControlKind() const {
    return ChooseValueControlKind(m_Type, HasPickListOrDefaults(), IsChecked(IDC_PICK_FROM_DEFAULTS));
}

bool CReportPromptInfoCtrl::ShowPickFromDefaults() const {
    return IsCalendarType(m_Type) && HasPickListOrDefaults();
}

// Finds the field by its window handle. A window that is no field's date picker gives null.
HWND CReportPromptInfoCtrl::GetPartnerTimePicker(HWND datePicker) const {
    for (const ValueField* field : m_fields) {
        if (field->date.Window() == datePicker)
            return field->time.Window();
    }
    return nullptr;
}

// For DateTime a field's control is its date picker alone, so the time picker next to it has to be
// switched along with it.
void CReportPromptInfoCtrl::EnableValueControl(HWND control, bool enable) {
    comkit::EnableIfShown(control, enable);
    if (GetValueControlKind() == ValueControlKind::DateTime)
        comkit::EnableIfShown(GetPartnerTimePicker(control), enable);
}

// While the value control is disabled, the keys go to the first control that is not.
void CReportPromptInfoCtrl::SetFocusToValueControl() {
    const ValueControlKind kind = GetValueControlKind();
    // Without a single value the focus goes to the lower end of the range.
    const ValueField& field = m_bSupportsDiscrete ? m_discrete : m_rangeFrom;
    const HWND control = field.Control(kind);
    if (!control)
        return;
    if (const HWND target =
            comkit::IsUsable(control) ? control : comkit::AdjacentTabStop(Window(), nullptr, false))
        SetFocus(target);

    // As after the Tab key, typing replaces the text, and starts at a mask's first input position.
    if (IsMaskedKind(kind) && comkit::HoldsFocus(control))
        field.Engine(kind).SetSel(0, -1, true);
}

// Every field gets the limit, also those of a section that is hidden at the moment.
void CReportPromptInfoCtrl::InitDlgWithEdit() {
    HideComboBoxes();
    HideDateTimePickers();
    for (const ValueField* field : m_fields)
        LimitEditText(field->edit.Window());
}

void CReportPromptInfoCtrl::InitDlgWithCombo() {
    HideEditBoxes();
    HideDateTimePickers();
    for (const ValueField* field : m_fields)
        InitComboBox(field->combo);
}

// The edit boxes are already hidden when FieldWidth measures one of them. That works because a
// hidden window keeps its rectangle.
void CReportPromptInfoCtrl::InitDlgWithTime() {
    HideEditBoxes();
    HideComboBoxes();
    HideDatePickers();
    SetDateTimePickerWidth(FieldWidth());
}

void CReportPromptInfoCtrl::InitDlgWithDate() {
    HideEditBoxes();
    HideComboBoxes();
    HideTimePickers();
    SetDateTimePickerWidth(FieldWidth());
}

void CReportPromptInfoCtrl::InitDlgWithDateTime() {
    HideEditBoxes();
    HideComboBoxes();
    // The two pickers share the width of one edit box. A width of 201 gives each of them 100, and
    // the odd pixel stays unused.
    const int half = FieldWidth() / 2;
    SetDateTimePickerWidth(half);
    for (const ValueField* field : m_fields)
        MoveControl(field->time.Window(), half, 0);
}

void CReportPromptInfoCtrl::InitComboBox(CMaskComb& combo) const {
    combo.SetReadOnly(m_bDisallowEditing);
    // When editing is disallowed nothing can be typed, so no limit is needed.
    if (!m_bDisallowEditing)
        SendMessageW(combo.Window(), CB_LIMITTEXT, kMaxTypedText, 0);
}

// The single value's edit box is the measure for all fields. The width is 0 if its rectangle
// cannot be read.
int CReportPromptInfoCtrl::FieldWidth() const {
    return comkit::SizeOf(comkit::WindowRect(m_editDiscrete.Window()).value_or(RECT{})).cx;
}

// Both pickers of every field get the given width and the height of the single value's date
// picker. If that one cannot be measured, nothing is resized and the result is false.
bool CReportPromptInfoCtrl::SetDateTimePickerWidth(int iWidth) {
    const std::optional<RECT> model = comkit::WindowRect(m_dtpDiscreteValueDate.Window());
    if (!model)
        return false;
    for (const ValueField* field : m_fields) {
        for (const Picker* picker : {&field->date, &field->time})
            comkit::ResizeWindow(picker->Window(), {iWidth, comkit::SizeOf(*model).cy});
    }
    return true;
}

// For DateTime this reaches the date pickers only, since Control gives no other window for that
// kind. HideDateTimePickers is the way to hide both.
void CReportPromptInfoCtrl::HideValueControls(ValueControlKind kind) {
    for (const ValueField* field : m_fields)
        ShowAndEnableWindow(field->Control(kind), false);
}

void CReportPromptInfoCtrl::HideDateTimePickers() {
    HideTimePickers();
    HideDatePickers();
}
