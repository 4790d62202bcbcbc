/*
 * Puts a prompt panel control into a modal dialog and passes the host's parameter and validation
 * calls to that same control. The first call that needs the panel creates it, so what the host
 * sets before DoModal is what the dialog then shows. As the dialog opens, it subscribes to the
 * panel's events, measures the panel, lays out the help text and grows to fit. Closing ends the
 * subscription and the hosting but keeps the panel, which later calls go on using.
 */
#include "prompt/dialog/reportpromptinfodlg.h"

#include "comkit/automation.h"
#include "comkit/gdi.h"
#include "comkit/geometry.h"
#include "comkit/module.h"
#include "morlund/text/trace.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"

using MorlundS301::kTraceGeneral;

namespace {

// Marks an OLE_COLOR as the number of a system colour.
constexpr OLE_COLOR kSystemColor = 0x80000000;

// What WM_INITDIALOG answers. Only without a panel does the dialog manager choose the focus.
constexpr LRESULT kFocusIsSet = 0;
constexpr LRESULT kNoPanel = -1;

// A control that gives no extent counts as 0 by 0, so the layout goes on without its size.
SIZE PixelSize(IOleObject& control) {
    SIZEL extent;
    return SUCCEEDED(control.GetExtent(DVASPECT_CONTENT, &extent)) ? comkit::HimetricToPixels(extent)
                                                                   : SIZE{};
}

}  // namespace

CReportPromptInfoDlg::CReportPromptInfoDlg() : DialogObject(IDD_PROMPT_DIALOG) {}

IUnknown* CReportPromptInfoDlg::FindInterface(REFIID id) {
    return comkit::Offer<IReportPromptInfoDlg, IDispatch>(id, this);
}

// The pointer is tested first, so one panel serves all calls; while it is still empty, each call
// tries the creation again.
bool CReportPromptInfoDlg::EnsurePromptCtrl() {
    return m_spPromptCtrl || SUCCEEDED(comkit::CreateInstance<CReportPromptInfoCtrl>(
                                 nullptr, IID_IReportPromptInfoCtrl, &m_spPromptCtrl));
}

// `call` runs only once the panel exists, so the lambdas passed in use m_spPromptCtrl without a
// test of their own. If the panel cannot be created, the host gets E_FAIL.
HRESULT CReportPromptInfoDlg::WithPromptCtrl(auto call) {
    return Guarded([&] { return EnsurePromptCtrl() ? call() : E_FAIL; });
}

STDMETHODIMP CReportPromptInfoDlg::put_ReportParameter(ISReportParameter* pParameter) {
    return WithPromptCtrl([&] { return m_spPromptCtrl->put_ReportParameter(pParameter); });
}

STDMETHODIMP CReportPromptInfoDlg::ValidateValue(BSTR bstrVal, LONG* plPos, BSTR* pbstrError,
                                                 VARIANT_BOOL* pbValid) {
    return WithPromptCtrl([&] { return m_spPromptCtrl->ValidateValue(bstrVal, plPos, pbstrError, pbValid); });
}

STDMETHODIMP CReportPromptInfoDlg::ValidateParameter(VARIANT_BOOL* pbValid) {
    return WithPromptCtrl([&] { return m_spPromptCtrl->ValidateParameter(pbValid); });
}

// The HRESULT does not tell OK from Cancel: both give S_OK, and the choice goes out through
// lRetVal, which may be null.
STDMETHODIMP CReportPromptInfoDlg::DoModal(LONG hWnd, LONG* lRetVal) {
    return WithPromptCtrl([&] {
        // A window handle has 32 significant bits even in a 64-bit process, so a LONG can carry
        // it.
        const INT_PTR result = RunModal(static_cast<HWND>(LongToHandle(hWnd)));
        if (lRetVal)
            *lRetVal = result;
        return S_OK;
    });
}

comkit::Answer CReportPromptInfoDlg::ProcessWindowMessage(const comkit::Message& message) {
    if (message.id == WM_INITDIALOG)
        return OnInitDialog();
    // The two buttons are tested before WM_COMMAND in general, so their clicks never go to the
    // panel. Esc arrives here as IDCANCEL too.
    if (message.id == WM_DESTROY)
        OnDestroy();
    else if (message.IsCommand(IDOK, BN_CLICKED))
        OnOK();
    else if (message.IsCommand(IDCANCEL, BN_CLICKED))
        OnCancel();
    else if (message.id == WM_COMMAND)
        return PassCommandToPanel(message);
    else
        return comkit::kUnhandled;
    return 0;
}

// The template holds only the two buttons. Their place gives the margins, and the dialog grows around the
// rest.
LRESULT CReportPromptInfoDlg::OnInitDialog() {
    if (!m_spPromptCtrl)
        return kNoPanel;
    // Subscribing comes before attaching, so an event that the panel fires while it is being
    // attached can already set the OK button.
    SubscribeToPanel();
    const auto panel = comkit::Query<IOleObject>(m_spPromptCtrl);
    if (!panel)
        return kNoPanel;

    const SIZE panelSize = PixelSize(*panel.Get());
    const RECT buttons = ButtonRow();
    // Twice the top margin leaves room above and below the text. With buttons from (10, 10) to x =
    // 170, a panel of 400 by 200 and text 30 high, panelTop is 50, dx is 240 and dy is 250. The
    // buttons then start at y = 260, 10 below the panel, and end at x = 410, level with its right
    // edge.
    const int panelTop = ShowHelpText(panelSize.cx) + 2 * buttons.top;
    if (AttachPanel({buttons.left, panelTop}, panelSize))
        GrowAndMoveButtons(panelSize.cx - comkit::SizeOf(buttons).cx, panelTop + panelSize.cy);
    return kFocusIsSet;
}

