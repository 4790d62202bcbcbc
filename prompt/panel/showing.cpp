// Putting the host's values into the panel. What the host refuses to tell is left out.

#include "prompt/mask/valuecheck.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"
#include "prompt/values/booleantext.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/localresstring.h"
#include "prompt/values/parameterhelpers.h"
#include "prompt/values/valuetype.h"

using comkit::Bstr;
using comkit::ComPtr;
using Parameter = ISReportParameter;

namespace {

// Null unless the parameter says that the collection is set, and it has a value at that index.
ComPtr<ISReportParameterValue> ValueAt(const ComPtr<Parameter>& parameter,
                                       Getter<Parameter, VARIANT_BOOL> isSet,
                                       Getter<Parameter, ISReportParameterValues*> collection, int index) {
    if (parameter && ReadFlag(parameter, isSet)) {
        for (const ComPtr<ISReportParameterValue>& value : EachValue(ReadObject(parameter, collection))) {
            if (index-- == 0)
                return value;
        }
    }
    return nullptr;
}

// Hosts mark "no date" so.
bool IsAllZeroDate(const CalendarType& calendar, const SYSTEMTIME& moment) {
    return calendar.hasDate && moment.wYear == 0 && moment.wMonth == 0 && moment.wDay == 0;
}

}  // namespace

void CReportPromptInfoCtrl::UpdateControlData(bool bKeepCurrentValues) {
    const FieldValues untouched = bKeepCurrentValues ? UntouchedValues() : FieldValues();
    if (!bKeepCurrentValues) {
        ClearSelectedValuesList();
        // Kind None has no control to clear, and the pickers may stand for a value while a combo box is in
        // use.
        for (ValueField* field : m_fields)
            field->ForgetGiven();
        m_bGivenDiscrete = m_bGivenRange = false;
    }
    ClearComboBoxes();
    ClearValueControls();

    SetWindowTextW(Item(IDC_PROMPT_NAME), m_sPromptName.getString());
    SetWindowTextW(Item(IDC_PROMPT_TEXT), m_sPromptText.getString());
    SetWindowTextW(Item(IDC_HINT_TEXT), MakeHintText().getString());
    // The ends of a range are part of its value, as its fields are.
    if (!bKeepCurrentValues) {
        for (const Bound& bound : {m_lower, m_upper})
            SetChecked(bound.includeBox, !IsChecked(bound.noLimitBox));
        InitialiseNullBox();
    }

    const ValueControlKind kind = GetValueControlKind();
    if (kind == ValueControlKind::Edit)
        ApplyValidationToEdits();
    else if (kind == ValueControlKind::Combo)
        FillComboBoxes();
    else if (kind != ValueControlKind::None)
        InitDateTimePickerRanges(bKeepCurrentValues);

    if (!bKeepCurrentValues) {
        InitialiseControlValues();
        if (!IsMaskedKind(kind) && kind != ValueControlKind::None) {
            for (ValueField* field : m_fields)
                field->NoteMoment(kind);
        }
        return;
    }
    for (size_t index = 0; index < m_fields.size(); ++index) {
        if (untouched[index])
            SetControlValue(*m_fields[index], untouched[index].Get());
    }
}

// Values are kept only across a click on "Pick from defaults", which has just given every field the other
// kind of control. A field that the user has not touched stands for its value in the new kind too. Pickers
// that the user has not changed still stand for theirs, whatever was done in the combo box meanwhile.
CReportPromptInfoCtrl::FieldValues CReportPromptInfoCtrl::UntouchedValues() const {
    const ValueControlKind now = GetValueControlKind();
    const ValueControlKind before =
        ChooseValueControlKind(m_Type, HasPickListOrDefaults(), !IsChecked(IDC_PICK_FROM_DEFAULTS));
    FieldValues values;
    for (size_t index = 0; index < m_fields.size(); ++index) {
        values[index] = m_fields[index]->UntouchedValue(before);
        if (!values[index] && !IsMaskedKind(now))
            values[index] = m_fields[index]->UntouchedValue(now);
    }
    return values;
}

void CReportPromptInfoCtrl::ReportMissingPickList() const {
    LocalResString message(IDS_PICK_LIST_FAILED);
    message.AddArg(ReadText(m_pParameter, &Parameter::get_PickListFileName));
    MessageBoxW(Window(), message.GetString().getString(), nullptr, MB_OK);
}

void CReportPromptInfoCtrl::InitialiseNullBox() {
    if (!m_bNullable) {
        SetNullState(false);
    } else if (const ComPtr<Value> first = GetFirstCurrentValue()) {
        SetChecked(IDC_SET_TO_NULL, IsParameterNull(first));
        ApplyNullCheckBox();
    }
}

