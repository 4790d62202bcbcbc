// The object, its window and its event.

#include "prompt/panel/reportpromptinfoctrl.h"

#include <commctrl.h>

#include <utility>

#include "comkit/automation.h"
#include "comkit/module.h"
#include "morlund/base/check.h"
#include "prompt/resources/resource.h"

namespace {

// In the parameter of WM_INITDIALOG: the window exists only to be measured.
constexpr LPARAM kMeasuring = 1;

// The controls that the template leaves out, as the template would give them, with their places in dialog
// units. Making them takes longer than making all the others, and many parameters need none of them.
enum class ControlType { Combo, Date, Time };

struct TemplateControl {
    int id;
    int after;  // the control that precedes it in the template, and so in the tab order
    ControlType type;
    const wchar_t* title;
    RECT place;  // left, top, width, height
};

struct TemplateField {
    TemplateControl combo, date, time;
};

// In the order of the panel's fields: the single value, the lower end of the range and its upper end. Each
// control stands where the edit box of its field stands in the template, so the two must move together.
constexpr TemplateField kTemplateFields[] = {
    {{IDC_DISCRETE_COMBO, IDC_DISCRETE_EDIT, ControlType::Combo, L"", {0, 50, 124, 81}},
     {IDC_DISCRETE_DATE, IDC_DISCRETE_COMBO, ControlType::Date, L"DateTimePicker1", {0, 50, 124, 13}},
     {IDC_DISCRETE_TIME, IDC_DISCRETE_DATE, ControlType::Time, L"DateTimePicker1", {0, 50, 124, 13}}},
    {{IDC_RANGE_FROM_COMBO, IDC_RANGE_FROM_EDIT, ControlType::Combo, L"", {0, 83, 124, 81}},
     {IDC_RANGE_FROM_DATE, IDC_RANGE_FROM_COMBO, ControlType::Date, L"DateTimePicker2", {0, 83, 124, 13}},
     {IDC_RANGE_FROM_TIME, IDC_RANGE_FROM_DATE, ControlType::Time, L"DateTimePicker2", {0, 83, 124, 13}}},
    {{IDC_RANGE_TO_COMBO, IDC_RANGE_TO_EDIT, ControlType::Combo, L"", {156, 83, 124, 81}},
     {IDC_RANGE_TO_DATE, IDC_RANGE_TO_COMBO, ControlType::Date, L"DateTimePicker3", {156, 83, 124, 13}},
     {IDC_RANGE_TO_TIME, IDC_RANGE_TO_DATE, ControlType::Time, L"DateTimePicker3", {156, 83, 124, 13}}},
};

DWORD StyleOf(ControlType type) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    switch (type) {
    case ControlType::Combo:
        return kChild | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    case ControlType::Date:
        return kChild | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN;
    case ControlType::Time:
        return kChild | DTS_TIMEFORMAT | DTS_RIGHTALIGN;
    }
    return kChild;
}

const TemplateControl* FindTemplateControl(int id) {
    for (const TemplateField& field : kTemplateFields) {
        for (const TemplateControl* control : {&field.combo, &field.date, &field.time}) {
            if (control->id == id)
                return control;
        }
    }
    return nullptr;
}

// The control that precedes this one in the template, or else the nearest before it that the panel has made.
HWND NearestBefore(HWND panel, const TemplateControl& control) {
    const HWND before = GetDlgItem(panel, control.after);
    const TemplateControl* earlier = FindTemplateControl(control.after);
    return before || !earlier ? before : NearestBefore(panel, *earlier);
}

