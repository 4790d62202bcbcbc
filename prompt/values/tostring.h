// Whole numbers as the user reads them.
#pragma once

#include <optional>

#include "morlund/text/sstring.h"

// Rounded to a whole number, without grouping. A negative one is marked as the negative-number order of
// Windows has it (0 "(1)", 1 "-1", 2 "- 1", 3 "1-", 4 "1 -"): the order given, or else the user's. Another
// order marks nothing, as in the locale's number text.
MorlundS301::SWCharString ToString(double number, std::optional<int> negativeOrder = std::nullopt);
