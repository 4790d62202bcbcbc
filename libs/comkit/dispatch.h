// The two ways in which an object answers IDispatch.
#pragma once

#include "comkit/object.h"
#include "comkit/typelibrary.h"

namespace comkit {

// A dual interface, bound late through its description in the module's type library.
template <class Interface>
class Dual : public Interface {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Store(count, 1); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        return index == 0 ? GetModuleTypeInfo(__uuidof(Interface), out) : StoreNothing(out, DISP_E_BADINDEX);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        ComPtr<ITypeInfo> type;
        const HRESULT hr = GetTypeInfo(0, locale, &type);
        return FAILED(hr) ? hr : type->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID locale, WORD kind, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override {
        ComPtr<ITypeInfo> type;
        const HRESULT hr = GetTypeInfo(0, locale, &type);
        Interface* self = this;
        return FAILED(hr) ? hr : type->Invoke(self, member, kind, arguments, result, exception, badArgument);
    }
};

// For callers that know the member numbers beforehand, as with events and ambient properties.
class NumberedDispatch : public IDispatch {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Store(count, 0); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** out) override { return StoreNothing(out); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        return Guarded([&] { return OnInvoke(member, arguments, result); });
    }

protected:
    virtual HRESULT OnInvoke(DISPID member, DISPPARAMS* arguments, VARIANT* result) = 0;
};

}  // namespace comkit
