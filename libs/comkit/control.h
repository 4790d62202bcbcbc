// An ActiveX control whose window is a dialog template of the module. It always has a window while it is
// active, and has no property pages.
//
// A derived class adds its own interface (see Dual), handles the messages of its window, and raises its
// events with FireEvent. The sources are split by concern: control.cpp for the window, and
// control_embedding.cpp, control_activation.cpp and control_keyboard.cpp for the three talks with the
// container.
#pragma once

#include "comkit/dialog.h"
#include "comkit/events.h"
#include "comkit/gdi.h"
#include "comkit/persistence.h"
#include "comkit/picture.h"

namespace comkit {

class DialogControl : public DialogObject,
                      public PersistentExtent,
                      public ControlPicture,
                      public EventSource,
                      public IOleObject,
                      public IOleControl,
                      public IOleInPlaceObjectWindowless,
                      public IOleInPlaceActiveObject,
                      public IQuickActivate,
                      public ISpecifyPropertyPages,
                      public IProvideClassInfo2 {
public:
    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** out) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override { return StoreNothing(out); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** out) override { return StoreNothing(out); }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** out) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* out) override { return GetClassID(out); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* out) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* out) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** out) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* out) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG* key) override;
    STDMETHODIMP OnAmbientPropertyChange(DISPID property) override;
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleWindow, IOleInPlaceObject and IOleInPlaceObjectWindowless
    STDMETHODIMP GetWindow(HWND* out) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(const RECT* position, const RECT* clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHODIMP GetDropTarget(IDropTarget** out) override { return StoreNothing(out); }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG* key) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL active) override { return active ? S_OK : UIDeactivate(); }
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IQuickActivate
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    STDMETHODIMP SetContentExtent(SIZEL* extent) override { return SetExtent(DVASPECT_CONTENT, extent); }
    STDMETHODIMP GetContentExtent(SIZEL* out) override { return GetExtent(DVASPECT_CONTENT, out); }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* out) override { return StoreNothing(out, S_OK); }

    // IProvideClassInfo and IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** out) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* out) override;

protected:
    // The extent starts as the size of the template.
    DialogControl(REFCLSID classId, REFIID eventsId, int templateId);

    // In pixels.
    SIZE TemplateSize() const { return m_templateSize; }

    // Makes the window, hidden, and gives it the container's back colour. The template fixes its size. A
    // window without a parent can be measured but is never seen.
    virtual HWND Create(HWND parent, const RECT& position, LPARAM initParameter);

    // A derived class passes on the messages that it leaves, and WM_SETFOCUS and WM_DESTROY in any case.
    // WM_SETFOCUS goes on to the first or last child if Tab or an arrow key brought it, else to the child
    // that had the focus last.
    Answer ProcessWindowMessage(const Message& message) override;

    // Also disables the container's modeless windows meanwhile.
    int ShowMessageBox(const wchar_t* text, const wchar_t* caption = L"", UINT type = MB_OK);

    IUnknown* FindInterface(REFIID id) override;
    void FinalRelease() override;

private:
    // What the container lends for the time of an in-place activation.
    struct Activation {
        ComPtr<IOleInPlaceSite> site;
        ComPtr<IOleInPlaceFrame> frame;
        ComPtr<IOleInPlaceUIWindow> document;
        bool uiActive = false;
    };

    struct AcceleratorsDeleter {
        void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
    };

    DialogControl(REFCLSID classId, REFIID eventsId, int templateId, SIZE templateSize);

    SIZE PictureExtent() override;

    void AdoptAmbientBackColor();
    Answer PaintBackground(const Message& message);

    HRESULT ActivateWithFocus();
    HRESULT InPlaceActivate();
    HRESULT OpenWindow();
    HRESULT UIActivate();
    void AnnounceUIActivity(bool active);

    void TakeFocus();
    void NoteFocus();
    bool HandleKey(MSG& key);
    HRESULT PassKeyToContainer(MSG& key);

    const SIZE m_templateSize;
    ComPtr<IOleClientSite> m_clientSite;
    ComPtr<IOleAdviseHolder> m_adviseSinks;
    Activation m_activation;
    COLORREF m_backColor = 0;
    OwnedBrush m_backBrush;
    HWND m_lastFocus = nullptr;
    std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorsDeleter> m_mnemonics;
};

}  // namespace comkit
