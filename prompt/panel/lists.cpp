// Filling the combo boxes and the list of selected values.

#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"
#include "prompt/values/booleantext.h"
#include "prompt/values/paramdisplaystring.h"
#include "prompt/values/parameterhelpers.h"

using comkit::Bstr;
using Entries = std::vector<EntryList::Entry>;

namespace {

// What stands for a value whose display string is empty.
constexpr wchar_t kEmptyEntry[] = L"\"\"";
constexpr wchar_t kEmptyPickListEntry[] = L" ";

template <class Interface>
using DisplayString = MorlundS301::SWCharString (*)(Interface*, TzReportVariableValueType, LCID);

// The display string of a value, or what stands for it where that is empty.
template <class Interface>
MorlundS301::SWCharString DisplayText(DisplayString<Interface> make, Interface* value,
                                      TzReportVariableValueType type, const wchar_t* whenEmpty) {
    MorlundS301::SWCharString display = make(value, type, LOCALE_USER_DEFAULT);
    return display.isEmpty() ? MorlundS301::SWCharString(whenEmpty) : display;
}

}  // namespace

void CReportPromptInfoCtrl::FillComboBoxes() {
    if (!m_pParameter)
        return;

    if (m_Type == tzRVBoolean && !HasPickListOrDefaults())
        FillCombosWithBooleans();
    if (m_bHasPickList)
        FillCombosFromPickList();
    if (m_bHasDefaults)
        FillCombosFromDefaults();

    // Booleans are chosen, not typed, also where the host leaves nothing to choose from: the help text says
    // so, and the validation push has the empty field refused.
    if (m_bSupportsDiscrete)
        ApplyValidationToCombo(m_comboDiscrete);
    if (m_bSupportsRange) {
        ApplyValidationToCombo(m_comboRangeFrom);
        ApplyValidationToCombo(m_comboRangeTo);
    }
}

void CReportPromptInfoCtrl::FillCombosWithBooleans() {
    const auto create = [this](bool truth) {
        const ComPtr<SingleValue> value = ReadObject(m_pParameter, &ISReportParameter::CreateSingleValue);
        return value && SUCCEEDED(value->put_Value(Bstr(BooleanValueText(truth)).Get())) ? value : nullptr;
    };
    const ComPtr<SingleValue> trueValue = create(true);
    const ComPtr<SingleValue> falseValue = create(false);
    if (!trueValue || !falseValue)
        return;

    const Entries entries = {{BooleanWord(true), trueValue}, {BooleanWord(false), falseValue}};
    AddToCombosInUse(entries);
}

void CReportPromptInfoCtrl::FillCombosFromPickList() {
    Entries entries;
    for (const ComPtr<Value>& element : EachValue(m_pPicklistValues)) {
        const ComPtr<SingleValue> value = comkit::Query<SingleValue>(element);
        if (!value)
            continue;
        entries.push_back(
            {DisplayText(SingleValDisplayText, value.Get(), m_Type, kEmptyPickListEntry), value});
    }
    // Taking turns between the three lists costs twice as much as filling one after the other.
    for (ValueField* field : m_fields)
        field->Entries().AddAll(entries);
}

void CReportPromptInfoCtrl::FillCombosFromDefaults() {
    Entries entries;
    for (const ComPtr<Value>& value :
         EachValue(ReadObject(m_pParameter, &ISReportParameter::get_DefaultValues)))
        entries.push_back({EntryText(value.Get()), value});
    AddToCombosInUse(entries);
}

void CReportPromptInfoCtrl::AddToCombosInUse(std::span<const EntryList::Entry> entries) {
    if (m_bSupportsDiscrete)
        m_discrete.Entries().AddAll(entries);
    if (m_bSupportsRange) {
        m_rangeFrom.Entries().AddAll(entries);
        m_rangeTo.Entries().AddAll(entries);
    }
}

// False if the host does not hand out its current values. A list that the host hands out in part is shown,
// but saved back it would lose the rest.
bool CReportPromptInfoCtrl::FillSelectedValuesList() {
    const auto values = ReadObject(m_pParameter, &ISReportParameter::get_CurrentValues);
    if (!values)
        return false;
    Entries entries;
    const EachValue each(values);
    for (const ComPtr<Value>& value : each)
        entries.push_back({EntryText(value.Get()), value});
    if (!each.IsWhole())
        m_bShowsParameter = false;
    SelectedValues().AddAll(entries);
    SelectListItem(0);
    return true;
}

MorlundS301::SWCharString CReportPromptInfoCtrl::EntryText(Value* value) const {
    return DisplayText(ParamDisplayText, value, m_Type, kEmptyEntry);
}

MorlundS301::SWCharString CReportPromptInfoCtrl::EntryText(SingleValue* value) const {
    return DisplayText(SingleValDisplayText, value, m_Type, kEmptyEntry);
}

MorlundS301::SWCharString CReportPromptInfoCtrl::EntryText(RangeValue* range) const {
    return DisplayText(RangeValDisplayText, range, m_Type, kEmptyEntry);
}

void CReportPromptInfoCtrl::ClearComboBoxes() {
    for (ValueField* field : m_fields)
        field->ClearComboItems();
}

// Looks the list up among the panel's children, so a run of entries looks it up once.
EntryList CReportPromptInfoCtrl::SelectedValues() const {
    return EntryList(Item(IDC_SELECTED_VALUES));
}
