// Numbers and amounts as the user's locale shows them.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "morlund/text/neutralstr.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

// An amount for the currency type, else a plain number. Nothing if it cannot be formatted.
std::optional<MorlundS301::SWCharString> FormatNumberText(double number, TzReportVariableValueType type,
                                                          LCID locale = LOCALE_USER_DEFAULT);

// A value text of the host, as a number with nothing but blanks after it. A text that says anything more is
// no number, and is never read as the number that it starts with.
std::optional<double> ParseNeutralNumber(const MorlundS301::SWCharString& text);

// The number that a text was read as, unless it is 0 where the text says otherwise: a number too small for a
// double reads as 0, and would be saved as 0. A text says 0 when it has no other digit before an exponent.
std::optional<double> UnlessLostToZero(double number, std::wstring_view text);

// The same for a value text of the host. Nothing if that is no number.
std::optional<MorlundS301::SWCharString> LocalizeNumber(const MorlundS301::SWCharString& valueText,
                                                        TzReportVariableValueType type,
                                                        LCID locale = LOCALE_USER_DEFAULT);
