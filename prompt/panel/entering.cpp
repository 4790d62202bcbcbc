// From the fields to values of the host: reading, checking and building.

#include <string>

#include "morlund/base/check.h"
#include "prompt/mask/calendarcheck.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"
#include "prompt/values/localresstring.h"
#include "prompt/values/parameterhelpers.h"
#include "prompt/values/valuetype.h"

using comkit::ComPtr;
using MorlundS301::SWCharString;

namespace {

constexpr int kValueTextRoom = 65536;
constexpr wchar_t kNotWritten = 0xFFFF;

// A field that could not read its text, or a window that does not know the message, writes no terminator.
std::optional<SWCharString> MaskedValueText(HWND control) {
    // The host can put a longer text into a field than the user can.
    std::wstring text(std::max(kValueTextRoom, GetWindowTextLengthW(control) + 1), kNotWritten);
    const LRESULT length =
        SendMessageW(control, WM_GETVALUETEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (length < 0 || length >= std::ssize(text) || text[length] != L'\0')
        return std::nullopt;
    return SWCharString(text.c_str());
}

}  // namespace

bool CReportPromptInfoCtrl::GetControlValueText(const ValueField& field, SWCharString& text) const {
    const ValueControlKind kind = GetValueControlKind();
    if (kind == ValueControlKind::None)
        return false;
    if (IsMaskedKind(kind)) {
        const std::optional<SWCharString> shown = MaskedValueText(field.Control(kind));
        if (shown)
            text = *shown;
        return shown.has_value();
    }

    const std::optional<SYSTEMTIME> moment = field.Moment(kind);
    return moment && CalendarTypeOf(m_Type).write(*moment, text);
}

bool CReportPromptInfoCtrl::ValidateInput(ValueField& field) {
    const ValueControlKind kind = GetValueControlKind();
    if (!IsMaskedKind(kind))
        return ValidatePickers(field);
    if (field.ChosenValue(kind))
        return true;

    const ComPtr<SingleValue> given = field.UntouchedValue(kind);
    if (!given)
        return field.Engine(kind).ValidateCurrentText(L"", MB_OK);
    const std::optional<SWCharString> text = TryReadText(given, &SingleValue::get_Value);
    return text && field.Engine(kind).ValidateValueText(*text, L"", MB_OK);
}

bool CReportPromptInfoCtrl::ValidatePickers(ValueField& field) {
    field.date.FinishTyping();
    field.time.FinishTyping();

    const ValueControlKind kind = GetValueControlKind();
    if (kind == ValueControlKind::None)
        return false;

    const auto refuse = [&](const SWCharString& message) {
        MessageBeep(MB_ICONASTERISK);
        ShowMessageBox(message.getString());
        SetFocus(field.Control(kind));
        return false;
    };

    // Untouched pickers stand for the value that they were given, which they may not show. A value of the
    // wrong form is refused for its form. One outside the limits is refused as a picked one is, with the
    // hint, which names the limits and the format of the pickers.
    if (const ComPtr<SingleValue> given = field.UntouchedValue(kind)) {
        // A host that will not tell the value again refuses the save, which is no fault of the user's.
        const std::optional<SWCharString> text = TryReadText(given, &SingleValue::get_Value);
        if (!text)
            return false;
        if (const Verdict malformed = CheckCalendarText(*text, m_Type, std::nullopt))
            return refuse(malformed->message);
        if (!m_bRangeLimit || !CheckCalendarText(*text, m_Type, Limits{m_dMin, m_dMax}))
            return true;
    } else {
        const std::optional<SYSTEMTIME> moment = field.Moment(kind);
        if (!moment || !m_bRangeLimit || IsWithinLimits(m_Type, *moment, {m_dMin, m_dMax}))
            return moment.has_value();
    }
    return refuse(MakeHintText());
}

bool CReportPromptInfoCtrl::ValidateRangeInput() {
    const auto passes = [this](const Bound& bound) {
        return IsChecked(bound.noLimitBox) || ValidateInput(bound.field);
    };
    return GetValueControlKind() != ValueControlKind::None && passes(m_lower) && passes(m_upper);
}

bool CReportPromptInfoCtrl::WriteField(const ValueField& field, SingleValue* value) const {
    if (const ComPtr<SingleValue> source = field.UntouchedValue(GetValueControlKind()))
        return CopyParameterSingleValue(value, source.Get());
    SWCharString text;
    return GetControlValueText(field, text) && SUCCEEDED(value->put_Value(comkit::Bstr(text.view()).Get()));
}

// A one-value parameter that takes both kinds is saved as a single value and a range. Where the host gave a
// value of one kind only, the fields of the other kind stand for no value until the user touches them.
bool CReportPromptInfoCtrl::IsLeftOut(bool isRange) const {
    const ValueControlKind kind = GetValueControlKind();
    const auto isBlank = [&](const Bound& bound) {
        return bound.field.IsBlank(kind) && IsChecked(bound.includeBox) && !IsChecked(bound.noLimitBox);
    };
    const bool givenThis = isRange ? m_bGivenRange : m_bGivenDiscrete;
    const bool givenOther = isRange ? m_bGivenDiscrete : m_bGivenRange;
    return m_bSupportsDiscrete && m_bSupportsRange && givenOther && !givenThis &&
           (isRange ? isBlank(m_lower) && isBlank(m_upper) : m_discrete.IsBlank(kind));
}

// A range whose flags or bounds the host will not tell again is neither: that is no fault of the user's.
std::optional<bool> CReportPromptInfoCtrl::IsLegalRange(RangeValue* range) const {
    if (!range)
        return std::nullopt;
    const std::optional<bool> noUpper = TryReadFlag(range, &RangeValue::get_HasNoUpperBound);
    const std::optional<bool> noLower = TryReadFlag(range, &RangeValue::get_HasNoLowerBound);
    if (!noUpper || !noLower)
        return std::nullopt;
    if (*noUpper || *noLower)
        return true;
    if (!IsNumericType(m_Type) && !IsCalendarType(m_Type) && m_Type != tzRVString) {
        MORLUND_REPORT("false", "Illegal parameter type for range");
        return true;
    }

    const auto textOf = [&](auto getter) {
        const ComPtr<SingleValue> bound = ReadObject(range, getter);
        return bound ? TryReadText(bound, &SingleValue::get_Value) : std::nullopt;
    };
    const std::optional<SWCharString> from = textOf(&RangeValue::get_FromValue);
    const std::optional<SWCharString> to = from ? textOf(&RangeValue::get_ToValue) : std::nullopt;
    if (!to)
        return std::nullopt;
    return CompareValueTexts(m_Type, *from, *to) <= 0;
}

ComPtr<ISReportParameterSingleValue> CReportPromptInfoCtrl::CreateDiscreteInfo() {
    if (!m_pParameter || !ValidateDiscreteInput())
        return nullptr;
    if (const ComPtr<SingleValue> chosen = m_discrete.ChosenValue(GetValueControlKind()))
        return chosen;

    const ComPtr<SingleValue> value = ReadObject(m_pParameter, &ISReportParameter::CreateSingleValue);
    return value && WriteField(m_discrete, value.Get()) ? value : nullptr;
}

ComPtr<ISReportParameterRangeValue> CReportPromptInfoCtrl::CreateRangeInfo() {
    if (!m_pParameter || !ValidateRangeInput())
        return nullptr;
    const ComPtr<RangeValue> range = ReadObject(m_pParameter, &ISReportParameter::CreateRangeValue);
    const ComPtr<SingleValue> from = range ? ReadObject(range, &RangeValue::get_FromValue) : nullptr;
    const ComPtr<SingleValue> to = range ? ReadObject(range, &RangeValue::get_ToValue) : nullptr;
    if (!from || !to)
        return nullptr;

    // An open end gets its field's value too, but can do without.
    const auto writeValue = [&](const Bound& bound, SingleValue* value) {
        return WriteField(bound.field, value) || IsChecked(bound.noLimitBox);
    };
    const auto writeFlag = [&](auto setter, int box) {
        return SUCCEEDED((range.Get()->*setter)(comkit::ToVariantBool(IsChecked(box))));
    };
    if (!writeValue(m_lower, from.Get()) || !writeValue(m_upper, to.Get()) ||
        !writeFlag(&RangeValue::put_IncludesLowerBound, m_lower.includeBox) ||
        !writeFlag(&RangeValue::put_HasNoLowerBound, m_lower.noLimitBox) ||
        !writeFlag(&RangeValue::put_IncludesUpperBound, m_upper.includeBox) ||
        !writeFlag(&RangeValue::put_HasNoUpperBound, m_upper.noLimitBox))
        return nullptr;

    const std::optional<bool> isLegal = IsLegalRange(range.Get());
    if (isLegal == false)
        ShowMessageBox(LocalResString(IDS_RANGE_OUT_OF_ORDER).GetString().getString());
    return isLegal == true ? range : nullptr;
}
