// Numbers and amounts as the user's locale shows them.
#pragma once

#include <windows.h>

#include <optional>

#include "morlund/text/neutralstr.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

// An amount for the currency type, else a plain number. Nothing if it cannot be formatted.
std::optional<MorlundS301::SWCharString> FormatNumberText(double number, TzReportVariableValueType type,
                                                          LCID locale = LOCALE_USER_DEFAULT);

// A value text of the host, as a number with nothing but blanks after it. A text that says anything more is
// no number, and is never read as the number that it starts with.
std::optional<double> ParseNeutralNumber(const MorlundS301::SWCharString& text);

// The same for a value text of the host. Nothing if that is no number.
std::optional<MorlundS301::SWCharString> LocalizeNumber(const MorlundS301::SWCharString& valueText,
                                                        TzReportVariableValueType type,
                                                        LCID locale = LOCALE_USER_DEFAULT);
