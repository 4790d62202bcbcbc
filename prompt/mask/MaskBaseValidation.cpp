// The engine's checks of whole values, and the value text that it hands out.

#include <algorithm>
#include <cmath>

#include "comkit/guarded.h"
#include "morlund/locale/sstrlocale.h"
#include "morlund/text/neutralstr.h"
#include "prompt/mask/MaskBase.h"
#include "prompt/mask/calendarcheck.h"
#include "prompt/values/booleantext.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/valuetype.h"

using namespace MorlundS301;

namespace {

// Fills in what the caller asks for. A text that passes has an empty message.
bool Deliver(const Verdict& verdict, int* position, SWCharString* message) {
    if (position)
        *position = verdict ? verdict->position : kNoPosition;
    if (message)
        *message = verdict ? verdict->message : SWCharString();
    return !verdict;
}

}  // namespace

bool CMaskBase::ValidateValue(const SWCharString& text, int& position, SWCharString& message) {
    const Verdict verdict = CheckDisplayText(text);
    return Deliver(verdict, &position, verdict ? &message : nullptr);
}

bool CMaskBase::Validate(const SWCharString& text, int* position, SWCharString* message) {
    return Deliver(CheckDisplayText(text), position, message);
}

bool CMaskBase::ValidateText(const SWCharString& valueText, int* position, SWCharString* message) {
    return Deliver(CheckValueText(valueText), position, message);
}

bool CMaskBase::ValidateCurrentText(const wchar_t* caption, UINT type) {
    const MaskedText shown = GetMaskedText();
    return TellUser(CheckDisplayText(SWCharString(shown.layout), ValueLengthOf(shown)), caption, type);
}

bool CMaskBase::ValidateValueText(const SWCharString& valueText, const wchar_t* caption, UINT type) {
    return TellUser(CheckValueText(valueText), caption, type);
}

bool CMaskBase::TellUser(const Verdict& verdict, const wchar_t* caption, UINT type) {
    if (!verdict)
        return true;
    ShowMessage(verdict->message, caption, type);
    SetFocus();
    SetCaret(verdict->position);
    return false;
}

void CMaskBase::ShowMessage(const SWCharString& text, const wchar_t* caption, UINT type) {
    MessageBeep(MB_ICONASTERISK);
    MessageBox(text.getString(), caption, type);
}

// ---- The checks ----

// A text given from outside is the user's input wherever it is not blank, as SetText lays it.
Verdict CMaskBase::CheckDisplayText(const SWCharString& text) {
    return CheckDisplayText(text, ValueLengthOf({text.getString(), {}}));
}

Verdict CMaskBase::CheckDisplayText(const SWCharString& text, unsigned valueLength) {
    switch (m_Type) {
    case tzRVNumber:
    case tzRVCurrency:
        return CheckNumber(text, ParseEnteredNumber(text), m_Type, GetLimits());
    case tzRVBoolean:
        return CheckBoolean(text);
    case tzRVDate:
    case tzRVTime:
    case tzRVDateTime:
        return CheckCalendarText(text, m_Type, GetLimits());
    case tzRVString:
        return CheckString(text, valueLength);
    default:
        return std::nullopt;
    }
}

Verdict CMaskBase::CheckValueText(const SWCharString& valueText) {
    // A number is judged as given: its display text is rounded.
    if (IsNumericType(m_Type))
        return CheckNumber(valueText, ParseNeutralNumber(valueText), m_Type, GetLimits());

    // What a partly filled field has saved gets the verdict that the field gave it.
    const Verdict verdict = CheckDisplayText(valueText, valueText.getNChars());
    if (verdict && IsMaskActive() && !valueText.isEmpty()) {
        if (const std::optional<std::wstring> layout = LayoutOfValue(m_mask, valueText.view()))
            return CheckDisplayText(SWCharString(*layout), valueText.getNChars());
    }
    return verdict;
}

// The mask judges the text as the field shows it, and the length limits what the host gets.
Verdict CMaskBase::CheckString(const SWCharString& text, unsigned valueLength) {
    ClampLengthRange();
    const Verdict verdict = IsMaskActive() ? CheckAgainstMask(m_mask, text.view()) : std::nullopt;
    return verdict ? verdict : CheckLength(valueLength, GetLimits());
}

bool CMaskBase::ClampLengthRange() {
    const bool outside = m_dMin < 0 || m_dMax > kLongestLengthLimit;
    m_dMin = std::max(m_dMin, 0.0);
    m_dMax = std::min(m_dMax, kLongestLengthLimit);
    return outside;
}

std::optional<Limits> CMaskBase::GetLimits() const {
    return m_bRangeLimit ? std::optional(Limits{m_dMin, m_dMax}) : std::nullopt;
}

// ---- Between the user's form and the host's ----

std::optional<double> CMaskBase::ParseDisplayNumber(const SWCharString& text) const {
    double number;
    if (m_Type == tzRVCurrency && SStringLocale::ParseCurrency(text, LOCALE_USER_DEFAULT, number))
        return UnlessLostToZero(number, text.view());
    if (IsNumericType(m_Type) && SStringLocale::ParseDouble(text, LOCALE_USER_DEFAULT, number))
        return UnlessLostToZero(number, text.view());
    return std::nullopt;
}

// Under a mask, a number that does not read as the field shows it is read from the positions that were given
// a character, as the host gets it. A '+' that a sign position took says only that the number is positive.
std::optional<double> CMaskBase::ParseEnteredNumber(const SWCharString& text) const {
    const std::optional<double> shown = ParseDisplayNumber(text);
    if (shown || !IsMaskActive())
        return shown;
    const std::wstring given = NumberTextOfLayout(m_mask, text.view());
    const bool plus = given.starts_with(L'+');
    const std::optional<double> number =
        ParseDisplayNumber(SWCharString(std::wstring_view(given).substr(plus)));
    return plus && number && std::signbit(*number) ? std::nullopt : number;
}

bool CMaskBase::NeutralToDisplayText(const SWCharString& valueText, SWCharString& display) const {
    const std::optional<SWCharString> text =
        IsNumericType(m_Type) && !valueText.isEmpty() ? LocalizeNumber(valueText, m_Type) : valueText;
    if (text)
        display = *text;
    return text.has_value();
}

SWCharString CMaskBase::GetValueText() const {
    const SWCharString text = GetCurrentText();
    if (const std::optional<double> number = ParseEnteredNumber(text))
        return NeutralString::NumberToString(*number);
    if (const std::optional<bool> flag = m_Type == tzRVBoolean ? ParseEnteredBoolean(text) : std::nullopt)
        return BooleanValueText(*flag);
    if (IsMaskActive())
        return SWCharString(MaskedValueText(GetMaskedText()));
    return text;
}

// The input, with the literals between and after it, without the prompt characters that fill the rest.
std::wstring CMaskBase::MaskedValueText(const MaskedText& shown) const {
    return InsertMaskLiterals(m_mask, StripMask(m_mask, shown));
}

// For a string: the prompt characters of an unfilled position count for nothing.
unsigned CMaskBase::ValueLengthOf(const MaskedText& shown) const {
    return IsMaskActive() ? MaskedValueText(shown).size() : shown.layout.size();
}

// The text is made whole before any of it is written.
LRESULT CMaskBase::OnGetValueText(unsigned bufferSize, wchar_t* buffer) const {
    if (!buffer || bufferSize == 0)
        return 0;
    return comkit::GuardedOr(kValueTextUnread, [&] {
        const SWCharString text = GetValueText();
        const LRESULT length = text.view().copy(buffer, bufferSize - 1);
        buffer[length] = L'\0';
        return length;
    });
}
