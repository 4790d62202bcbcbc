/*
 * Settles which kind of control takes a value, which help text suits the parameter, and how two
 * value texts compare. Nothing is kept between calls, so their order does not matter. Both the
 * help texts and the comparison work in two steps: first the topic or type picks a table or a way
 * of reading, then the remaining arguments decide within it.
 */
#include "prompt/panel/rules.h"

#include <tuple>

#include "prompt/resources/resource.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/valuetype.h"

using namespace MorlundS301;

namespace {

// String ids for one topic, told apart by how the user can give the value.
struct HelpTexts {
    int enter;
    int choose;
    int chooseOrEnter;
};

constexpr HelpTexts kValueHelp = {IDS_HELP_VALUE_ENTER, IDS_HELP_VALUE_CHOOSE,
                                  IDS_HELP_VALUE_CHOOSE_OR_ENTER};
constexpr HelpTexts kValuesHelp = {IDS_HELP_VALUES_ENTER, IDS_HELP_VALUES_CHOOSE,
                                   IDS_HELP_VALUES_CHOOSE_OR_ENTER};
constexpr HelpTexts kRangeHelp = {IDS_HELP_RANGE_ENTER, IDS_HELP_RANGE_CHOOSE,
                                  IDS_HELP_RANGE_CHOOSE_OR_ENTER};
constexpr HelpTexts kRangesHelp = {IDS_HELP_RANGES_ENTER, IDS_HELP_RANGES_CHOOSE,
                                   IDS_HELP_RANGES_CHOOSE_OR_ENTER};
constexpr HelpTexts kMixedHelp = {IDS_HELP_MIXED_ENTER, IDS_HELP_MIXED_CHOOSE,
                                  IDS_HELP_MIXED_CHOOSE_OR_ENTER};

// When single values and ranges are both taken, the mixed texts serve whether or not several
// values are allowed. Neither being taken would end at the texts for single values, so the caller
// rules that out first.
const HelpTexts& HelpTextsFor(const HelpTopic& topic) {
    if (topic.discrete && topic.ranges)
        return kMixedHelp;
    if (topic.ranges)
        return topic.multiple ? kRangesHelp : kRangeHelp;
    return topic.multiple ? kValuesHelp : kValueHelp;
}

// The day on which a time is put plays no part.
auto SortKey(TzReportVariableValueType type, const SYSTEMTIME& record) {
    // The parts run from the year down to the second, so comparing the tuples compares the
    // moments. For a time the day becomes all zeros: 10:00 on 1 January equals 10:00 on 30
    // December.
    const auto day = std::tuple(record.wYear, record.wMonth, record.wDay);
    return std::tuple(type == tzRVTime ? decltype(day)() : day, record.wHour, record.wMinute, record.wSecond);
}

}  // namespace

// For numbers, currency and strings, having choices is enough for a combo box. Calendar types also
// need pickFromDefaults: a date with choices but without that flag still gets its date picker.
ValueControlKind ChooseValueControlKind(TzReportVariableValueType type, bool hasChoices,
                                        bool pickFromDefaults) {
    using enum ValueControlKind;
    const bool picking = hasChoices && pickFromDefaults;
    switch (type) {
    case tzRVBoolean:
        return Combo;
    case tzRVNumber:
    case tzRVCurrency:
    case tzRVString:
        return hasChoices ? Combo : Edit;
    case tzRVTime:
        return picking ? Combo : Time;
    case tzRVDate:
        return picking ? Combo : Date;
    case tzRVDateTime:
        return picking ? Combo : DateTime;
    default:
        return None;
    }
}

std::optional<int> ChooseHelpText(const HelpTopic& topic) {
    if (!topic.discrete && !topic.ranges)
        return std::nullopt;
    const HelpTexts& texts = HelpTextsFor(topic);
    // Without choices the user has to type, so disallowEditing is not consulted.
    if (!topic.hasChoices)
        return texts.enter;
    return topic.disallowEditing ? texts.choose : texts.chooseOrEnter;
}

std::partial_ordering CompareValueTexts(TzReportVariableValueType type, const SWCharString& a,
                                        const SWCharString& b) {
    constexpr auto kUnordered = std::partial_ordering::unordered;
    if (IsNumericType(type)) {
        const std::optional<double> first = ParseNeutralNumber(a);
        const std::optional<double> second = ParseNeutralNumber(b);
        // Unordered is neither less, equal nor greater, so a caller's test for equality fails when
        // either text cannot be read. Comparing numbers puts 9 before 10, where their code units
        // would put 10 first.
        return first && second ? *first <=> *second : kUnordered;
    }
    if (IsCalendarType(type)) {
        const std::optional<SYSTEMTIME> first = CalendarTypeOf(type).Read(a);
        const std::optional<SYSTEMTIME> second = CalendarTypeOf(type).Read(b);
        return first && second ? SortKey(type, *first) <=> SortKey(type, *second) : kUnordered;
    }
    return a.compareOrdinal(b) <=> 0;
}
