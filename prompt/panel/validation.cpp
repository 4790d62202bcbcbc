// Checking values for the host. This needs no window and shows no message.

#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/values/parameterhelpers.h"

using comkit::ComPtr;

namespace {

// The checks answer S_OK for valid, S_FALSE for invalid, and E_FAIL where the host leaves nothing to judge.
HRESULT ResultFor(bool isValid) {
    return isValid ? S_OK : S_FALSE;
}

}  // namespace

STDMETHODIMP CReportPromptInfoCtrl::ValidateValue(BSTR bstrVal, LONG* plPos, BSTR* pbstrError,
                                                  VARIANT_BOOL* pbValid) {
    if (!pbValid)
        return E_POINTER;
    *pbValid = VARIANT_FALSE;
    if (pbstrError)
        *pbstrError = nullptr;

    return Guarded([&] {
        InitValidationInfo();
        int position = -1;
        SWCharString message;
        const bool isValid = m_editValidator.ValidateText(BstrToWideString(bstrVal), &position, &message);
        if (pbstrError)
            *pbstrError = comkit::Bstr(message.view()).Detach();
        if (plPos)
            *plPos = position;
        return comkit::Store(pbValid, comkit::ToVariantBool(isValid));
    });
}

STDMETHODIMP CReportPromptInfoCtrl::ValidateParameter(VARIANT_BOOL* pbValid) {
    if (!pbValid)
        return E_POINTER;
    const HRESULT verdict = Guarded([&] { return CheckCurrentValues(); });
    *pbValid = comkit::ToVariantBool(verdict == S_OK);
    return FAILED(verdict) ? verdict : S_OK;
}

HRESULT CReportPromptInfoCtrl::CheckCurrentValues() {
    EnsureInitialised();
    if (!m_pParameter)
        return E_FAIL;
    if (!ReadFlag(m_pParameter, &ISReportParameter::get_IsCurrentValueSet))
        return ResultFor(false);

    bool isFirst = true;
    for (const ComPtr<Value>& value :
         EachValue(ReadObject(m_pParameter, &ISReportParameter::get_CurrentValues))) {
        if (std::exchange(isFirst, false) && ReadFlag(value, &Value::get_IsNull))
            return ResultFor(m_bNullable);
        if (const HRESULT verdict = CheckCurrentValue(value); verdict != S_OK)
            return verdict;
    }
    return isFirst ? E_FAIL : S_OK;
}

// The order of a range's bounds is not looked at.
HRESULT CReportPromptInfoCtrl::CheckCurrentValue(const ComPtr<Value>& value) {
    if (ReadFlag(value, &Value::get_IsSingleValue)) {
        if (!m_bSupportsDiscrete)
            return ResultFor(false);
        const ComPtr<SingleValue> single = comkit::Query<SingleValue>(value);
        return single ? ResultFor(IsValid(single)) : E_FAIL;
    }

    if (!ReadFlag(value, &Value::get_IsRangeValue))
        return E_FAIL;
    if (!m_bSupportsRange)
        return ResultFor(false);
    const ComPtr<RangeValue> range = comkit::Query<RangeValue>(value);
    const auto passes = [&](auto isOpen, auto bound) {
        return ReadFlag(range, isOpen) || IsValid(ReadObject(range, bound));
    };
    return range ? ResultFor(passes(&RangeValue::get_HasNoLowerBound, &RangeValue::get_FromValue) &&
                             passes(&RangeValue::get_HasNoUpperBound, &RangeValue::get_ToValue))
                 : E_FAIL;
}

bool CReportPromptInfoCtrl::IsValid(const ComPtr<SingleValue>& value) {
    return value && m_editValidator.ValidateText(ReadText(value, &SingleValue::get_Value), nullptr, nullptr);
}
