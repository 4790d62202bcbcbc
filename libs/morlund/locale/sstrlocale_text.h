// Turns neutral text into the text of a locale and back, by given facts. SStringLocale supplies those of an
// LCID, and says what the texts look like.
#pragma once

#include <optional>
#include <string_view>

#include "morlund/locale/numberfacts.h"

namespace MorlundS301 {

SWCharString WriteNumber(std::wstring_view neutral, const NumberFacts& facts);
SWCharString WriteAmount(std::wstring_view neutral, const NumberFacts& facts);

std::optional<SWCharString> ReadNumber(std::wstring_view text, const NumberFacts& facts);
std::optional<SWCharString> ReadAmount(std::wstring_view text, const NumberFacts& facts);

// An order that is not known is reported, and gives 0.
int PositiveCurrencyOrderOf(int negativeOrder);

}  // namespace MorlundS301