// The event handler holds a plain `this` and reaches for the OK button, so it is disconnected
// while the window goes away. A failure is only traced, and the panel is detached all the same.
void CReportPromptInfoDlg::OnDestroy() {
    if (FAILED(m_panelEvents.Disconnect()))
        MORLUND_TRACE(kTraceGeneral, L"Failed to disconnect from the parameter editing control's events.");
    m_hostedPanel.Detach();
}

// A refused entry has been explained to the user. A refusal of the host's own keeps the earlier values and
// every field as it was, so the user can press OK again or cancel.
void CReportPromptInfoDlg::OnOK() {
    if (SUCCEEDED(m_spPromptCtrl->SaveChanges()))
        EndModal(IDOK);
}

void CReportPromptInfoDlg::OnCancel() {
    EndModal(IDCANCEL);
}

// At the Enter key, the dialog manager sends the focused button's command here, whoever its parent is.
comkit::Answer CReportPromptInfoDlg::PassCommandToPanel(const comkit::Message& command) const {
    // For a menu or accelerator command lParam is 0, which is no child of the container, so the
    // command stays unhandled.
    const auto button = reinterpret_cast<HWND>(command.lParam);
    if (!IsChild(Item(IDC_PANEL_CONTAINER), button))
        return comkit::kUnhandled;
    // The button's parent is the container or a window inside it, never this dialog, so the
    // command cannot come straight back here.
    return SendMessageW(GetParent(button), command.id, command.wParam, command.lParam);
}

void CReportPromptInfoDlg::OnCanValidate(bool canValidate) {
    EnableWindow(Item(IDOK), canValidate);
}

void CReportPromptInfoDlg::SubscribeToPanel() {
    const auto onEvent = [this](DISPID event, DISPPARAMS& arguments) {
        comkit::Variant flag;
        UINT badArgument;
        // DispGetParam counts from the first declared parameter and converts it to VT_BOOL. An
        // event whose argument is absent or cannot be converted leaves the OK button as it is.
        if (event == DISPID_CAN_VALIDATE &&
            SUCCEEDED(DispGetParam(&arguments, 0, VT_BOOL, &flag, &badArgument)))
            OnCanValidate(flag.boolVal);
    };
    if (FAILED(m_panelEvents.Connect(m_spPromptCtrl.Get(), DIID__IReportPromptInfoCtrlEvents, onEvent)))
        MORLUND_TRACE(kTraceGeneral, L"Failed to connect to the parameter editing control's events.");
}

// Returns the height of the wrapped text.
int CReportPromptInfoDlg::ShowHelpText(int width) {
    comkit::Bstr text;
    m_spPromptCtrl->get_HelpText(text.Put());

    const HWND label = Item(IDC_HELP_TEXT);
    // The width is the panel's, so the text wraps at the panel's right edge.
    const SIZE size = comkit::MeasureLabelText(label, text.Text(), width);
    comkit::ResizeWindow(label, size, SWP_FRAMECHANGED);
    SetWindowTextW(label, text.Text());
    return size.cy;
}

// From OK to Cancel, in client coordinates.
RECT CReportPromptInfoDlg::ButtonRow() const {
    // The top and bottom come from OK alone, so the template must keep Cancel level with it.
    const std::optional<RECT> ok = comkit::ChildRect(Item(IDOK));
    if (!ok)
        return {};
    const std::optional<RECT> cancel = comkit::ChildRect(Item(IDCANCEL));
    return {ok->left, ok->top, cancel ? cancel->right : ok->left, ok->bottom};
}

bool CReportPromptInfoDlg::AttachPanel(POINT place, SIZE size) {
    // WS_EX_CONTROLPARENT lets the Tab key move into the panel's own fields. The child identifier
    // is what PassCommandToPanel finds the container by.
    const HWND container = CreateWindowExW(
        WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place.x, place.y, size.cx,
        size.cy, Window(), reinterpret_cast<HMENU>(IDC_PANEL_CONTAINER), comkit::ModuleInstance(), nullptr);
    if (!container) {
        MORLUND_TRACE(kTraceGeneral,
                      L"Failed to create container window to hold parameter editing component.");
        return false;
    }
    if (FAILED(m_hostedPanel.Attach(m_spPromptCtrl.Get(), container))) {
        MORLUND_TRACE(kTraceGeneral, L"Failed to attach parameter editing control to container window.");
        return false;
    }
    // COLOR_BTNFACE is 15, so this passes 0x8000000F: a reference to the system colour, not a
    // fixed RGB value.
    m_hostedPanel.SetBackColor(kSystemColor | COLOR_BTNFACE);
    return true;
}

// The deltas are added to the outer size. Borders and caption keep their size, so the client area
// grows by the same dx and dy.
void CReportPromptInfoDlg::GrowAndMoveButtons(int dx, int dy) {
    const std::optional<RECT> frame = comkit::WindowRect(Window());
    if (!frame)
        return;
    const SIZE size = comkit::SizeOf(*frame);
    comkit::ResizeWindow(Window(), {size.cx + dx, size.cy + dy});
    // Both buttons take the same offset as the frame, which keeps the gap between them and their
    // distance from the right and bottom edges.
    MoveDlgItem(Item(IDOK), dx, dy);
    MoveDlgItem(Item(IDCANCEL), dx, dy);
}

void CReportPromptInfoDlg::MoveDlgItem(HWND item, int dx, int dy) {
    comkit::MoveChildBy(item, dx, dy);
}