// A NULL that has others after it is just one of many values.
bool CReportPromptInfoCtrl::IsParameterNull(const ComPtr<Value>& first) const {
    return ReadFlag(first, &Value::get_IsNull) && !(m_bAllowMultipleValues && GetSecondCurrentValue());
}

void CReportPromptInfoCtrl::InitialiseControlValues() {
    if (const ComPtr<Value> first = GetFirstCurrentValue())
        return ShowCurrentValues(first);

    if (m_bAllowMultipleValues)
        EnableWindow(Item(IDC_REMOVE), false);
    if (Fire_CanValidate(!m_bAllowMultipleValues))
        ShowFirstDefault();
}

void CReportPromptInfoCtrl::ShowCurrentValues(const ComPtr<Value>& first) {
    if (IsParameterNull(first)) {
        Fire_CanValidate(true);
        return;
    }

    if (m_bAllowMultipleValues) {
        const bool filled = FillSelectedValuesList();
        if (!Fire_CanValidate(SelectedValues().Count() > 0) || !filled)
            return;
    } else if (m_bSupportsDiscrete && m_bSupportsRange) {
        // Such a parameter is saved as a single value and a range, so both must come back.
        const ComPtr<Value> second = GetSecondCurrentValue();
        if (second && ReadFlag(second, &Value::get_IsRangeValue) != ReadFlag(first, &Value::get_IsRangeValue))
            ShowValue(second);
    }
    ShowValue(first);
    Fire_CanValidate(true);
}

void CReportPromptInfoCtrl::ShowFirstDefault() {
    // A parameter that takes ranges only shows a single value as a range of one value, and a range as it is.
    ComPtr<Value> value = GetFirstDefaultValue();
    if (value && !m_bSupportsDiscrete && !ReadFlag(value, &Value::get_IsRangeValue))
        value = RangeOfOneValue(value);
    if (value && ReadFlag(value, &Value::get_IsNull))
        Fire_CanValidate(true);
    else
        ShowValue(value);
}

ComPtr<ISReportParameterValue> CReportPromptInfoCtrl::GetFirstCurrentValue() const {
    return ValueAt(m_pParameter, &Parameter::get_IsCurrentValueSet, &Parameter::get_CurrentValues, 0);
}

ComPtr<ISReportParameterValue> CReportPromptInfoCtrl::GetSecondCurrentValue() const {
    return ValueAt(m_pParameter, &Parameter::get_IsCurrentValueSet, &Parameter::get_CurrentValues, 1);
}

ComPtr<ISReportParameterValue> CReportPromptInfoCtrl::GetFirstDefaultValue() const {
    return ValueAt(m_pParameter, &Parameter::get_IsDefaultValueSet, &Parameter::get_DefaultValues, 0);
}

// A range that begins and ends with a single value. Null if the host does not play along.
ComPtr<ISReportParameterValue> CReportPromptInfoCtrl::RangeOfOneValue(const ComPtr<Value>& value) const {
    const ComPtr<SingleValue> single = ReadFlag(value, &Value::get_IsSingleValue, true)
                                           ? ReadObject(value, &Value::get_SingleValue)
                                           : nullptr;
    if (!single)
        return nullptr;
    const std::optional<SWCharString> text = TryReadText(single, &SingleValue::get_Value);
    const std::optional<SWCharString> description = TryReadText(single, &SingleValue::get_Description);
    const std::optional<bool> descriptionOnly = TryReadFlag(single, &SingleValue::get_ShowDescriptionOnly);
    const ComPtr<RangeValue> range = text && description && descriptionOnly
                                         ? ReadObject(m_pParameter, &Parameter::CreateRangeValue)
                                         : nullptr;
    const ComPtr<SingleValue> bounds[] = {range ? ReadObject(range, &RangeValue::get_FromValue) : nullptr,
                                          range ? ReadObject(range, &RangeValue::get_ToValue) : nullptr};
    if (!bounds[0] || !bounds[1])
        return nullptr;

    range->put_HasNoUpperBound(VARIANT_FALSE);
    range->put_HasNoLowerBound(VARIANT_FALSE);
    range->put_IncludesUpperBound(VARIANT_TRUE);
    range->put_IncludesLowerBound(VARIANT_TRUE);
    for (const ComPtr<SingleValue>& bound : bounds) {
        bound->put_Value(Bstr(text->view()).Get());
        bound->put_Description(Bstr(description->view()).Get());
        bound->put_ShowDescriptionOnly(comkit::ToVariantBool(*descriptionOnly));
    }
    return comkit::Query<Value>(range);
}

