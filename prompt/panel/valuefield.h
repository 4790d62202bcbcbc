// The place of one value in the panel: the single value, or one end of the range. It has a control of every
// kind, and the parameter decides which of them is in use.
#pragma once

#include <windows.h>

#include <optional>

#include "comkit/comptr.h"
#include "prompt/mask/MaskComb.h"
#include "prompt/mask/MaskEdit.h"
#include "prompt/panel/entrylist.h"
#include "prompt/panel/picker.h"
#include "prompt/panel/rules.h"

class ValueField {
public:
    ValueField(CMaskEdit& editBox, CMaskComb& comboBox, Picker& datePicker, Picker& timePicker)
        : edit(editBox), combo(comboBox), date(datePicker), time(timePicker) {}

    // The date picker for DateTime, null for None.
    HWND Control(ValueControlKind kind) const;

    // Only for the masked kinds.
    CMaskBase& Engine(ValueControlKind kind) const;
    void ShowText(ValueControlKind kind, const MorlundS301::SWCharString& text,
                  ISReportParameterSingleValue* given);

    // A text may be rounded, cut by a mask or only a description. So until the user changes it, it stands for
    // the value that it was given, or else for the value of the chosen entry; an entry may have been chosen
    // by the user or for the given value. A picker has no entries, and may stand for a value that it cannot
    // show.
    comkit::ComPtr<ISReportParameterSingleValue> ChosenValue(ValueControlKind kind) const;
    comkit::ComPtr<ISReportParameterSingleValue> UntouchedValue(ValueControlKind kind) const;

    // Only for the picker kinds.
    bool ShowMoment(ValueControlKind kind, const SYSTEMTIME& moment);
    std::optional<SYSTEMTIME> Moment(ValueControlKind kind) const;

    // The pickers stand for the given value until the user picks in them, or they show another moment,
    // however they would write the one that they show, and also for a value that they cannot read or show at
    // all. They go on standing for it while the combo box is in use, since the user does not change them
    // there.
    void KeepGiven(ValueControlKind kind, ISReportParameterSingleValue* given);
    // Notes what pickers that were given no value show, so that a change can be told.
    void NoteMoment(ValueControlKind kind);
    // The user has picked in the pickers, maybe the very moment that they showed, or has taken what they
    // show.
    void NotePicked() { m_picked = true; }

    // Whether the field stands for no value: it was given none, and the user has left it as it was filled.
    bool IsBlank(ValueControlKind kind) const;

    void ForgetGiven() {
        m_pickersGiven.Reset();
        m_shownMoment.reset();
        m_picked = false;
    }

    // Straight from the combo box's list: the way through the subclassed combo box is several times slower.
    EntryList Entries() const { return EntryList(combo.List().Window()); }

    // Lets go of the value that the box was given too.
    void ClearComboItems();

    // Selects the first entry with the same text, or else the first with the same but for case.
    void SelectComboItemByValue(ISReportParameterSingleValue* value);

    CMaskEdit& edit;
    CMaskComb& combo;
    Picker& date;
    Picker& time;

private:
    // Of the masked box, and of the pickers with the moment that they showed for it, or for no value.
    comkit::ComPtr<ISReportParameterSingleValue> m_given;
    comkit::ComPtr<ISReportParameterSingleValue> m_pickersGiven;
    std::optional<SYSTEMTIME> m_shownMoment;
    bool m_picked = false;
};
