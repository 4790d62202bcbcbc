// Tells from the texts that ICU puts round a negative number which of the Windows sign orders they follow.
#pragma once

#include <windows.h>

#include <string>

namespace MorlundS301 {

// The order of "-1" and of "-$1".
constexpr int kDefaultNegativeOrder = 1;

// Affixes that fit no order are reported, with the LCID, and give the default.
int NegativeOrderOfAffixes(std::wstring prefix, std::wstring suffix, bool currency, LCID lcid);

}  // namespace MorlundS301
