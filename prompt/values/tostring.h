// Numbers as the user reads them.
#pragma once

#include <windows.h>

#include <optional>

#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

// Rounded to a whole number, without grouping, and with the user's way of marking a negative one.
MorlundS301::SWCharString ToString(double number);

// An amount for the currency type, else a plain number. Nothing if it cannot be formatted.
std::optional<MorlundS301::SWCharString> FormatNumberText(double number, TzReportVariableValueType type,
                                                          LCID locale = LOCALE_USER_DEFAULT);

// The same for a value text of the host. Nothing if that is no number.
std::optional<MorlundS301::SWCharString> LocalizeNumber(const MorlundS301::SWCharString& valueText,
                                                        TzReportVariableValueType type,
                                                        LCID locale = LOCALE_USER_DEFAULT);