// Makes the control as the dialog manager makes those of the template. Null if that fails.
HWND CreateInPlace(HWND panel, const TemplateControl& control) {
    RECT place = control.place;
    MapDialogRect(panel, &place);
    const wchar_t* windowClass = control.type == ControlType::Combo ? WC_COMBOBOXW : DATETIMEPICK_CLASSW;
    const HWND window = CreateWindowExW(
        WS_EX_NOPARENTNOTIFY, windowClass, control.title, StyleOf(control.type), place.left, place.top,
        place.right, place.bottom, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
        comkit::ModuleInstance(), nullptr);
    if (!window)
        return nullptr;
    SendMessageW(window, WM_SETFONT, SendMessageW(panel, WM_GETFONT, 0, 0), FALSE);
    SetWindowPos(window, NearestBefore(panel, control), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

}  // namespace

CReportPromptInfoCtrl::CReportPromptInfoCtrl()
    : DialogControl(CLSID_ReportPromptInfoCtrl, DIID__IReportPromptInfoCtrlEvents, IDD_PROMPT_PANEL),
      m_lower{m_rangeFrom, IDC_RANGE_FROM_INCLUDE, IDC_RANGE_FROM_NO_LIMIT},
      m_upper{m_rangeTo, IDC_RANGE_TO_INCLUDE, IDC_RANGE_TO_NO_LIMIT} {}

IUnknown* CReportPromptInfoCtrl::FindInterface(REFIID id) {
    return comkit::FirstOf(
        {comkit::Offer<IReportPromptInfoCtrl, IDispatch>(id, this), DialogControl::FindInterface(id)});
}

STDMETHODIMP CReportPromptInfoCtrl::put_ReportParameter(ISReportParameter* pParameter) {
    return Guarded([&] {
        Fire_CanValidate(true);

        m_pParameter = pParameter;
        m_pPicklistValues.Reset();
        m_sMaskExample.reset();
        m_bValidationInfoRead = m_bPromptInfoRead = m_bInitialised = m_bDialogInitialised = false;
        m_bExtentDirty = true;
        ++m_generation;

        if (Window()) {
            for (const int box : {IDC_SET_TO_NULL, m_lower.noLimitBox, m_upper.noLimitBox})
                SetChecked(box, false);
            InitDialog();
            UpdateControls(false);
        }
        return S_OK;
    });
}

// False if a sink has replaced the parameter or closed the window, so that the caller's work is void.
bool CReportPromptInfoCtrl::Fire_CanValidate(bool canValidate) {
    // Containers expect a 16-bit integer, whatever the type library says.
    VARIANT argument{};
    argument.vt = VT_I2;
    argument.iVal = comkit::ToVariantBool(canValidate);

    const unsigned generation = m_generation;
    FireEvent(DISPID_CAN_VALIDATE, {&argument, 1});
    return generation == m_generation;
}

STDMETHODIMP CReportPromptInfoCtrl::GetExtent(DWORD aspect, SIZEL* out) {
    if (aspect != DVASPECT_CONTENT)
        return E_FAIL;
    if (!out)
        return E_POINTER;
    return Guarded([&] {
        if (std::exchange(m_bExtentDirty, false))
            MeasureExtent();
        return comkit::Store(out, Extent());
    });
}

// Every layout leaves its size in the extent.
void CReportPromptInfoCtrl::MeasureExtent() {
    if (!m_pParameter)
        StoreExtent(comkit::PixelsToHimetric(TemplateSize()));
    else if (!Window() && Create(GetActiveWindow(), {}, kMeasuring))
        DestroyDialog();
}

HWND CReportPromptInfoCtrl::Create(HWND parent, const RECT& position, LPARAM initParameter) {
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_DATE_CLASSES};
    if (!MORLUND_CHECK(InitCommonControlsEx(&classes),
                       "Failed to init datetime common controls. Cannot create window."))
        return nullptr;
    return DialogControl::Create(parent, position, initParameter);
}

comkit::Answer CReportPromptInfoCtrl::ProcessWindowMessage(const comkit::Message& message) {
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog(message.lParam);
        return FALSE;  // the focus is set already
    case WM_SETFOCUS:
        OnSetFocus(message);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_COMMAND:
        // The base notes where the focus is, before a handler can close the window.
        DialogControl::ProcessWindowMessage(message);
        return OnCommand(message) ? comkit::Answer(0) : comkit::kUnhandled;
    }
    return DialogControl::ProcessWindowMessage(message);
}

