// The COM class ReportPromptInfoDlg: shows the prompt panel in a modal dialog, for a host that has no control
// container. The help text is above the panel; OK and Cancel are below it.
#pragma once

#include "comkit/dialog.h"
#include "comkit/dispatch.h"
#include "comkit/events.h"
#include "comkit/site.h"
#include "prompt/interfaces/kestrin.h"

class CReportPromptInfoDlg : public comkit::DialogObject, public comkit::Dual<IReportPromptInfoDlg> {
public:
    CReportPromptInfoDlg();

    STDMETHODIMP put_ReportParameter(ISReportParameter* pParameter) override;
    STDMETHODIMP ValidateValue(BSTR bstrVal, LONG* plPos, BSTR* pbstrError, VARIANT_BOOL* pbValid) override;
    STDMETHODIMP ValidateParameter(VARIANT_BOOL* pbValid) override;
    STDMETHODIMP DoModal(LONG hWnd, LONG* lRetVal) override;

private:
    IUnknown* FindInterface(REFIID id) override;
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override;

    bool EnsurePromptCtrl();
    HRESULT WithPromptCtrl(auto call);

    LRESULT OnInitDialog();
    void OnDestroy();
    void OnOK();
    void OnCancel();
    comkit::Answer PassCommandToPanel(const comkit::Message& command) const;
    void OnCanValidate(bool canValidate);

    void SubscribeToPanel();
    int ShowHelpText(int width);
    RECT ButtonRow() const;
    bool AttachPanel(POINT place, SIZE size);
    void GrowAndMoveButtons(int dx, int dy);
    void MoveDlgItem(HWND item, int dx, int dy);

    comkit::ComPtr<IReportPromptInfoCtrl> m_spPromptCtrl;
    // These two are in use while the dialog is shown.
    comkit::Subscription m_panelEvents;
    comkit::HostedControl m_hostedPanel;
};
