/*
 * Converts between numbers and their texts. LocalizeNumber chains the two directions, reading the
 * host's text and writing it for the locale, and a failure in either step comes out as no value.
 */
#include "prompt/values/localnumber.h"

#include "morlund/locale/sstrlocale.h"
#include "morlund/text/neutralstr.h"

using namespace MorlundS301;

namespace {

// The locale cuts these down to the decimals that it shows.
constexpr int kAllDecimals = 15;

}  // namespace

std::optional<SWCharString> FormatNumberText(double number, TzReportVariableValueType type, LCID locale) {
    SWCharString text;
    const bool formatted = type == tzRVCurrency
                               ? SStringLocale::FormatCurrency(number, locale, text)
                               : SStringLocale::FormatDouble(number, locale, text, kAllDecimals);
    return formatted ? std::optional(std::move(text)) : std::nullopt;
}

std::optional<double> UnlessLostToZero(double number, std::wstring_view text) {
    // The exponent is cut off because its digits do not make a number nonzero: "0e5" is a true 0,
    // while "1e-400" reads as 0 only because it is too small, and is refused.
    const std::wstring_view digits = text.substr(0, text.find_first_of(L"eE"));
    if (number == 0 && digits.find_first_of(L"123456789") != digits.npos)
        return std::nullopt;
    return number;
}

std::optional<double> ParseNeutralNumber(const SWCharString& text) {
    double number;
    // The scan must have reached the very end of the text, so "12 apples" is not taken for 12.
    if (ScanDecimalText(text.getString(), number) != text.end().get())
        return std::nullopt;
    return UnlessLostToZero(number, text.view());
}

std::optional<SWCharString> LocalizeNumber(const SWCharString& valueText, TzReportVariableValueType type,
                                           LCID locale) {
    const std::optional<double> number = ParseNeutralNumber(valueText);
    return number ? FormatNumberText(*number, type, locale) : std::nullopt;
}
