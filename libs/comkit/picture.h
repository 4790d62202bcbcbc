// The part of a control that pictures it while it has no window, in a designer or in print: an empty frame.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include "comkit/comptr.h"

namespace comkit {

class ControlPicture : public IViewObjectEx, public IDataObject {
public:
    // IViewObject
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds,
                      const RECTL*, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** out) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;

    // IViewObject2 and IViewObjectEx
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* out) override;
    STDMETHODIMP GetRect(DWORD aspect, RECTL* out) override;
    STDMETHODIMP GetViewStatus(DWORD* out) override;
    STDMETHODIMP QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG, DWORD* out) override;
    STDMETHODIMP QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* rect, LONG, DWORD* out) override;
    STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL*) override {
        return E_NOTIMPL;
    }

    // IDataObject. The one format is the picture as a metafile.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* out) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** out) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** out) override;

protected:
    // In HIMETRIC units.
    virtual SIZE PictureExtent() = 0;

    // Tells those who asked that the picture has changed.
    void AnnounceNewPicture();

private:
    void AnnounceNewView();

    ComPtr<IAdviseSink> m_viewSink;
    DWORD m_viewFlags = 0;
    ComPtr<IDataAdviseHolder> m_dataSinks;
};

}  // namespace comkit
