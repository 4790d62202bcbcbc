#include "comkit/site.h"

#include <olectl.h>

#include <optional>

#include "comkit/dispatch.h"

namespace comkit {

// Is its own frame, which has no menus and no tools.
class ControlSite : public ComObject,
                    public IOleClientSite,
                    public IOleInPlaceSite,
                    public IOleInPlaceFrame,
                    public NumberedDispatch {
public:
    explicit ControlSite(HWND window) : m_window(window) {}

    void SetBackColor(OLE_COLOR color) { m_backColor = color; }

    RECT Area() const {
        RECT area{};
        GetClientRect(m_window, &area);
        return area;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override { return StoreNothing(out); }
    STDMETHODIMP GetContainer(IOleContainer** out) override { return StoreNothing(out, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* out) override { return Store(out, m_window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                  RECT* clip, OLEINPLACEFRAMEINFO* info) override {
        if (!frame || !document || !position || !clip || !info)
            return E_POINTER;
        *document = nullptr;
        *position = *clip = Area();
        *info = {info->cb, FALSE, GetAncestor(m_window, GA_ROOT), nullptr, 0};
        return StoreReference(frame, this);
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame
    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(const RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(const RECT*) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

private:
    IUnknown* FindInterface(REFIID id) override {
        return FirstOf({Offer<IOleClientSite>(id, this), Offer<IOleInPlaceSite, IOleWindow>(id, this),
                        Offer<IOleInPlaceFrame, IOleInPlaceUIWindow>(id, this), Offer<IDispatch>(id, this)});
    }

    HRESULT OnInvoke(DISPID ambientProperty, DISPPARAMS*, VARIANT* result) override {
        if (ambientProperty != DISPID_AMBIENT_BACKCOLOR || !m_backColor || !result)
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = *m_backColor;
        return S_OK;
    }

    const HWND m_window;
    std::optional<OLE_COLOR> m_backColor;
};

HostedControl::HostedControl() = default;

HostedControl::~HostedControl() {
    Detach();
}

HRESULT HostedControl::Attach(IUnknown* control, HWND container) {
    Detach();
    const auto object = Query<IOleObject>(control);
    if (!object)
        return E_NOINTERFACE;
    const auto site = Make<ControlSite>(container);
    m_control = object;
    m_site = site;

    const RECT area = site->Area();
    HRESULT hr = object->SetClientSite(site.Get());
    if (SUCCEEDED(hr))
        hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, container, &area);
    if (FAILED(hr))
        Detach();
    return hr;
}

void HostedControl::Detach() {
    m_site.Reset();
    if (const ComPtr<IOleObject> control = std::move(m_control)) {
        control->Close(OLECLOSE_NOSAVE);
        control->SetClientSite(nullptr);
    }
}

void HostedControl::SetBackColor(OLE_COLOR color) {
    if (!m_site)
        return;
    m_site->SetBackColor(color);
    if (const auto control = Query<IOleControl>(m_control))
        control->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR);
}

}  // namespace comkit
