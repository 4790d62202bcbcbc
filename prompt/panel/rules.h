// The panel's decisions, as functions of plain values.
#pragma once

#include <windows.h>

#include <compare>
#include <optional>

#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

// With DateTime, a date picker and a time picker stand side by side.
enum class ValueControlKind { None, Edit, Combo, Time, Date, DateTime };

constexpr bool IsMaskedKind(ValueControlKind kind) {
    return kind == ValueControlKind::Edit || kind == ValueControlKind::Combo;
}

ValueControlKind ChooseValueControlKind(TzReportVariableValueType type, bool hasChoices,
                                        bool pickFromDefaults);

struct HelpTopic {
    bool discrete;
    bool ranges;
    bool multiple;
    bool hasChoices;
    bool disallowEditing;
};

// The id of the text. Nothing for a parameter that takes neither single values nor ranges.
std::optional<int> ChooseHelpText(const HelpTopic& topic);

// Numbers, dates and times by what they stand for, and unordered if either text is not one. Other texts by
// their code units.
std::partial_ordering CompareValueTexts(TzReportVariableValueType type, const MorlundS301::SWCharString& a,
                                        const MorlundS301::SWCharString& b);
