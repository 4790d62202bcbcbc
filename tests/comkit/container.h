// A control container that writes down what the control tells it.
#pragma once

#include <windows.h>

#include <olectl.h>

#include <string>
#include <vector>

#include "comkit/dispatch.h"

using Calls = std::vector<std::string>;

class Container : public comkit::ComObject,
                  public IOleClientSite,
                  public IOleInPlaceSite,
                  public IOleControlSite,
                  public IAdviseSink,
                  public comkit::NumberedDispatch {
public:
    static constexpr RECT kPosition{10, 20, 210, 170};

    ~Container() override { DestroyWindow(window); }

    Calls TakeCalls() { return std::exchange(m_calls, {}); }

    const HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                      nullptr, nullptr);
    bool allowsActivation = true;
    OLE_COLOR backColor = RGB(1, 2, 3);

    STDMETHODIMP SaveObject() override { return Note("SaveObject"); }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* out) override { return comkit::Store(out, window); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return allowsActivation ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return Note("OnInPlaceActivate"); }
    STDMETHODIMP OnUIActivate() override { return Note("OnUIActivate"); }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO*) override {
        *position = *clip = kPosition;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return Note("OnUIDeactivate"); }
    STDMETHODIMP OnInPlaceDeactivate() override { return Note("OnInPlaceDeactivate"); }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtendedControl(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return Note("TranslateAccelerator"), S_FALSE; }
    STDMETHODIMP OnFocus(BOOL gained) override { return Note(gained ? "GotFocus" : "LostFocus"); }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { Note("OnDataChange"); }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { Note("OnViewChange"); }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override { Note("OnClose"); }

private:
    IUnknown* FindInterface(REFIID id) override {
        using comkit::Offer;
        return comkit::FirstOf({Offer<IOleClientSite>(id, this), Offer<IOleInPlaceSite, IOleWindow>(id, this),
                                Offer<IOleControlSite>(id, this), Offer<IAdviseSink>(id, this),
                                Offer<IDispatch>(id, this)});
    }

    HRESULT OnInvoke(DISPID member, DISPPARAMS*, VARIANT* result) override {
        if (member != DISPID_AMBIENT_BACKCOLOR)
            return Note("Invoke"), DISP_E_MEMBERNOTFOUND;
        result->vt = VT_UI4;
        result->ulVal = backColor;
        return S_OK;
    }

    HRESULT Note(const char* call) {
        m_calls.push_back(call);
        return S_OK;
    }

    Calls m_calls;
};
