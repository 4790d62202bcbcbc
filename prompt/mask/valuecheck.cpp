#include "prompt/mask/valuecheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "morlund/text/neutralstr.h"
#include "prompt/mask/masktext.h"
#include "prompt/resources/resource.h"
#include "prompt/values/booleantext.h"
#include "prompt/values/localnumber.h"
#include "prompt/values/localresstring.h"

using MorlundS301::SWCharString;

namespace {

// As the message of the range shows it: empty if it cannot be formatted.
SWCharString FormatLimit(double limit, TzReportVariableValueType type) {
    return FormatNumberText(limit, type).value_or(SWCharString());
}

// Lengths are unsigned, so a maximum of -1 allows any.
unsigned WholeLength(double limit) {
    if (std::isnan(limit))
        return 0;
    return static_cast<std::int64_t>(std::clamp<double>(limit, INT_MIN, kLongestLengthLimit));
}

SWCharString LengthMessage(int id, int length) {
    return LocalResString(id).AddArg(length).GetString();
}

}  // namespace

Verdict CheckNumber(const SWCharString& text, std::optional<double> number, TzReportVariableValueType type,
                    std::optional<Limits> limits) {
    if (text.isEmpty())
        return Refusal{LoadResString(IDS_VALUE_REQUIRED)};
    if (!number)
        return Refusal{LoadResString(IDS_ENTER_NUMBER)};
    if (!limits || (limits->minimum <= *number && *number <= limits->maximum))
        return std::nullopt;
    return Refusal{LocalResString(IDS_VALUE_OUT_OF_RANGE)
                       .AddArg(FormatLimit(limits->minimum, type))
                       .AddArg(FormatLimit(limits->maximum, type))
                       .GetString()};
}

Verdict CheckBoolean(const SWCharString& text) {
    if (!ParseEnteredBoolean(text).has_value())
        return Refusal{LoadResString(IDS_EXPECT_BOOLEAN)};
    return std::nullopt;
}

Verdict CheckLength(unsigned length, std::optional<Limits> limits) {
    const unsigned shortest = limits ? WholeLength(limits->minimum) : 0;
    const unsigned longest = limits ? WholeLength(limits->maximum) : 0;
    if (shortest == 0 && longest == 0)
        return std::nullopt;
    if (length < shortest)
        return Refusal{length == 0 ? LoadResString(IDS_VALUE_REQUIRED)
                                   : LengthMessage(IDS_TEXT_TOO_SHORT, shortest)};
    if (length > longest)
        return Refusal{LengthMessage(IDS_TEXT_TOO_LONG, longest)};
    return std::nullopt;
}

Verdict CheckAgainstMask(const Mask& mask, std::wstring_view text) {
    if (std::ssize(text) > mask.Size())
        return Refusal{LengthMessage(IDS_TEXT_TOO_LONG, mask.Size()), mask.Size()};
    return ValidateMaskedText(mask, text);
}

Verdict ValidateMaskedText(const Mask& mask, std::wstring_view text) {
    const std::wstring padded = PadWithSpaces(mask, text);
    for (int position = 0; position < mask.Size(); ++position) {
        // The halves of a character beyond the basic plane are no characters of their own.
        if (IsSurrogatePair(padded[position], padded[position + 1]) && mask.TakesPairAt(position)) {
            ++position;
            continue;
        }
        if (const std::optional<int> objection = mask[position].Objection(padded[position]))
            return Refusal{LoadResString(*objection), position};
    }
    if (std::ssize(text) > mask.Size())
        return Refusal{LoadResString(IDS_LONGER_THAN_MASK)};
    return std::nullopt;
}

std::optional<bool> ParseEnteredBoolean(const SWCharString& text) {
    if (const std::optional<bool> word = ParseBooleanWord(text))
        return word;
    for (const bool value : {true, false}) {
        if (text.compareNoCase(BooleanValueText(value)) == 0)
            return value;
    }
    return std::nullopt;
}