void CReportPromptInfoCtrl::ShowValue(const ComPtr<Value>& value) {
    if (!value || ReadFlag(value, &Value::get_IsNull))
        return;
    if (ReadFlag(value, &Value::get_IsSingleValue)) {
        m_bGivenDiscrete = true;
        SetDiscreteControlValue(comkit::Query<SingleValue>(value).Get());
    } else if (ReadFlag(value, &Value::get_IsRangeValue)) {
        m_bGivenRange = true;
        ShowRange(comkit::Query<RangeValue>(value));
    }
}

void CReportPromptInfoCtrl::ShowRange(const ComPtr<RangeValue>& range) {
    if (!range)
        return;
    SetChecked(m_lower.noLimitBox, ReadFlag(range, &RangeValue::get_HasNoLowerBound));
    SetChecked(m_upper.noLimitBox, ReadFlag(range, &RangeValue::get_HasNoUpperBound));
    UpdateLowerLimitControls();
    UpdateUpperLimitControls();
    SetChecked(m_lower.includeBox, ReadFlag(range, &RangeValue::get_IncludesLowerBound));
    SetChecked(m_upper.includeBox, ReadFlag(range, &RangeValue::get_IncludesUpperBound));
    SetRangeFromControlValue(ReadObject(range, &RangeValue::get_FromValue).Get());
    SetRangeToControlValue(ReadObject(range, &RangeValue::get_ToValue).Get());
}

void CReportPromptInfoCtrl::ClearValueControls() {
    for (ValueField* field : m_fields)
        SetControlValue(*field, nullptr);
}

// No value empties an edit or combo box, and leaves a picker as it is.
bool CReportPromptInfoCtrl::SetControlValue(ValueField& field, SingleValue* value) {
    const ValueControlKind kind = GetValueControlKind();
    if (kind == ValueControlKind::None)
        return false;

    if (IsMaskedKind(kind)) {
        const bool isCombo = kind == ValueControlKind::Combo;
        SWCharString text;
        const bool shown = GetValueDisplayText(value, !isCombo, text);
        if (isCombo)
            field.SelectComboItemByValue(value);
        field.ShowText(kind, text, value);
        return shown;
    }

    // What they stood for before stays until they are given another value, so that a refresh can tell
    // whether the user has changed them since.
    if (!value)
        return true;
    field.ForgetGiven();

    // An empty text is no value, and leaves them as they are. Only an open end gives it back as it came,
    // since nothing is picked there.
    const std::optional<SWCharString> text = TryReadText(value, &SingleValue::get_Value);
    if (text && text->isEmpty()) {
        if (IsOpenEnd(field))
            field.KeepGiven(kind, value);
        return true;
    }

    // Untouched, the pickers stand for the value as it came, whatever they show and however they would write
    // it: its spelling and its description are the host's. OK judges a value that they cannot read or show.
    // Only the all-zero date gives way to the day that they show.
    const CalendarType& calendar = CalendarTypeOf(m_Type);
    const std::optional<SYSTEMTIME> moment = text ? calendar.Read(*text) : std::nullopt;
    const bool isShown = moment && field.ShowMoment(kind, *moment);
    if (!moment || !IsAllZeroDate(calendar, *moment))
        field.KeepGiven(kind, value);
    return isShown;
}

bool CReportPromptInfoCtrl::IsOpenEnd(const ValueField& field) const {
    for (const Bound& bound : {m_lower, m_upper}) {
        if (&bound.field == &field)
            return IsChecked(bound.noLimitBox);
    }
    return false;
}

bool CReportPromptInfoCtrl::GetValueDisplayText(SingleValue* value, bool bValueOnly,
                                                SWCharString& text) const {
    text = value && !bValueOnly ? ShownDescription(value) : L"";
    if (!value || !text.isEmpty())
        return true;

    const SWCharString valueText = ReadText(value, &SingleValue::get_Value);
    if (IsNumericType(m_Type) && !valueText.isEmpty()) {
        // As the checks read it, so that a field never shows a number where they see none.
        const std::optional<double> number = ParseNeutralNumber(valueText);
        const std::optional<SWCharString> shown = number ? FormatNumberText(*number, m_Type) : std::nullopt;
        text = shown.value_or(L"");
        return shown.has_value();
    }
    text = m_Type == tzRVBoolean ? LocalizeBoolean(valueText) : valueText;
    return true;
}
