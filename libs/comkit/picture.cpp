#include "comkit/picture.h"

#include "comkit/gdi.h"
#include "comkit/object.h"

namespace comkit {
namespace {

void DrawFrame(HDC dc, const RECTL& bounds) {
    SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    RestoreDC(dc, -1);
}

HMETAFILE RecordFrame(SIZE pixels) {
    const HDC recorder = CreateMetaFileW(nullptr);
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, pixels.cx, pixels.cy, nullptr);
    DrawFrame(recorder, {0, 0, pixels.cx, pixels.cy});
    return CloseMetaFile(recorder);
}

HRESULT StoreHit(DWORD aspect, bool hit, DWORD* out) {
    return aspect == DVASPECT_CONTENT ? Store(out, hit ? HITRESULT_HIT : HITRESULT_OUTSIDE) : E_FAIL;
}

}  // namespace

void ControlPicture::AnnounceNewPicture() {
    AnnounceNewView();
    if (m_dataSinks)
        m_dataSinks->SendOnDataChange(this, 0, 0);
}

void ControlPicture::AnnounceNewView() {
    const ComPtr<IAdviseSink> sink = m_viewSink;
    if (m_viewFlags & ADVF_ONLYONCE)
        m_viewSink.Reset();
    if (sink)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
}

STDMETHODIMP ControlPicture::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                                  const RECTL* bounds, const RECTL*, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                  ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!bounds)
        return E_INVALIDARG;
    DrawFrame(dc, *bounds);
    return S_OK;
}

STDMETHODIMP ControlPicture::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** out) {
    return StoreNothing(out, S_FALSE);
}

STDMETHODIMP ControlPicture::SetAdvise(DWORD, DWORD flags, IAdviseSink* sink) {
    m_viewSink = sink;
    m_viewFlags = flags;
    if (flags & ADVF_PRIMEFIRST)
        AnnounceNewView();
    return S_OK;
}

// Each of the three outputs may be left out.
STDMETHODIMP ControlPicture::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    Store(aspects, DVASPECT_CONTENT);
    Store(flags, m_viewFlags);
    StoreReference(sink, m_viewSink.Get());
    return S_OK;
}

STDMETHODIMP ControlPicture::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* out) {
    return aspect == DVASPECT_CONTENT ? Store(out, PictureExtent()) : DV_E_DVASPECT;
}

STDMETHODIMP ControlPicture::GetRect(DWORD aspect, RECTL* out) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    const SIZE extent = PictureExtent();
    return Store(out, {0, 0, extent.cx, extent.cy});
}

STDMETHODIMP ControlPicture::GetViewStatus(DWORD* out) {
    return Store(out, VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND);
}

STDMETHODIMP ControlPicture::QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG, DWORD* out) {
    return bounds ? StoreHit(aspect, PtInRect(bounds, point), out) : E_POINTER;
}

STDMETHODIMP ControlPicture::QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* rect, LONG,
                                          DWORD* out) {
    RECT overlap;
    return bounds && rect ? StoreHit(aspect, IntersectRect(&overlap, bounds, rect), out) : E_POINTER;
}

STDMETHODIMP ControlPicture::QueryGetData(FORMATETC* format) {
    if (!format)
        return E_POINTER;
    if (format->cfFormat != CF_METAFILEPICT)
        return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    return format->tymed & TYMED_MFPICT ? S_OK : DV_E_TYMED;
}

STDMETHODIMP ControlPicture::GetData(FORMATETC* format, STGMEDIUM* out) {
    if (const HRESULT hr = StoreNothing(out, QueryGetData(format)); FAILED(hr))
        return hr;
    const SIZE extent = PictureExtent();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    if (!block)
        return E_OUTOFMEMORY;
    *static_cast<METAFILEPICT*>(GlobalLock(block)) = {MM_ANISOTROPIC, extent.cx, extent.cy,
                                                      RecordFrame(HimetricToPixels(extent))};
    GlobalUnlock(block);
    out->tymed = TYMED_MFPICT;
    out->hMetaFilePict = block;
    return S_OK;
}

STDMETHODIMP ControlPicture::EnumFormatEtc(DWORD, IEnumFORMATETC** out) {
    return StoreNothing(out);
}

STDMETHODIMP ControlPicture::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    const HRESULT hr = m_dataSinks ? S_OK : CreateDataAdviseHolder(&m_dataSinks);
    return FAILED(hr) ? hr : m_dataSinks->Advise(this, format, flags, sink, cookie);
}

STDMETHODIMP ControlPicture::DUnadvise(DWORD cookie) {
    return m_dataSinks ? m_dataSinks->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP ControlPicture::EnumDAdvise(IEnumSTATDATA** out) {
    return m_dataSinks ? m_dataSinks->EnumAdvise(out) : StoreNothing(out, S_OK);
}

}  // namespace comkit
