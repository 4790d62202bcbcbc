// Tells from the texts that ICU puts round a negative number which of the Windows sign orders they follow,
// and words the reports about a locale's numbers.
#pragma once

#include <windows.h>

#include <string>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

// The order of "-1" and of "-$1".
constexpr int kDefaultNegativeOrder = 1;

// The pattern with the LCID, in decimal, for its placeholder %1.
SWCharString LcidReport(const wchar_t* pattern, LCID lcid);

// Affixes that fit no order are reported, with the LCID, and give the default.
int NegativeOrderOfAffixes(std::wstring prefix, std::wstring suffix, bool currency, LCID lcid);

}  // namespace MorlundS301
