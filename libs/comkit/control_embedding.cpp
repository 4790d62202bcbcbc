// The control as an embedded object: its site, its extent, and who hears of its changes.

#include "comkit/control.h"

namespace comkit {

STDMETHODIMP DialogControl::SetClientSite(IOleClientSite* site) {
    return Guarded([&] {
        if (site != m_clientSite.Get())
            InPlaceDeactivate();
        m_clientSite = site;
        return S_OK;
    });
}

STDMETHODIMP DialogControl::GetClientSite(IOleClientSite** out) {
    return StoreReference(out, m_clientSite.Get());
}

STDMETHODIMP DialogControl::Close(DWORD saveOption) {
    return Guarded([&] {
        InPlaceDeactivate();
        if (saveOption != OLECLOSE_NOSAVE && IsDirty() == S_OK && m_clientSite)
            m_clientSite->SaveObject();
        if (m_adviseSinks)
            m_adviseSinks->SendOnClose();
        return S_OK;
    });
}

STDMETHODIMP DialogControl::EnumVerbs(IEnumOLEVERB** out) {
    return out ? OleRegEnumVerbs(ClassId(), out) : E_POINTER;
}

STDMETHODIMP DialogControl::GetUserType(DWORD form, LPOLESTR* out) {
    return out ? OleRegGetUserType(ClassId(), form, out) : E_POINTER;
}

STDMETHODIMP DialogControl::GetMiscStatus(DWORD aspect, DWORD* out) {
    return out ? OleRegGetMiscStatus(ClassId(), aspect, out) : E_POINTER;
}

STDMETHODIMP DialogControl::SetExtent(DWORD aspect, SIZEL* extent) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!extent)
        return E_POINTER;
    return Guarded([&] {
        StoreExtent(*extent);
        AnnounceNewPicture();
        return S_OK;
    });
}

STDMETHODIMP DialogControl::GetExtent(DWORD aspect, SIZEL* out) {
    return aspect == DVASPECT_CONTENT ? Store(out, Extent()) : E_FAIL;
}

// A derived class may work its extent out only when it is asked.
SIZE DialogControl::PictureExtent() {
    SIZE extent = Extent();
    GetExtent(DVASPECT_CONTENT, &extent);
    return extent;
}

STDMETHODIMP DialogControl::Advise(IAdviseSink* sink, DWORD* cookie) {
    const HRESULT hr = m_adviseSinks ? S_OK : CreateOleAdviseHolder(&m_adviseSinks);
    return FAILED(hr) ? hr : m_adviseSinks->Advise(sink, cookie);
}

STDMETHODIMP DialogControl::Unadvise(DWORD cookie) {
    return m_adviseSinks ? m_adviseSinks->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP DialogControl::EnumAdvise(IEnumSTATDATA** out) {
    return m_adviseSinks ? m_adviseSinks->EnumAdvise(out) : StoreNothing(out, S_OK);
}

// Older containers pass shorter structures, so only the members that they all have are touched.
STDMETHODIMP DialogControl::QuickActivate(QACONTAINER* container, QACONTROL* control) {
    if (!container || !control)
        return E_POINTER;
    if (container->cbSize < offsetof(QACONTAINER, dwAmbientFlags) || control->cbSize < sizeof(QACONTROL))
        return E_INVALIDARG;

    *control = {};
    control->cbSize = sizeof(QACONTROL);
    SetClientSite(container->pClientSite);
    SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
    if (container->pUnkEventSink)
        Point().Advise(container->pUnkEventSink, &control->dwEventCookie);
    GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus);
    return GetViewStatus(&control->dwViewStatus);
}

}  // namespace comkit
