#include "prompt/panel/valuefield.h"

#include <tuple>

#include "prompt/values/parameterhelpers.h"

using comkit::ComPtr;
using MorlundS301::SWCharString;
using Single = ISReportParameterSingleValue;

namespace {

// What the pickers of a kind show: a picker keeps a part that it does not show, but need not keep it as it
// was.
auto Shown(ValueControlKind kind, const SYSTEMTIME& time) {
    const bool hasDate = kind != ValueControlKind::Time;
    const bool hasTime = kind != ValueControlKind::Date;
    return std::tuple(hasDate ? time.wYear : 0, hasDate ? time.wMonth : 0, hasDate ? time.wDay : 0,
                      hasTime ? time.wHour : 0, hasTime ? time.wMinute : 0, hasTime ? time.wSecond : 0);
}

}  // namespace

HWND ValueField::Control(ValueControlKind kind) const {
    switch (kind) {
    case ValueControlKind::Edit:
        return edit.Window();
    case ValueControlKind::Combo:
        return combo.Window();
    case ValueControlKind::Time:
        return time.Window();
    case ValueControlKind::Date:
    case ValueControlKind::DateTime:
        return date.Window();
    default:
        return nullptr;
    }
}

CMaskBase& ValueField::Engine(ValueControlKind kind) const {
    return kind == ValueControlKind::Combo ? static_cast<CMaskBase&>(combo) : edit;
}

void ValueField::ShowText(ValueControlKind kind, const SWCharString& text, Single* given) {
    Engine(kind).SetText(text);
    m_given = given;
}

ComPtr<Single> ValueField::ChosenValue(ValueControlKind kind) const {
    const ComPtr<Single> entry = kind == ValueControlKind::Combo
                                     ? comkit::Query<Single>(Entries().ValueAt(combo.List().Chosen()))
                                     : nullptr;
    if (!entry || !m_given || combo.IsModified())
        return entry;
    // The entry that was chosen for the given value may differ from it in its description, and then stands
    // for it. One that differs in case stands for another value, so the given one is checked like a typed
    // one.
    const std::optional<SWCharString> text = TryReadText(m_given, &Single::get_Value);
    return text && text->compareOrdinal(ReadText(entry, &Single::get_Value)) == 0 ? m_given : nullptr;
}

ComPtr<Single> ValueField::UntouchedValue(ValueControlKind kind) const {
    if (const ComPtr<Single> chosen = ChosenValue(kind))
        return chosen;
    if (IsMaskedKind(kind))
        return !Engine(kind).IsModified() ? m_given : nullptr;
    const std::optional<SYSTEMTIME> moment =
        m_pickersGiven && m_shownMoment && !m_picked ? Moment(kind) : std::nullopt;
    return moment && Shown(kind, *moment) == Shown(kind, *m_shownMoment) ? m_pickersGiven : nullptr;
}

bool ValueField::ShowMoment(ValueControlKind kind, const SYSTEMTIME& moment) {
    if (kind == ValueControlKind::Time)
        return time.Show(moment);

    // A value outside the limits is better shown and then refused than moved to another day. The time picker
    // has no limits, so it tells such a value from one that no picker can show.
    if (!date.Show(moment) && time.Show(moment))
        date.RemoveLimits();
    return date.Show(moment) && time.Show(moment);
}

void ValueField::NoteMoment(ValueControlKind kind) {
    if (!m_pickersGiven)
        m_shownMoment = Moment(kind);
}

bool ValueField::IsBlank(ValueControlKind kind) const {
    if (IsMaskedKind(kind))
        return !m_given && !Engine(kind).IsModified() &&
               (kind != ValueControlKind::Combo || combo.List().Chosen() == CB_ERR);
    const std::optional<SYSTEMTIME> moment = m_shownMoment && !m_picked ? Moment(kind) : std::nullopt;
    return !m_pickersGiven && moment && Shown(kind, *moment) == Shown(kind, *m_shownMoment);
}

void ValueField::KeepGiven(ValueControlKind kind, Single* given) {
    m_shownMoment = Moment(kind);
    m_pickersGiven = given;
    m_picked = false;
}

std::optional<SYSTEMTIME> ValueField::Moment(ValueControlKind kind) const {
    if (kind != ValueControlKind::DateTime)
        return kind == ValueControlKind::Time ? time.Get() : date.Get();

    const std::optional<SYSTEMTIME> day = date.Get();
    std::optional<SYSTEMTIME> moment = time.Get();
    if (!day || !moment)
        return std::nullopt;
    moment->wYear = day->wYear;
    moment->wMonth = day->wMonth;
    moment->wDay = day->wDay;
    moment->wDayOfWeek = day->wDayOfWeek;
    return moment;
}

void ValueField::ClearComboItems() {
    m_given.Reset();
    Entries().Clear();
    combo.List().Choose(CB_ERR);
}

void ValueField::SelectComboItemByValue(Single* value) {
    const std::optional<SWCharString> wanted = value ? TryReadText(value, &Single::get_Value) : std::nullopt;
    if (!wanted)
        return;

    const EntryList entries = Entries();
    for (const auto compare : {&SWCharString::compareOrdinal, &SWCharString::compareNoCase}) {
        for (int index = 0, count = entries.Count(); index < count; ++index) {
            const ComPtr<Single> entry = comkit::Query<Single>(entries.ValueAt(index));
            const std::optional<SWCharString> text =
                entry ? TryReadText(entry, &Single::get_Value) : std::nullopt;
            // An empty text and NULL are different values.
            if (text && (*text.*compare)(*wanted) == 0 &&
                ReadFlag(entry, &Single::get_IsNull) == ReadFlag(value, &Single::get_IsNull))
                return combo.List().Choose(index);
        }
    }
}
