/*
 * Builds the short texts that stand for parameter values in lists. ParamText finds out the kind of
 * a value and passes it to SingleText or RangeText, and RangeText calls SingleText again for each
 * end that it has. The public functions wrap these helpers in two ways: one set gives an HRESULT
 * and a BSTR, the other a plain string. They also turn null away, which the helpers rely on for
 * the value that they are given.
 */
#include "prompt/values/paramdisplaystring.h"

#include <optional>

#include "prompt/values/booleantext.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/parameterhelpers.h"

using namespace MorlundS301;

namespace {

using Single = ISReportParameterSingleValue;
using Range = ISReportParameterRangeValue;

constexpr unsigned kMaxShownLength = 80;

// A text of 80 characters stays whole; one of 81 becomes its first 80 and three dots.
SWCharString Shortened(const SWCharString& text) {
    return text.getNChars() > kMaxShownLength ? SWCharString(text.left(kMaxShownLength) + L"...") : text;
}

// Nothing for a number that cannot be read or formatted. A number is read straight from the host's text.
std::optional<SWCharString> Localized(const SWCharString& valueText, TzReportVariableValueType type,
                                      LCID locale) {
    switch (type) {
    case tzRVString:
        return Shortened(valueText);
    case tzRVNumber:
    case tzRVCurrency:
        // An empty number counts as an empty text and not as a failure, so SingleText goes on and
        // can still add the description.
        return valueText.isEmpty() ? SWCharString() : LocalizeNumber(valueText, type, locale);
    case tzRVBoolean:
        return LocalizeBoolean(valueText);
    default:
        return valueText;
    }
}

// The order of the tests is the order of precedence: null hides everything else, and a value that
// shows only its description never has its value text read.
SWCharString SingleText(Single* value, TzReportVariableValueType type, LCID locale) {
    if (ReadFlag(value, &Single::get_IsNull))
        return L"NULL";

    const SWCharString description = ReadText(value, &Single::get_Description);
    if (ReadFlag(value, &Single::get_ShowDescriptionOnly))
        return description;

    const SWCharString valueText = ReadText(value, &Single::get_Value);
    std::optional<SWCharString> text = Localized(valueText, type, locale);
    // A number that cannot be read or formatted appears just as the host wrote it, without its
    // description.
    if (!text)
        return valueText;
    if (!description.isEmpty())
        *text << L" - " << Shortened(description);
    return std::move(*text);
}

// Without a lower bound and with an included upper bound of 5, the text of a numeric range is
// "(..", the formatted 5 and "]".
SWCharString RangeText(Range* range, TzReportVariableValueType type, LCID locale) {
    const bool includesUpper = ReadFlag(range, &Range::get_IncludesUpperBound);
    const bool includesLower = ReadFlag(range, &Range::get_IncludesLowerBound);
    const bool hasUpper = !ReadFlag(range, &Range::get_HasNoUpperBound);
    const bool hasLower = !ReadFlag(range, &Range::get_HasNoLowerBound);
    const auto boundText = [&](Getter<Range, Single*> getter) {
        // If the host hands over no object for a bound that should exist, its place stays empty
        // and the bracket still follows the flags.
        const comkit::ComPtr<Single> bound = ReadObject(range, getter);
        return bound ? SingleText(bound.Get(), type, locale) : SWCharString();
    };

    // A missing bound gets a round bracket even if the host flags it as included, since there is
    // no value to include.
    SWCharString text = hasLower && includesLower ? L"[" : L"(";
    if (hasLower)
        text << boundText(&Range::get_FromValue);
    text << L"..";
    if (hasUpper)
        text << boundText(&Range::get_ToValue);
    return text << (hasUpper && includesUpper ? L"]" : L")");
}

// Nothing if the value lacks the interface of the kind that it claims to be.
std::optional<SWCharString> ParamText(ISReportParameterValue* value, TzReportVariableValueType type,
                                      LCID locale) {
    // The value's own flag decides, and the other interface is not tried when the expected one is
    // missing.
    if (ReadFlag(value, &ISReportParameterValue::get_IsSingleValue)) {
        const comkit::ComPtr<Single> single = comkit::Query<Single>(value);
        return single ? std::optional(SingleText(single.Get(), type, locale)) : std::nullopt;
    }
    const comkit::ComPtr<Range> range = comkit::Query<Range>(value);
    return range ? std::optional(RangeText(range.Get(), type, locale)) : std::nullopt;
}

}  // namespace

// On failure the caller's text is left as it was.
HRESULT MakeSingleValDisplayString(Single* value, TzReportVariableValueType type, LCID locale,
                                   comkit::Bstr& text) {
    if (!value)
        return E_POINTER;
    text = comkit::Bstr(SingleText(value, type, locale).view());
    return S_OK;
}

HRESULT MakeRangeValDisplayString(Range* range, TzReportVariableValueType type, LCID locale,
                                  comkit::Bstr& text) {
    if (!range)
        return E_POINTER;
    text = comkit::Bstr(RangeText(range, type, locale).view());
    return S_OK;
}

HRESULT MakeParamDisplayString(ISReportParameterValue* value, TzReportVariableValueType type, LCID locale,
                               comkit::Bstr& text) {
    if (!value)
        return E_POINTER;
    const std::optional<SWCharString> shown = ParamText(value, type, locale);
    // Tells a value that contradicts its own flag from one whose text is merely empty, which
    // succeeds.
    if (!shown)
        return E_INVALIDARG;
    text = comkit::Bstr(shown->view());
    return S_OK;
}

SWCharString SingleValDisplayText(Single* value, TzReportVariableValueType type, LCID locale) {
    return value ? SingleText(value, type, locale) : SWCharString();
}

SWCharString RangeValDisplayText(Range* range, TzReportVariableValueType type, LCID locale) {
    return range ? RangeText(range, type, locale) : SWCharString();
}

// An empty result has several meanings here: no value, a missing interface, or a value whose text
// is empty. A caller that must tell them apart needs MakeParamDisplayString.
SWCharString ParamDisplayText(ISReportParameterValue* value, TzReportVariableValueType type, LCID locale) {
    return value ? ParamText(value, type, locale).value_or(SWCharString()) : SWCharString();
}
