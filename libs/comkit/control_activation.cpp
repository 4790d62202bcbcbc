// In-place activation, in which the control has its window, and UI activation, in which it gets the keys too.
//
// The container may call back at every step, so each state is noted before the container hears of it.

#include "comkit/control.h"
#include "comkit/geometry.h"
#include "comkit/keyboard.h"

namespace comkit {

STDMETHODIMP DialogControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) {
    return Guarded([&] {
        switch (verb) {
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
            return InPlaceActivate();
        case OLEIVERB_HIDE:
            ShowWindow(Window(), SW_HIDE);
            return UIDeactivate();
        case OLEIVERB_DISCARDUNDOSTATE:
            return S_OK;
        case OLEIVERB_PRIMARY:
        case OLEIVERB_UIACTIVATE:
            return ActivateWithFocus();
        default:
            // An unknown verb that is not a standard one counts as the primary verb.
            if (verb < 0)
                return E_NOTIMPL;
            const HRESULT hr = ActivateWithFocus();
            return FAILED(hr) ? hr : OLEOBJ_S_INVALIDVERB;
        }
    });
}

HRESULT DialogControl::ActivateWithFocus() {
    HRESULT hr = InPlaceActivate();
    if (SUCCEEDED(hr))
        hr = UIActivate();
    if (SUCCEEDED(hr) && !HoldsFocus(Window()))
        SetFocus(Window());
    return hr;
}

HRESULT DialogControl::InPlaceActivate() {
    if (!m_activation.site) {
        const auto site = Query<IOleInPlaceSite>(m_clientSite);
        if (!site)
            return E_UNEXPECTED;
        if (site->CanInPlaceActivate() != S_OK || FAILED(site->OnInPlaceActivate()))
            return E_FAIL;
        m_activation.site = site;
    }
    // A window that fails while it is set up throws, and the site hears of the end as for any other failure.
    if (const HRESULT hr = Window() ? S_OK : Guarded([&] { return OpenWindow(); }); FAILED(hr)) {
        InPlaceDeactivate();
        return hr;
    }

    ShowWindow(Window(), SW_SHOWNA);
    if (m_clientSite)
        m_clientSite->ShowObject();
    NoteFocus();
    return S_OK;
}

HRESULT DialogControl::OpenWindow() {
    const ComPtr<IOleInPlaceSite> site = m_activation.site;
    HWND parent = nullptr;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    HRESULT hr = site->GetWindow(&parent);
    if (SUCCEEDED(hr))
        hr =
            site->GetWindowContext(&m_activation.frame, &m_activation.document, &position, &clip, &frameInfo);
    if (FAILED(hr))
        return hr;
    if (!Create(parent, position, 0))
        return E_FAIL;

    m_mnemonics.reset();
    if (const auto controlSite = Query<IOleControlSite>(m_clientSite))
        controlSite->OnControlInfoChanged();
    return SetObjectRects(&position, &clip);
}

HRESULT DialogControl::UIActivate() {
    const ComPtr<IOleInPlaceSite> site = m_activation.site;
    if (!site)
        return E_UNEXPECTED;
    if (std::exchange(m_activation.uiActive, true))
        return S_OK;
    if (const HRESULT hr = site->OnUIActivate(); FAILED(hr)) {
        m_activation.uiActive = false;
        return hr;
    }
    AnnounceUIActivity(m_activation.uiActive);
    return S_OK;
}

STDMETHODIMP DialogControl::UIDeactivate() {
    return Guarded([&] {
        const ComPtr<IOleInPlaceSite> site = m_activation.site;
        if (std::exchange(m_activation.uiActive, false)) {
            AnnounceUIActivity(false);
            site->OnUIDeactivate(FALSE);
        }
        return S_OK;
    });
}

void DialogControl::AnnounceUIActivity(bool active) {
    const ComPtr<IOleInPlaceUIWindow> windows[] = {m_activation.frame, m_activation.document};
    for (const ComPtr<IOleInPlaceUIWindow>& window : windows) {
        if (window)
            window->SetActiveObject(active ? this : nullptr, nullptr);
        if (window && active)
            window->SetBorderSpace(nullptr);
    }
    if (const auto controlSite = Query<IOleControlSite>(m_clientSite))
        controlSite->OnFocus(active);
}

STDMETHODIMP DialogControl::InPlaceDeactivate() {
    return Guarded([&] {
        UIDeactivate();
        if (const ComPtr<IOleInPlaceSite> site = std::exchange(m_activation, {}).site) {
            DestroyDialog();
            site->OnInPlaceDeactivate();
        }
        return S_OK;
    });
}

STDMETHODIMP DialogControl::GetWindow(HWND* out) {
    return Window() ? Store(out, Window()) : StoreNothing(out, E_FAIL);
}

STDMETHODIMP DialogControl::SetObjectRects(const RECT* position, const RECT* clip) {
    if (!position || !clip)
        return E_POINTER;
    if (!Window())
        return S_OK;

    RECT shown;
    IntersectRect(&shown, position, clip);
    const bool isClipped = !EqualRect(&shown, position);
    OffsetRect(&shown, -position->left, -position->top);
    // The window takes the region over.
    SetWindowRgn(Window(), isClipped ? CreateRectRgnIndirect(&shown) : nullptr, TRUE);

    const SIZE size = SizeOf(*position);
    SetWindowPos(Window(), nullptr, position->left, position->top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

}  // namespace comkit
