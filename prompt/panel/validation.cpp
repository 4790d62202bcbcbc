// Checking values for the host. This needs no window and shows no message.

#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/values/parameterhelpers.h"

using comkit::ComPtr;

namespace {

// The checks answer S_OK for valid, S_FALSE for invalid, and E_FAIL where the host leaves nothing to judge.
HRESULT ResultFor(bool isValid) {
    // S_FALSE is a success code too, so callers must compare with S_OK; SUCCEEDED() would take an
    // invalid value for a valid one.
    return isValid ? S_OK : S_FALSE;
}

}  // namespace

STDMETHODIMP CReportPromptInfoCtrl::ValidateValue(BSTR bstrVal, LONG* plPos, BSTR* pbstrError,
                                                  VARIANT_BOOL* pbValid) {
    if (!pbValid)
        return E_POINTER;
    *pbValid = VARIANT_FALSE;
    // Both results are set before any work that can fail, so a failure leaves the caller with
    // false and no stray string pointer to free.
    if (pbstrError)
        *pbstrError = nullptr;

    return Guarded([&] {
        // The validator needs the type, limits and mask from here before its first use. Later
        // calls return at once.
        InitValidationInfo();
        int position = -1;
        SWCharString message;
        const bool isValid = m_editValidator.ValidateText(BstrToWideString(bstrVal), &position, &message);
        // Detach() hands the string over to the caller, who has to free it, as is usual for a BSTR
        // that is passed out.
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
    // An invalid value is an answer and not a failure: S_FALSE becomes S_OK with VARIANT_FALSE,
    // while E_FAIL reaches the host as it is, also with VARIANT_FALSE.
    const HRESULT verdict = Guarded([&] { return CheckCurrentValues(); });
    *pbValid = comkit::ToVariantBool(verdict == S_OK);
    return FAILED(verdict) ? verdict : S_OK;
}

HRESULT CReportPromptInfoCtrl::CheckCurrentValues() {
    // InitValidationInfo alone would not do here, since the checks below also read the flags for
    // NULL, single values and ranges.
    EnsureInitialised();
    if (!m_pParameter)
        return E_FAIL;
    const std::optional<bool> isSet = TryReadFlag(m_pParameter, &ISReportParameter::get_IsCurrentValueSet);
    // A parameter that has no current value is invalid, but one that will not say whether it has
    // any cannot be judged.
    if (!isSet || !*isSet)
        return isSet ? ResultFor(false) : E_FAIL;

    bool isFirst = true;
    const EachValue each(ReadObject(m_pParameter, &ISReportParameter::get_CurrentValues));
    for (const ComPtr<Value>& value : each) {
        // Only the first value is asked whether it is NULL. If it is, m_bNullable alone settles
        // the verdict and the loop ends.
        if (std::exchange(isFirst, false)) {
            const std::optional<bool> isNull = TryReadFlag(value, &Value::get_IsNull);
            if (!isNull || *isNull)
                return isNull ? ResultFor(m_bNullable) : E_FAIL;
        }
        if (const HRESULT verdict = CheckCurrentValue(value); verdict != S_OK)
            return verdict;
    }
    // isFirst is still true if the loop met no value, so a parameter that claims to be set but
    // yields none gives E_FAIL, not S_OK.
    return each.IsWhole() && !isFirst ? S_OK : E_FAIL;
}

// The order of a range's bounds is not looked at.
HRESULT CReportPromptInfoCtrl::CheckCurrentValue(const ComPtr<Value>& value) {
    // A refused flag reads as false, so a value that admits to being neither single nor range ends
    // in E_FAIL. A known kind that the parameter does not support is merely invalid.
    if (ReadFlag(value, &Value::get_IsSingleValue)) {
        if (!m_bSupportsDiscrete)
            return ResultFor(false);
        return CheckValueText(comkit::Query<SingleValue>(value));
    }

    if (!ReadFlag(value, &Value::get_IsRangeValue))
        return E_FAIL;
    if (!m_bSupportsRange)
        return ResultFor(false);
    const ComPtr<RangeValue> range = comkit::Query<RangeValue>(value);
    if (!range)
        return E_FAIL;
    // An open end passes without its bound being read, whatever text the host keeps there.
    const auto checkBound = [&](auto isOpen, auto bound) {
        const std::optional<bool> open = TryReadFlag(range, isOpen);
        return !open ? E_FAIL : *open ? S_OK : CheckValueText(ReadObject(range, bound));
    };
    const HRESULT lower = checkBound(&RangeValue::get_HasNoLowerBound, &RangeValue::get_FromValue);
    // The upper bound is looked at only once the lower one has passed, so an invalid lower bound
    // gives S_FALSE even where the upper one could not be read.
    return lower == S_OK ? checkBound(&RangeValue::get_HasNoUpperBound, &RangeValue::get_ToValue) : lower;
}

// A value whose text cannot be read is not judged as an empty one.
HRESULT CReportPromptInfoCtrl::CheckValueText(const ComPtr<SingleValue>& value) {
    const std::optional<SWCharString> text =
        value ? TryReadText(value, &SingleValue::get_Value) : std::nullopt;
    // An empty text that was read does go to the validator, which decides on it like on any other.
    return text ? ResultFor(m_editValidator.ValidateText(*text, nullptr, nullptr)) : E_FAIL;
}
