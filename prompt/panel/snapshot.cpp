// Reading the parameter, and passing its type, limits and mask on to the value controls.
// A property that the host refuses counts as false, zero or empty.

#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/values/calendartext.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/parameterhelpers.h"
#include "prompt/values/valuetype.h"

using namespace MorlundS301;
using Parameter = ISReportParameter;

namespace {

// Reads a parameter that may be missing.
class Properties {
public:
    explicit Properties(const comkit::ComPtr<Parameter>& parameter) : m_parameter(parameter) {}

    bool Flag(Getter<Parameter, VARIANT_BOOL> getter) const {
        return m_parameter && ReadFlag(m_parameter, getter);
    }
    SWCharString Text(Getter<Parameter, BSTR> getter) const {
        return m_parameter ? ReadText(m_parameter, getter) : L"";
    }

    TzReportVariableValueType Type() const {
        TzReportVariableValueType type = tzRVNumber;
        return m_parameter && SUCCEEDED(m_parameter->get_ValueType(&type)) ? type : tzRVNumber;
    }

private:
    comkit::ComPtr<Parameter> m_parameter;
};

}  // namespace

void CReportPromptInfoCtrl::InitDialogForGetExtent() {
    if (m_bPromptInfoRead)
        return;

    const Properties read(m_pParameter);
    m_Type = read.Type();
    m_bSupportsDiscrete = read.Flag(&Parameter::get_SupportsDiscreteValues);
    m_bSupportsRange = read.Flag(&Parameter::get_SupportsRangeValues);
    m_bAllowMultipleValues = read.Flag(&Parameter::get_EnableMultipleValues);
    m_bNullable = read.Flag(&Parameter::get_EnableNullValue);
    m_bHasDefaults = read.Flag(&Parameter::get_IsDefaultValueSet);
    m_bDisallowEditing = read.Flag(&Parameter::get_DisallowEditing) || m_Type == tzRVBoolean;
    m_bHasPickList = !read.Text(&Parameter::get_PickListFileName).isEmpty();

    m_sPromptName = read.Text(&Parameter::get_ParameterName);
    if (const SWCharString subreport = read.Text(&Parameter::get_ReportName); !subreport.isEmpty())
        m_sPromptName << L" (" << subreport << L")";
    m_sPromptText = read.Text(&Parameter::get_Prompt);
    if (!m_sPromptText.isEmpty())
        m_sPromptName << L":";
    m_bPromptInfoRead = true;
}

void CReportPromptInfoCtrl::InitValidationInfo() {
    if (m_bValidationInfoRead)
        return;

    const Properties read(m_pParameter);
    m_Type = read.Type();
    m_bRangeLimit = read.Flag(&Parameter::get_EnableRangeLimit);
    m_dMin = m_bRangeLimit ? ReadLimit(&Parameter::get_MinimumValue) : 0.0;
    m_dMax = m_bRangeLimit ? ReadLimit(&Parameter::get_MaximumValue) : 0.0;
    m_sEditMask = read.Text(&Parameter::get_EditMask);

    ApplyTypeAndLimits(m_editValidator);
    m_editValidator.SetMask(m_sEditMask);
    m_bValidationInfoRead = true;
}

void CReportPromptInfoCtrl::EnsureInitialised() {
    if (m_bInitialised)
        return;
    InitValidationInfo();
    InitDialogForGetExtent();
    m_bInitialised = true;
}

void CReportPromptInfoCtrl::InitDialog() {
    if (m_bDialogInitialised)
        return;
    EnsureInitialised();

    m_bHasPickList = !Properties(m_pParameter).Text(&Parameter::get_PickListFileName).isEmpty();
    if (m_bHasPickList)
        m_pPicklistValues = ReadObject(m_pParameter, &Parameter::get_PicklistValues);
    m_bPickListError = m_bHasPickList && !m_pPicklistValues;
    m_bDialogInitialised = true;
}

double CReportPromptInfoCtrl::ReadLimit(Getter<Parameter, VARIANT> getter) const {
    comkit::Variant given;
    if (FAILED((m_pParameter.Get()->*getter)(given.Put())))
        return 0.0;
    // A limit given by reference is read as the value that it refers to: a text as its text says, and not
    // by the user's decimal symbol.
    comkit::Variant limit;
    if (FAILED(VariantCopyInd(&limit, &given)))
        return 0.0;
    if (IsCalendarType(m_Type))
        return LimitToDate(limit);

    // A text that is no number, such as "1,000", is not read as the number that it starts with.
    if (limit.vt == VT_BSTR)
        return ParseNeutralNumber(BstrToWideString(limit.bstrVal)).value_or(0.0);
    return limit.ChangeType(VT_R8) ? limit.dblVal : 0.0;
}

double CReportPromptInfoCtrl::LimitToDate(const VARIANT& limit) const {
    if (limit.vt == VT_DATE || limit.vt == VT_R8)
        return limit.dblVal;

    std::optional<SYSTEMTIME> time = limit.vt == VT_BSTR && IsCalendarType(m_Type)
                                         ? CalendarTypeOf(m_Type).Read(BstrToWideString(limit.bstrVal))
                                         : std::nullopt;
    DATE date;
    return time && SystemTimeToVariantTime(&*time, &date) ? date : 0.0;
}

void CReportPromptInfoCtrl::ApplyTypeAndLimits(CMaskBase& engine) const {
    engine.m_bRangeLimit = m_bRangeLimit;
    engine.m_dMin = m_dMin;
    engine.m_dMax = m_dMax;
    engine.SetType(m_Type);
}

// These clear the control's text, so values are shown afterwards.
void CReportPromptInfoCtrl::ApplyValidationToEdit(CMaskEdit& edit) const {
    ApplyTypeAndLimits(edit);
    edit.SetEditMask(m_sEditMask);
    edit.ReapplyMask();
}

void CReportPromptInfoCtrl::ApplyValidationToCombo(CMaskComb& combo) const {
    ApplyTypeAndLimits(combo);
    combo.SetEditMask(m_sEditMask);
    combo.ReapplyMask();
}

void CReportPromptInfoCtrl::ApplyValidationToEdits() {
    for (ValueField* field : m_fields)
        ApplyValidationToEdit(field->edit);
}

// Only the days are left to the pickers. Whether a time of day is within the limits can depend on the day
// beside it, so ValidatePickers judges that.
void CReportPromptInfoCtrl::InitDateTimePickerRanges(bool bKeepCurrentValues) {
    const std::optional<SYSTEMTIME> minimum = m_bRangeLimit ? ToSystemTime(m_dMin) : std::nullopt;
    const std::optional<SYSTEMTIME> maximum = m_bRangeLimit ? ToSystemTime(m_dMax) : std::nullopt;
    for (ValueField* field : m_fields) {
        field->date.RemoveLimits();
        if (minimum && maximum) {
            if (!bKeepCurrentValues) {
                field->date.Show(*minimum);
                field->time.Show(*minimum);
            }
            field->date.LimitToDays(*minimum, *maximum);
        }
    }
}