bool CReportPromptInfoCtrl::OnCommand(const comkit::Message& message) {
    using Panel = CReportPromptInfoCtrl;
    static constexpr struct {
        int control;
        int notification;
        void (Panel::*handler)();
    } kCommands[] = {
        {IDC_DISCRETE_SELECT, BN_CLICKED, &Panel::OnAddDiscreteValue},
        {IDC_RANGE_SELECT, BN_CLICKED, &Panel::OnAddRangeValue},
        {IDC_REMOVE, BN_CLICKED, &Panel::OnRemove},
        {IDC_SELECTED_VALUES, LBN_SELCHANGE, &Panel::OnListSelChange},
        {IDC_SELECTED_VALUES, LBN_DBLCLK, &Panel::OnRemove},
        {IDC_SET_TO_NULL, BN_CLICKED, &Panel::OnNullClicked},
        {IDC_RANGE_FROM_NO_LIMIT, BN_CLICKED, &Panel::OnNoLowerLimitClicked},
        {IDC_RANGE_TO_NO_LIMIT, BN_CLICKED, &Panel::OnNoUpperLimitClicked},
        {IDC_DISCRETE_COMBO, CBN_SELCHANGE, &Panel::OnDiscreteComboSelChange},
        {IDC_RANGE_FROM_COMBO, CBN_SELCHANGE, &Panel::OnRangeFromComboSelChange},
        {IDC_RANGE_TO_COMBO, CBN_SELCHANGE, &Panel::OnRangeToComboSelChange},
        {IDC_PICK_FROM_DEFAULTS, BN_CLICKED, &Panel::OnPickFromDefaults},
    };
    for (const auto& [control, notification, handler] : kCommands) {
        if (message.IsCommand(control, notification)) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

void CReportPromptInfoCtrl::OnInitDialog(LPARAM initParameter) {
    SubclassValueControls();
    if (initParameter & kMeasuring) {
        // The hint quotes the limits and the mask, so its height depends on them too.
        EnsureInitialised();
        UpdateControlPositions();
        return;
    }
    MakePromptNameBold();
    InitDialog();
    UpdateControls(false);
}

void CReportPromptInfoCtrl::SubclassValueControls() {
    for (const auto& [field, id] :
         {std::pair{&m_discrete, IDC_DISCRETE_EDIT}, std::pair{&m_rangeFrom, IDC_RANGE_FROM_EDIT},
          std::pair{&m_rangeTo, IDC_RANGE_TO_EDIT}})
        field->edit.SubclassWindow(Item(id));
}

// Makes the controls of a kind when a layout first needs them; they then stay for the window's life. A combo
// box gets its masked-input engine, and a field's two pickers are made together, since each partners the
// other.
void CReportPromptInfoCtrl::CreateValueControls(ValueControlKind kind) {
    const bool combos = kind == ValueControlKind::Combo;
    const bool pickers = !IsMaskedKind(kind) && kind != ValueControlKind::None;
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        ValueField& field = *m_fields[index];
        const TemplateField& place = kTemplateFields[index];
        if (combos && !field.combo.Window()) {
            field.combo.SetBlockSetText(true);
            if (field.combo.SubclassWindow(CreateInPlace(Window(), place.combo)))
                field.combo.AttachEdit();
        }
        if (pickers && !field.date.Window())
            field.date.SubclassWindow(CreateInPlace(Window(), place.date));
        if (pickers && !field.time.Window())
            field.time.SubclassWindow(CreateInPlace(Window(), place.time));
    }
}

void CReportPromptInfoCtrl::MakePromptNameBold() {
    const HWND label = Item(IDC_PROMPT_NAME);
    if (LOGFONTW font; !m_hBoldFont && GetObjectW(comkit::FontOf(label), sizeof font, &font)) {
        font.lfWeight = FW_BOLD;
        m_hBoldFont.reset(CreateFontIndirectW(&font));
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_hBoldFont.get()), FALSE);
}

void CReportPromptInfoCtrl::OnSetFocus(const comkit::Message& message) {
    DialogControl::ProcessWindowMessage(message);
    SetFocusToValueControl();
}

void CReportPromptInfoCtrl::OnDestroy() {
    ++m_generation;
    ClearSelectedValuesList();
    ClearComboBoxes();
    m_hBoldFont.reset();
    // Windows may give the same handles to other windows.
    m_mapControlOffsets.clear();
}
