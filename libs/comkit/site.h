// The least container that a control needs: it shows one control in a window of the caller's.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include "comkit/object.h"

namespace comkit {

class ControlSite;

// The keys reach the control's children through the dialog manager of the surrounding dialog, so the
// container window needs the style WS_EX_CONTROLPARENT.
class HostedControl {
public:
    HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;
    ~HostedControl();

    // Activates the control so that it fills the client area of `container`.
    HRESULT Attach(IUnknown* control, HWND container);

    // Closes the control, which can then be attached again.
    void Detach();

    // Sets the ambient back colour, of which there is none at first.
    void SetBackColor(OLE_COLOR color);

private:
    ComPtr<IOleObject> m_control;
    ComPtr<Instance<ControlSite>> m_site;
};

}  // namespace comkit
