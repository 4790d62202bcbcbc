// The control's identity and its window.

#include "comkit/control.h"

#include <olectl.h>

#include "comkit/automation.h"
#include "comkit/typelibrary.h"

namespace comkit {
namespace {

std::optional<COLORREF> AmbientBackColor(IUnknown* site) {
    const auto ambient = Query<IDispatch>(site);
    DISPPARAMS noArguments{};
    Variant value;
    if (!ambient || FAILED(ambient->Invoke(DISPID_AMBIENT_BACKCOLOR, IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_PROPERTYGET, &noArguments, &value, nullptr, nullptr)))
        return std::nullopt;
    // A system colour has its top bit set, and comes signed from some containers and unsigned from others.
    COLORREF color;
    if (!value.ChangeType(VT_I8) ||
        FAILED(OleTranslateColor(static_cast<OLE_COLOR>(value.llVal), nullptr, &color)))
        return std::nullopt;
    return color;
}

// A disabled or read-only field asks for its colours as a label does, but should still look like a field.
bool IsField(HWND child) {
    return SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS;
}

}  // namespace

DialogControl::DialogControl(REFCLSID classId, REFIID eventsId, int templateId)
    : DialogControl(classId, eventsId, templateId, ChildTemplateSize(templateId)) {}

DialogControl::DialogControl(REFCLSID classId, REFIID eventsId, int templateId, SIZE templateSize)
    : DialogObject(templateId),
      PersistentExtent(classId, PixelsToHimetric(templateSize)),
      EventSource(eventsId),
      m_templateSize(templateSize) {}

// A container that lets go without closing the control may be half gone, so it is not called again.
void DialogControl::FinalRelease() {
    m_activation = {};
    m_clientSite.Reset();
    DialogObject::FinalRelease();
}

IUnknown* DialogControl::FindInterface(REFIID id) {
    return FirstOf({
        Offer<IViewObjectEx, IViewObject2, IViewObject>(id, this),
        Offer<IOleInPlaceObjectWindowless, IOleInPlaceObject, IOleWindow>(id, this),
        Offer<IOleInPlaceActiveObject>(id, this),
        Offer<IOleControl>(id, this),
        Offer<IOleObject>(id, this),
        Offer<IPersistStreamInit, IPersist>(id, this),
        Offer<ISpecifyPropertyPages>(id, this),
        Offer<IQuickActivate>(id, this),
        Offer<IPersistStorage>(id, this),
        Offer<IDataObject>(id, this),
        Offer<IProvideClassInfo2, IProvideClassInfo>(id, this),
        Offer<IConnectionPointContainer>(id, this),
    });
}

STDMETHODIMP DialogControl::GetClassInfo(ITypeInfo** out) {
    return GetModuleTypeInfo(ClassId(), out);
}

STDMETHODIMP DialogControl::GetGUID(DWORD kind, GUID* out) {
    return kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID ? Store(out, EventsId())
                                                    : StoreNothing(out, E_INVALIDARG);
}

HWND DialogControl::Create(HWND parent, const RECT&, LPARAM initParameter) {
    AdoptAmbientBackColor();
    return CreateModeless(parent ? parent : HWND_MESSAGE, initParameter);
}

Answer DialogControl::ProcessWindowMessage(const Message& message) {
    switch (message.id) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return PaintBackground(message);
    case WM_SETFOCUS:
        TakeFocus();
        return 0;
    case WM_MOUSEACTIVATE:
        UIActivate();
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
        NoteFocus();
        break;
    case WM_DESTROY:
        m_lastFocus = nullptr;
        break;
    }
    return kUnhandled;
}

STDMETHODIMP DialogControl::OnAmbientPropertyChange(DISPID property) {
    if (property == DISPID_AMBIENT_BACKCOLOR || property == DISPID_UNKNOWN) {
        AdoptAmbientBackColor();
        if (Window())
            RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return S_OK;
}

void DialogControl::AdoptAmbientBackColor() {
    const std::optional<COLORREF> color = AmbientBackColor(m_clientSite.Get());
    m_backColor = color.value_or(0);
    m_backBrush.reset(color ? CreateSolidBrush(*color) : nullptr);
}

Answer DialogControl::PaintBackground(const Message& message) {
    if (!m_backBrush || IsField(reinterpret_cast<HWND>(message.lParam)))
        return kUnhandled;
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, m_backColor);
    return reinterpret_cast<LRESULT>(m_backBrush.get());
}

int DialogControl::ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    const ComPtr<IOleInPlaceFrame> frame = m_activation.frame;
    if (frame)
        frame->EnableModeless(FALSE);
    const int button = MessageBoxW(Window(), text, caption, type);
    if (frame)
        frame->EnableModeless(TRUE);
    return button;
}

}  // namespace comkit
