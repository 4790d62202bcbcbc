#include "examples/host/parameter.h"

namespace host {

Parameter::Parameter(ParameterInfo initialInfo, ParameterValues values)
    : info(std::move(initialInfo)),
      defaults(Make<Values>(std::move(values.defaults))),
      pickList(Make<Values>(std::move(values.pickList))),
      current(Make<Values>(std::move(values.current))) {}

STDMETHODIMP Parameter::get_MinimumValue(VARIANT* out) {
    return Call([&] { return CopyLimit(&Limits::minimum, out); });
}

STDMETHODIMP Parameter::get_MaximumValue(VARIANT* out) {
    return Call([&] { return CopyLimit(&Limits::maximum, out); });
}

HRESULT Parameter::CopyLimit(Limit Limits::*which, VARIANT* out) const {
    VariantInit(out);
    if (!info.limits)
        return S_OK;

    const Limit& limit = *info.limits.*which;
    if (const auto* number = std::get_if<double>(&limit)) {
        V_R8(out) = *number;
        V_VT(out) = VT_R8;
    } else if (const auto* text = std::get_if<std::wstring>(&limit)) {
        Convert(*text, V_BSTR(out));
        V_VT(out) = VT_BSTR;
    } else {
        return VariantCopy(out, const_cast<VARIANT*>(&std::get<VARIANT>(limit)));
    }
    return S_OK;
}

STDMETHODIMP Parameter::CreateSingleValue(ISReportParameterSingleValue** out) {
    return Call([&] {
        *out = Make<SingleValue>().Detach();
        return S_OK;
    });
}

STDMETHODIMP Parameter::CreateRangeValue(ISReportParameterRangeValue** out) {
    return Call([&] {
        *out = Make<RangeValue>().Detach();
        return S_OK;
    });
}

}  // namespace host
