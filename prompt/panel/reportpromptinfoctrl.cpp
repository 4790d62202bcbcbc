// The object, its window and its event.

#include "prompt/panel/reportpromptinfoctrl.h"

#include <commctrl.h>

#include "comkit/automation.h"
#include "morlund/base/check.h"
#include "prompt/resources/resource.h"

namespace {

// In the parameter of WM_INITDIALOG: the window exists only to be measured.
constexpr LPARAM kMeasuring = 1;

}  // namespace

// The bounds hold references to the range fields, which the class declares before them, so the
// fields are constructed by then.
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
        // Fired while the old parameter is still in place. The result can be ignored, since
        // everything below is set afresh whatever a sink has done.
        Fire_CanValidate(true);

        m_pParameter = pParameter;
        m_pPicklistValues.Reset();
        m_sMaskExample.reset();
        // The stages that read the parameter run once each; clearing their flags makes them run
        // again for the new one.
        m_bValidationInfoRead = m_bPromptInfoRead = m_bInitialised = m_bDialogInitialised = false;
        m_bShowsParameter = false;
        m_bExtentDirty = true;
        ++m_generation;

        // Without a window nothing is read here; that waits until a window is created or a call
        // needs the data.
        if (Window()) {
            // The new parameter starts as in a new window: with nothing that the user chose for the one
            // before.
            for (const int box :
                 {IDC_SET_TO_NULL, m_lower.noLimitBox, m_upper.noLimitBox, IDC_PICK_FROM_DEFAULTS})
                SetChecked(box, false);
            for (ValueField* field : m_fields) {
                field->date.Restart();
                field->time.Restart();
            }
            InitDialog();
            // False, because what the fields still hold belongs to the parameter before.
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

    // Noted before the event, because a sink can call back into this object while it runs. If the
    // number is 4 here and the sink puts another parameter, it is 5 afterwards and the result is
    // false.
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
        // A layout that fails leaves the extent to be measured again.
        if (m_bExtentDirty) {
            MeasureExtent();
            m_bExtentDirty = false;
        }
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

// The date picker's window class has to be registered before the base creates the dialog, as a
// dialog normally fails to open if its template names an unknown class.
HWND CReportPromptInfoCtrl::Create(HWND parent, const RECT& position, LPARAM initParameter) {
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_DATE_CLASSES};
    if (!MORLUND_CHECK(InitCommonControlsEx(&classes),
                       "Failed to init datetime common controls. Cannot create window."))
        return nullptr;
    return DialogControl::Create(parent, position, initParameter);
}

// The base sees each message once at most. WM_SETFOCUS and WM_COMMAND hand it on themselves and
// return; WM_DESTROY and WM_NOTIFY do their own work first and then fall through to the base at
// the end.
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
    case WM_NOTIFY:
        if (message.lParam)
            OnNotify(*reinterpret_cast<const NMHDR*>(message.lParam));
        break;
    }
    return DialogControl::ProcessWindowMessage(message);
}

// Finds the handler by control and notification together, so one control can have several rows: in
// the list of selected values a change of selection and a double click differ, and the double
// click does the same as the Remove button. True means that a handler was run, not that it changed
// anything.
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
            // Leaves at once, because the handler may have closed the window.
            return true;
        }
    }
    return false;
}

// A window for measuring stops after the layout: it gets no values and no bold name. The value
// controls are subclassed on both paths, before anything else uses them.
void CReportPromptInfoCtrl::OnInitDialog(LPARAM initParameter) {
    SubclassValueControls();
    if (initParameter & kMeasuring) {
        // The hint quotes the limits and the mask, so its height depends on them too.
        EnsureInitialised();
        UpdateControlPositions();
        return;
    }
    // The fields of a new window show nothing of the parameter yet, even if those of an earlier
    // window did.
    m_bShowsParameter = false;
    MakePromptNameBold();
    InitDialog();
    UpdateControls(false);
}

// The field objects are members and outlive the windows, so each new dialog has to bind them to
// its own controls here.
void CReportPromptInfoCtrl::SubclassValueControls() {
    const auto attach = [this](ValueField& field, int editId, int comboId, int dateId, int timeId) {
        field.edit.SubclassWindow(Item(editId));
        field.combo.SetBlockSetText(true);
        field.combo.SubclassWindow(Item(comboId));
        field.combo.AttachEdit();
        field.date.SubclassWindow(Item(dateId));
        field.time.SubclassWindow(Item(timeId));
    };
    attach(m_discrete, IDC_DISCRETE_EDIT, IDC_DISCRETE_COMBO, IDC_DISCRETE_DATE, IDC_DISCRETE_TIME);
    attach(m_rangeFrom, IDC_RANGE_FROM_EDIT, IDC_RANGE_FROM_COMBO, IDC_RANGE_FROM_DATE, IDC_RANGE_FROM_TIME);
    attach(m_rangeTo, IDC_RANGE_TO_EDIT, IDC_RANGE_TO_COMBO, IDC_RANGE_TO_DATE, IDC_RANGE_TO_TIME);
}

void CReportPromptInfoCtrl::MakePromptNameBold() {
    const HWND label = Item(IDC_PROMPT_NAME);
    // The bold font is a copy of the label's own with only the weight changed, so face and size
    // still match the dialog. WM_SETFONT does not pass on ownership, which is why a member keeps
    // the handle.
    if (LOGFONTW font; !m_hBoldFont && GetObjectW(comkit::FontOf(label), sizeof font, &font)) {
        font.lfWeight = FW_BOLD;
        m_hBoldFont.reset(CreateFontIndirectW(&font));
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_hBoldFont.get()), FALSE);
}

void CReportPromptInfoCtrl::OnSetFocus(const comkit::Message& message) {
    // The base goes first so that the value control has the last word on where the focus ends up.
    DialogControl::ProcessWindowMessage(message);
    SetFocusToValueControl();
}

void CReportPromptInfoCtrl::OnDestroy() {
    // Closing the window counts as a change too, so that code waiting in Fire_CanValidate learns
    // that its controls are gone.
    ++m_generation;
    // WM_DESTROY reaches a window before its children are destroyed, so the list and the combo
    // boxes can still be emptied here.
    ClearSelectedValuesList();
    ClearComboBoxes();
    for (ValueField* field : m_fields)
        field->ForgetGiven();
    // Emptied so that MakePromptNameBold, which keeps a font it already has, makes one from the
    // next window's label.
    m_hBoldFont.reset();
    // Windows may give the same handles to other windows.
    m_mapControlOffsets.clear();
}
