// The checks of a whole value against its type, its limits and its mask, and the messages that refuse it.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"
#include "prompt/mask/masklanguage.h"
#include "prompt/values/localnumber.h"

// Numbers, OLE dates or the lengths of a string, as the type has it. Both ends are allowed.
struct Limits {
    double minimum;
    double maximum;
};

constexpr int kNoPosition = -1;
constexpr double kLongestLengthLimit = 4294967295.0;

struct Refusal {
    MorlundS301::SWCharString message;
    int position = kNoPosition;  // of the character at fault
};

// Empty for a value that passes.
using Verdict = std::optional<Refusal>;

// `number` is what could be read from `text`.
Verdict CheckNumber(const MorlundS301::SWCharString& text, std::optional<double> number,
                    TzReportVariableValueType type, std::optional<Limits> limits);

Verdict CheckBoolean(const MorlundS301::SWCharString& text);

// Limits of 0 and 0 stand for none.
Verdict CheckLength(unsigned length, std::optional<Limits> limits);

// Checks the length, and then the characters.
Verdict CheckAgainstMask(const Mask& mask, std::wstring_view text);

// Checks the characters. A text that is shorter than the mask counts as padded with blanks.
Verdict ValidateMaskedText(const Mask& mask, std::wstring_view text);

// The user's words for true and false, and the English ones, in any case.
std::optional<bool> ParseEnteredBoolean(const MorlundS301::SWCharString& text);
