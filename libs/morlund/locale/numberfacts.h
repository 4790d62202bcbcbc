// All that it takes to write and read the numbers, or the amounts of money, of one locale.
#pragma once

#include <windows.h>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

struct NumberFacts {
    SWCharString decimalSymbol;
    SWCharString groupingSymbol;
    SWCharString currencySymbol;  // empty for plain numbers
    int groupingSize;
    int decimals;
    bool leadingZero;
    int negativeOrder;
};

// What SLocale's getters give. Asking ICU costs far more than formatting a number, so its answers are
// remembered until the module ends. Fallbacks are not, since ICU may yet be given its data.
NumberFacts GetNumberFacts(LCID lcid, bool currency);

}  // namespace MorlundS301
