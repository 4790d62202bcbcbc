// The focus, and the keys that the container offers the control before it dispatches them.

#include <olectl.h>

#include "comkit/control.h"
#include "comkit/keyboard.h"

namespace comkit {
namespace {

DWORD Modifiers() {
    constexpr DWORD kShift = 1, kControl = 2, kAlt = 4;
    return (IsKeyDown(VK_SHIFT) ? kShift : 0) | (IsKeyDown(VK_CONTROL) ? kControl : 0) |
           (IsKeyDown(VK_MENU) ? kAlt : 0);
}

bool TargetWants(MSG& key, LRESULT dialogCodes) {
    return SendMessageW(key.hwnd, WM_GETDLGCODE, key.wParam, reinterpret_cast<LPARAM>(&key)) & dialogCodes;
}

// Text and the keys that edit it belong to the focused child.
bool IsForContainer(MSG& key) {
    if (key.message == WM_SYSKEYDOWN || key.message == WM_SYSCHAR)
        return true;
    const bool isDialogKey = key.wParam == VK_TAB || key.wParam == VK_RETURN || key.wParam == VK_ESCAPE;
    const bool isFunctionKey = key.wParam >= VK_F1 && key.wParam <= VK_F24;
    return key.message == WM_KEYDOWN && (isDialogKey || isFunctionKey) && !TargetWants(key, DLGC_WANTMESSAGE);
}

}  // namespace

void DialogControl::TakeFocus() {
    UIActivate();
    const bool tab = IsKeyDown(VK_TAB);
    const bool backwards = (tab && IsKeyDown(VK_SHIFT)) || IsKeyDown(VK_LEFT) || IsKeyDown(VK_UP);
    const bool forwards = tab || IsKeyDown(VK_RIGHT) || IsKeyDown(VK_DOWN);
    if (!backwards && !forwards && m_lastFocus && IsUsable(m_lastFocus))
        SetFocus(m_lastFocus);
    else
        FocusChild(Window(), AdjacentTabStop(Window(), nullptr, backwards));
    NoteFocus();
}

// The children get the focus without the control's own window hearing of it.
void DialogControl::NoteFocus() {
    if (const HWND child = FocusedChild(Window())) {
        m_lastFocus = child;
        UIActivate();
    }
}

STDMETHODIMP DialogControl::TranslateAccelerator(MSG* key) {
    if (!key)
        return E_POINTER;
    if (key->message < WM_KEYFIRST || key->message > WM_KEYLAST || !HoldsFocus(Window()))
        return S_FALSE;
    return Guarded([&] {
        NoteFocus();
        return HandleKey(*key) ? S_OK : PassKeyToContainer(*key);
    });
}

bool DialogControl::HandleKey(MSG& key) {
    if (key.message == WM_SYSCHAR)
        return TriggerMnemonic(Window(), key);
    if (key.message != WM_KEYDOWN || TargetWants(key, DLGC_WANTMESSAGE))
        return false;

    switch (key.wParam) {
    case VK_TAB: {
        // Past the last stop the container moves on to its own controls.
        const HWND next = AdjacentTabStop(Window(), FocusedChild(Window()), IsKeyDown(VK_SHIFT));
        if (!next || IsKeyDown(VK_CONTROL))
            return false;
        FocusChild(Window(), next);
        NoteFocus();
        return true;
    }
    case VK_RETURN:
        if (!TargetWants(key, DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            return false;
        SendMessageW(key.hwnd, BM_CLICK, 0, 0);
        return true;
    default:
        return false;
    }
}

HRESULT DialogControl::PassKeyToContainer(MSG& key) {
    const auto site = Query<IOleControlSite>(m_clientSite);
    if (!site || !IsForContainer(key))
        return S_FALSE;
    return site->TranslateAccelerator(&key, Modifiers()) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP DialogControl::GetControlInfo(CONTROLINFO* info) {
    if (!info)
        return E_POINTER;
    return Guarded([&] {
        if (!m_mnemonics && Window()) {
            std::vector<ACCEL> keys = MnemonicKeys(Window());
            m_mnemonics.reset(CreateAcceleratorTableW(keys.data(), keys.size()));
        }
        const auto count =
            static_cast<USHORT>(m_mnemonics ? CopyAcceleratorTableW(m_mnemonics.get(), nullptr, 0) : 0);
        return Store(info, {sizeof(CONTROLINFO), m_mnemonics.get(), count, 0});
    });
}

STDMETHODIMP DialogControl::OnMnemonic(MSG* key) {
    if (!key)
        return E_POINTER;
    return Guarded([&] {
        if (Window() && TriggerMnemonic(Window(), *key))
            NoteFocus();
        return S_OK;
    });
}

}  // namespace comkit
