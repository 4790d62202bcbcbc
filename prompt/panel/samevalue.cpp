/*
 * Decides whether two values from the host mean the same. IsSameValue settles the kind of both,
 * then compares single values by null flag and text, or ranges bound by bound, with each bound's
 * value going through the comparison for single values. A flag that the host refuses counts as a
 * difference, except for the kind, which can also be told from the interfaces.
 */
#include "prompt/panel/samevalue.h"

#include "prompt/panel/rules.h"
#include "prompt/values/parameterhelpers.h"

using comkit::ComPtr;
using MorlundS301::SWCharString;

namespace {

using Single = ISReportParameterSingleValue;
using Range = ISReportParameterRangeValue;

// The second test ignores case, so "Paris" matches "PARIS". It also catches equal texts that
// cannot be read as the type, which the first test leaves unordered.
bool IsSameText(TzReportVariableValueType type, const SWCharString& a, const SWCharString& b) {
    return CompareValueTexts(type, a, b) == 0 ||
           CompareStringOrdinal(a.getString(), a.getNChars(), b.getString(), b.getNChars(), TRUE) ==
               CSTR_EQUAL;
}

// The flag that both have; nothing if they differ or one is refused.
template <class Interface>
std::optional<bool> CommonFlag(const auto& a, const auto& b, Getter<Interface, VARIANT_BOOL> getter) {
    const std::optional<bool> flag = TryReadFlag(a, getter);
    // If both are refused the two sides compare equal, but the flag handed back is then itself
    // empty.
    return flag == TryReadFlag(b, getter) ? flag : std::nullopt;
}

bool IsSameSingle(TzReportVariableValueType type, const ComPtr<Single>& a, const ComPtr<Single>& b) {
    const std::optional<bool> isNull = a && b ? CommonFlag(a, b, &Single::get_IsNull) : std::nullopt;
    // True for two outcomes: both null, which makes them the same without reading a text, and no
    // common flag, which makes them different. Only a common false goes on to the texts.
    if (isNull != false)
        return isNull.has_value();
    const std::optional<SWCharString> first = TryReadText(a, &Single::get_Value);
    const std::optional<SWCharString> second = TryReadText(b, &Single::get_Value);
    return first && second && IsSameText(type, *first, *second);
}

bool IsSameRange(TzReportVariableValueType type, const ComPtr<Range>& a, const ComPtr<Range>& b) {
    const auto isSameBound = [&](auto isOpen, auto isIncluded, auto value) {
        // Two open ends match whatever their inclusion flags and values say; one open and one
        // closed end do not.
        if (const std::optional<bool> open = CommonFlag(a, b, isOpen); open != false)
            return open.has_value();
        // Only agreement counts, not which way the flag points: 1 to 5 with the 5 included differs
        // from 1 to 5 without it.
        return CommonFlag(a, b, isIncluded).has_value() &&
               IsSameSingle(type, ReadObject(a, value), ReadObject(b, value));
    };
    return a && b &&
           isSameBound(&Range::get_HasNoLowerBound, &Range::get_IncludesLowerBound, &Range::get_FromValue) &&
           isSameBound(&Range::get_HasNoUpperBound, &Range::get_IncludesUpperBound, &Range::get_ToValue);
}

// Where the host will not say, a value that offers the interface of one kind only is of that kind.
std::optional<bool> IsSingle(ISReportParameterValue* value) {
    if (const std::optional<bool> isSingle = TryReadFlag(value, &ISReportParameterValue::get_IsSingleValue))
        return isSingle;
    const bool offersSingle = comkit::Query<Single>(value).Get() != nullptr;
    const bool offersRange = comkit::Query<Range>(value).Get() != nullptr;
    // A value that offers both interfaces, or neither, stays undecided.
    return offersSingle != offersRange ? std::optional(offersSingle) : std::nullopt;
}

}  // namespace

bool IsSameValue(TzReportVariableValueType type, ISReportParameterValue* a, ISReportParameterValue* b) {
    using comkit::Query;
    const std::optional<bool> isSingle = a && b ? IsSingle(a) : std::nullopt;
    // The kind of the first is known by now, so an undecided second differs from it and ends here
    // too. Two null pointers are not the same value either.
    if (!isSingle || IsSingle(b) != isSingle)
        return false;
    return *isSingle ? IsSameSingle(type, Query<Single>(a), Query<Single>(b))
                     : IsSameRange(type, Query<Range>(a), Query<Range>(b));
}
