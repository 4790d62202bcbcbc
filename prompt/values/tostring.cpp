#include "prompt/values/tostring.h"

#include <cmath>
#include <iterator>

#include "morlund/locale/slocale.h"
#include "morlund/locale/sstrlocale.h"
#include "morlund/text/messageformatter.h"
#include "morlund/text/neutralstr.h"

using namespace MorlundS301;

namespace {

// The locale cuts these down to the decimals that it shows.
constexpr int kAllDecimals = 15;

// By the negative-number orders of Windows.
constexpr const wchar_t* kNegativePatterns[] = {L"(%.0f)", L"-%.0f", L"- %.0f", L"%.0f-", L"%.0f -"};

}  // namespace

SWCharString ToString(double number) {
    const wchar_t* pattern =
        number < 0 ? kNegativePatterns[SLocale::GetNegativeOrder(LOCALE_USER_DEFAULT, false)] : L"%.0f";
    wchar_t text[SStringConv::kMaxDoubleText];
    FormatToBuffer(text, std::size(text), pattern, std::fabs(number));
    return text;
}

std::optional<SWCharString> FormatNumberText(double number, TzReportVariableValueType type, LCID locale) {
    SWCharString text;
    const bool formatted = type == tzRVCurrency
                               ? SStringLocale::FormatCurrency(number, locale, text)
                               : SStringLocale::FormatDouble(number, locale, text, kAllDecimals);
    return formatted ? std::optional(std::move(text)) : std::nullopt;
}

std::optional<SWCharString> LocalizeNumber(const SWCharString& valueText, TzReportVariableValueType type,
                                           LCID locale) {
    double number;
    return NeutralString::ToNumber(valueText, number) ? FormatNumberText(number, type, locale) : std::nullopt;
}
