// The prompt as an ActiveX control: a panel, built for one report parameter, in which the user gives values.
//
// One class with one source file for each concern; the headings below name the files.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "comkit/control.h"
#include "comkit/dispatch.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"
#include "prompt/panel/entrylist.h"
#include "prompt/panel/rules.h"
#include "prompt/panel/valuefield.h"

class CReportPromptInfoCtrl : public comkit::DialogControl, public comkit::Dual<IReportPromptInfoCtrl> {
public:
    CReportPromptInfoCtrl();

    // IReportPromptInfoCtrl
    STDMETHODIMP put_ReportParameter(ISReportParameter* pParameter) override;
    STDMETHODIMP ValidateValue(BSTR bstrVal, LONG* plPos, BSTR* pbstrError, VARIANT_BOOL* pbValid) override;
    STDMETHODIMP ValidateParameter(VARIANT_BOOL* pbValid) override;
    STDMETHODIMP SaveChanges() override;
    STDMETHODIMP get_HelpText(BSTR* pbstrHelpText) override;

    // IOleObject
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* out) override;

private:
    using SWCharString = MorlundS301::SWCharString;
    using Value = ISReportParameterValue;
    using SingleValue = ISReportParameterSingleValue;
    using RangeValue = ISReportParameterRangeValue;
    template <class Interface>
    using ComPtr = comkit::ComPtr<Interface>;

    // One end of the range: its field and its two check boxes.
    struct Bound {
        ValueField& field;
        int includeBox;
        int noLimitBox;
    };

    // reportpromptinfoctrl.cpp: the object, its window and its event
    IUnknown* FindInterface(REFIID id) override;
    HWND Create(HWND parent, const RECT& position, LPARAM initParameter) override;
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override;
    bool OnCommand(const comkit::Message& message);
    void OnInitDialog(LPARAM initParameter);
    void OnSetFocus(const comkit::Message& message);
    void OnDestroy();
    void SubclassValueControls();
    void MakePromptNameBold();
    void MeasureExtent();
    bool Fire_CanValidate(bool canValidate);

    // snapshot.cpp: reading the parameter, in stages that each run once
    void InitDialogForGetExtent();
    void InitValidationInfo();
    void EnsureInitialised();
    void InitDialog();
    double ReadLimit(HRESULT (STDMETHODCALLTYPE ISReportParameter::*getter)(VARIANT*)) const;
    double LimitToDate(const VARIANT& limit) const;
    void ApplyTypeAndLimits(CMaskBase& engine) const;
    void ApplyValidationToEdit(CMaskEdit& edit) const;
    void ApplyValidationToCombo(CMaskComb& combo) const;
    void ApplyValidationToEdits();
    // A new parameter's pickers start at the minimum; a refresh that keeps the values keeps what they show.
    void InitDateTimePickerRanges(bool bKeepCurrentValues);
    bool HasPickListOrDefaults() const { return m_bHasPickList || m_bHasDefaults; }

    // layout.cpp: where the controls are
    void UpdateControls(bool bKeepCurrentValues);
    void RebuildControls(bool bKeepCurrentValues);
    bool UpdateControlPositions();
    void PlanControlPositions();
    void MakePlannedLayout();
    int FitHint();
    int FitLabel(int id, std::initializer_list<SWCharString> texts);
    int TopOf(int id) const;
    SIZE PanelSize() const;
    bool MoveControl(HWND control, int dx, int dy);
    void MoveControls(std::span<const int> ids, int dx, int dy);
    void ResizePanel(SIZE size);
    void GrowWindow(int dx, int dy);
    void ResetControlPositions();
    void ShiftDiscreteSection(int dx, int dy);
    void ShiftRangeSection(int dx, int dy);
    void ShiftListSection(int dx, int dy);

    // visibility.cpp: which controls are in use
    void UpdateControlVisibility();
    ValueControlKind GetValueControlKind() const;
    bool ShowPickFromDefaults() const;
    HWND GetDiscreteValueControl() const { return m_discrete.Control(GetValueControlKind()); }
    HWND GetRangeFromControl() const { return m_rangeFrom.Control(GetValueControlKind()); }
    HWND GetRangeToControl() const { return m_rangeTo.Control(GetValueControlKind()); }
    HWND GetPartnerTimePicker(HWND datePicker) const;
    void EnableValueControl(HWND control, bool enable);
    void EnableDiscreteValueControl(bool enable) { EnableValueControl(GetDiscreteValueControl(), enable); }
    void EnableRangeFromControl(bool enable) { EnableValueControl(GetRangeFromControl(), enable); }
    void EnableRangeToControl(bool enable) { EnableValueControl(GetRangeToControl(), enable); }
    void SetFocusToValueControl();
    void InitDlgWithEdit();
    void InitDlgWithCombo();
    void InitDlgWithTime();
    void InitDlgWithDate();
    void InitDlgWithDateTime();
    void InitComboBox(CMaskComb& combo) const;
    int FieldWidth() const;
    bool SetDateTimePickerWidth(int iWidth);
    void HideValueControls(ValueControlKind kind);
    void HideEditBoxes() { HideValueControls(ValueControlKind::Edit); }
    void HideComboBoxes() { HideValueControls(ValueControlKind::Combo); }
    void HideTimePickers() { HideValueControls(ValueControlKind::Time); }
    void HideDatePickers() { HideValueControls(ValueControlKind::Date); }
    void HideDateTimePickers();
    bool IsChecked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { SendMessageW(Item(id), BM_SETCHECK, checked, 0); }

    // lists.cpp: filling the combo boxes and the list of selected values
    void FillComboBoxes();
    void FillCombosWithBooleans();
    void FillCombosFromPickList();
    void FillCombosFromDefaults();
    void AddToCombosInUse(std::span<const EntryList::Entry> entries);
    bool FillSelectedValuesList();
    // Each kind by its own display string.
    SWCharString EntryText(Value* value) const;
    SWCharString EntryText(SingleValue* value) const;
    SWCharString EntryText(RangeValue* range) const;
    void ClearComboBoxes();
    void ClearSelectedValuesList() { SelectedValues().Clear(); }
    EntryList SelectedValues() const;

    // showing.cpp: putting the host's values into the panel
    using FieldValues = std::array<ComPtr<SingleValue>, 3>;  // in the order of m_fields
    void UpdateControlData(bool bKeepCurrentValues);
    FieldValues UntouchedValues() const;
    void ReportMissingPickList() const;
    void InitialiseNullBox();
    void InitialiseControlValues();
    void ShowCurrentValues(const ComPtr<Value>& first);
    void ShowFirstDefault();
    ComPtr<Value> GetFirstCurrentValue() const;
    ComPtr<Value> GetSecondCurrentValue() const;
    ComPtr<Value> GetFirstDefaultValue() const;
    bool IsParameterNull(const ComPtr<Value>& first) const;
    ComPtr<Value> RangeOfOneValue(const ComPtr<Value>& value) const;
    void ShowValue(const ComPtr<Value>& value);
    void ShowRange(const ComPtr<RangeValue>& range);
    void ClearValueControls();
    bool SetControlValue(ValueField& field, SingleValue* value);
    bool SetDiscreteControlValue(SingleValue* value) { return SetControlValue(m_discrete, value); }
    bool SetRangeFromControlValue(SingleValue* value) { return SetControlValue(m_rangeFrom, value); }
    bool SetRangeToControlValue(SingleValue* value) { return SetControlValue(m_rangeTo, value); }
    bool IsOpenEnd(const ValueField& field) const;
    // The one way from a host value to the text of a field, whether the value was given or chosen.
    bool GetValueDisplayText(SingleValue* value, bool bValueOnly, SWCharString& text) const;

    // actions.cpp: what the user does
    void OnAddDiscreteValue();
    void OnAddRangeValue();
    void AddSelectedValue(Value* value, const SWCharString& text);
    void OnRemove();
    void SelectListItem(int index);
    void OnListSelChange();
    void OnNotify(const NMHDR& header);
    void OnNoLowerLimitClicked() { OnNoLimitClicked(m_lower, m_upper); }
    void OnNoUpperLimitClicked() { OnNoLimitClicked(m_upper, m_lower); }
    void OnNoLimitClicked(const Bound& bound, const Bound& other);
    void UpdateLowerLimitControls() { UpdateLimitControls(m_lower, m_upper); }
    void UpdateUpperLimitControls() { UpdateLimitControls(m_upper, m_lower); }
    void UpdateLimitControls(const Bound& bound, const Bound& other);
    void OnNullClicked();
    void ApplyNullCheckBox();
    void SetNullState(bool isNull);
    void OnDiscreteComboSelChange() { ShowComboSelection(m_discrete); }
    void OnRangeFromComboSelChange() { ShowComboSelection(m_rangeFrom); }
    void OnRangeToComboSelChange() { ShowComboSelection(m_rangeTo); }
    void ShowComboSelection(ValueField& field);
    void OnPickFromDefaults() { UpdateControls(true); }

    // entering.cpp: from the fields to host values. Where the user is at fault, a message has been shown.
    bool GetControlValueText(const ValueField& field, SWCharString& text) const;
    bool GetDiscreteValueText(SWCharString& text) const { return GetControlValueText(m_discrete, text); }
    bool GetRangeFromText(SWCharString& text) const { return GetControlValueText(m_rangeFrom, text); }
    bool GetRangeToText(SWCharString& text) const { return GetControlValueText(m_rangeTo, text); }
    bool ValidateInput(ValueField& field);
    bool ValidatePickers(ValueField& field);
    bool ValidateDiscreteInput() { return ValidateInput(m_discrete); }
    bool ValidateRangeInput();
    bool WriteField(const ValueField& field, SingleValue* value) const;
    bool IsLeftOut(bool isRange) const;
    std::optional<bool> IsLegalRange(RangeValue* range) const;
    ComPtr<SingleValue> CreateDiscreteInfo();
    ComPtr<RangeValue> CreateRangeInfo();

    // saving.cpp
    HRESULT ReplaceCurrentValues();
    std::optional<std::vector<ComPtr<Value>>> BuildValuesToSave();
    ComPtr<Value> CreateNullValue() const;

    // validation.cpp: checking values for the host, with or without a window
    HRESULT CheckCurrentValues();
    HRESULT CheckCurrentValue(const ComPtr<Value>& value);
    HRESULT CheckValueText(const ComPtr<SingleValue>& value);

    // hints.cpp: the texts that tell the user what is expected
    SWCharString MakeHintText();
    SWCharString MakeStringHint();
    SWCharString MakeCalendarHint(bool isTyped) const;
    SWCharString MakeEditMaskExample() const;

    // The snapshot of the parameter.
    ComPtr<ISReportParameter> m_pParameter;
    bool m_bValidationInfoRead = false;
    bool m_bPromptInfoRead = false;
    bool m_bInitialised = false;
    bool m_bDialogInitialised = false;
    bool m_bExtentDirty = true;
    ComPtr<ISReportParameterValues> m_pPicklistValues;
    bool m_bHasPickList = false;
    bool m_bPickListError = false;
    SWCharString m_sPromptName;
    SWCharString m_sPromptText;
    bool m_bHasDefaults = false;
    bool m_bDisallowEditing = false;
    bool m_bSupportsDiscrete = false;
    bool m_bSupportsRange = false;
    bool m_bAllowMultipleValues = false;
    bool m_bNullable = false;
    bool m_bRangeLimit = false;
    double m_dMin = 0.0;  // a number, an OLE date or a length, by the type
    double m_dMax = 0.0;
    TzReportVariableValueType m_Type = tzRVNumber;
    SWCharString m_sEditMask;

    // The kinds of the values that the host gave the fields when they were last filled.
    bool m_bGivenDiscrete = false;
    bool m_bGivenRange = false;

    // Drawn once for a parameter, so that the hint that is shown is the one that was measured.
    std::optional<SWCharString> m_sMaskExample;

    // Changes with the parameter and with the window, which an event sink may replace at any event.
    unsigned m_generation = 0;

    // Whether the fields show the parameter, or what the user has made of it since. A refresh that fails
    // half-way leaves them showing neither, which a save must not write.
    bool m_bShowsParameter = false;

    CMaskEdit m_editDiscrete, m_editRangeFrom, m_editRangeTo;
    CMaskComb m_comboDiscrete, m_comboRangeFrom, m_comboRangeTo;
    Picker m_dtpDiscreteValueDate, m_dtpRangeFromValueDate, m_dtpRangeToValueDate;
    Picker m_dtpDiscreteValueTime, m_dtpRangeFromValueTime, m_dtpRangeToValueTime;

    ValueField m_discrete{m_editDiscrete, m_comboDiscrete, m_dtpDiscreteValueDate, m_dtpDiscreteValueTime};
    ValueField m_rangeFrom{m_editRangeFrom, m_comboRangeFrom, m_dtpRangeFromValueDate,
                           m_dtpRangeFromValueTime};
    ValueField m_rangeTo{m_editRangeTo, m_comboRangeTo, m_dtpRangeToValueDate, m_dtpRangeToValueTime};
    const std::array<ValueField*, 3> m_fields{&m_discrete, &m_rangeFrom, &m_rangeTo};
    const Bound m_lower;
    const Bound m_upper;

    // Never has a window.
    CMaskEdit m_editValidator;

    // How far the layout has moved each control from its place in the template.
    std::map<HWND, POINT> m_mapControlOffsets;

    // While a layout is worked out, its moves and the panel's size are noted here, so that each control moves
    // once, to where all the steps together put it.
    struct PlannedLayout {
        std::map<HWND, POINT> moves;
        SIZE size;
    };
    std::optional<PlannedLayout> m_plannedLayout;
    comkit::OwnedFont m_hBoldFont;
};
