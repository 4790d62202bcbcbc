// The texts that tell the user what is expected: the help text says how many values and how to give them,
// the hint what one value looks like.

#include <cstdlib>
#include <string>

#include "morlund/base/check.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/localresstring.h"
#include "prompt/values/tostring.h"
#include "prompt/values/valuetype.h"

using MorlundS301::SWCharString;

namespace {

// Examples do without characters that are easily taken for one another.
constexpr wchar_t kDigits[] = L"2346789";
constexpr wchar_t kSignsAndDigits[] = L"-+2346789";
constexpr wchar_t kLowerLetters[] = L"qwertyupadfghjkzxcvbnm";
constexpr wchar_t kUpperLetters[] = L"QWERTYUPADFGHJKZXCVBNM";

// Scales the random number down to an index. Dividing by RAND_MAX + 1 keeps that index below the
// length: with the 7 digits and a RAND_MAX of 32767, the largest draw gives 32767 * 7 / 32768 = 6,
// the last one. The candidates must not be empty, as index 0 is read even then.
wchar_t GetRandomChar(const SWCharString& candidates) {
    return candidates.view()[std::rand() * candidates.getNChars() / (RAND_MAX + 1)];
}

// Empty if it cannot be read.
SWCharString UserPattern(LCTYPE which) {
    // The first call only asks for the length, which counts the terminator. If it fails, the
    // length is 0, the second call writes nothing, and the result is empty. Returning c_str()
    // drops the counted terminator.
    std::wstring pattern(GetLocaleInfoW(LOCALE_USER_DEFAULT, which, nullptr, 0), L'\0');
    GetLocaleInfoW(LOCALE_USER_DEFAULT, which, pattern.data(), pattern.size());
    return pattern.c_str();
}

SWCharString PickerFormat(TzReportVariableValueType type) {
    const SWCharString date = UserPattern(LOCALE_SSHORTDATE);
    const SWCharString time = UserPattern(LOCALE_STIMEFORMAT);
    if (type == tzRVDateTime)
        return LocalResString(IDS_DATE_AND_TIME_FORMATS).AddArg(date).AddArg(time).GetString();
    // Any type but a date gets the time pattern here, so the caller has to make sure that the type
    // is a calendar type.
    return type == tzRVDate ? date : time;
}

}  // namespace

STDMETHODIMP CReportPromptInfoCtrl::get_HelpText(BSTR* pbstrHelpText) {
    if (!pbstrHelpText)
        return E_POINTER;
    return Guarded([&] {
        InitDialogForGetExtent();
        const std::optional<int> id = ChooseHelpText({.discrete = m_bSupportsDiscrete,
                                                      .ranges = m_bSupportsRange,
                                                      .multiple = m_bAllowMultipleValues,
                                                      .hasChoices = HasPickListOrDefaults(),
                                                      .disallowEditing = m_bDisallowEditing});
        // Without a parameter it is no error that no text fits; the help text is then empty.
        MORLUND_CHECK(id || !m_pParameter, "Parameter allows neither discrete nor range values");
        const SWCharString text = id ? LoadResString(*id) : L"";
        return SysReAllocString(pbstrHelpText, text.getString()) ? S_OK : E_FAIL;
    });
}

SWCharString CReportPromptInfoCtrl::MakeHintText() {
    if (!m_pParameter)
        return {};
    if (m_Type == tzRVString)
        return MakeStringHint();
    if (m_Type == tzRVBoolean)
        return LocalResString(IDS_ENTER_BOOLEAN).GetString();
    // Values in a combo box are typed, so the hint shows the written form instead of the format of
    // the pickers.
    if (IsCalendarType(m_Type))
        return MakeCalendarHint(GetValueControlKind() == ValueControlKind::Combo);
    if (!IsNumericType(m_Type))
        return {};

    if (!m_bRangeLimit)
        return LocalResString(IDS_ENTER_NUMBER).GetString();
    // A limit that cannot be formatted leaves its place in the sentence empty.
    const auto limit = [this](double number) { return FormatNumberText(number, m_Type).value_or(L""); };
    return LocalResString(IDS_ENTER_NUMBER_BETWEEN).AddArg(limit(m_dMin)).AddArg(limit(m_dMax)).GetString();
}

// An edit mask goes before the limits, which are then not mentioned. The two masks named here get
// no example and fall through to the other texts.
SWCharString CReportPromptInfoCtrl::MakeStringHint() {
    if (!m_sEditMask.isEmpty() && m_sEditMask.view() != L"Password" && m_sEditMask.view() != L"*") {
        // The example is random, so it is kept: the text that the layout measures and the one
        // shown later must be the same. Nothing here compares it with the mask, so a new mask
        // needs it reset.
        if (!m_sMaskExample)
            m_sMaskExample = MakeEditMaskExample();
        return LocalResString(IDS_MASK_EXAMPLE).AddArg(*m_sMaskExample).GetString();
    }
    if (m_bRangeLimit)
        return LocalResString(IDS_ENTER_STRING_BETWEEN)
            .AddArg(ToString(m_dMin))
            .AddArg(ToString(m_dMax))
            .GetString();
    return LocalResString(IDS_ENTER_STRING).GetString();
}

SWCharString CReportPromptInfoCtrl::MakeCalendarHint(bool isTyped) const {
    const CalendarType& calendar = CalendarTypeOf(m_Type);
    const SWCharString format = isTyped ? LoadResString(calendar.formId) : PickerFormat(m_Type);
    if (!m_bRangeLimit)
        return LocalResString(calendar.chooseId).AddArg(format).GetString();
    return calendar.ChooseBetween(m_dMin, m_dMax, format);
}

// Goes through the mask once. For >L\A00 the > adds nothing and selects capitals, L gives perhaps
// K, \A a literal A and 00 two digits: KA47.
SWCharString CReportPromptInfoCtrl::MakeEditMaskExample() const {
    SWCharString example;
    // Both cases are mixed until the first < or >, each of which holds until the next.
    SWCharString letters = SWCharString(kLowerLetters) + kUpperLetters;
    bool escaped = false;
    for (const wchar_t symbol : m_sEditMask.view()) {
        // Testing the flag also clears it, so a backslash covers one symbol only, and a double one
        // gives a single backslash.
        if (std::exchange(escaped, false)) {
            example += symbol;
            continue;
        }
        switch (symbol) {
        case L'\\':
            escaped = true;
            break;
        case L'<':
            letters = kLowerLetters;
            break;
        case L'>':
            letters = kUpperLetters;
            break;
        case L'0':
        case L'9':
            example += GetRandomChar(kDigits);
            break;
        case L'#':
            example += GetRandomChar(kSignsAndDigits);
            break;
        case L'L':
        case L'?':
        case L'&':
        case L'C':
            example += GetRandomChar(letters);
            break;
        case L'A':
        case L'a':
            example += GetRandomChar(letters + kDigits);
            break;
        default:
            example += symbol;
        }
    }
    return example;
}
