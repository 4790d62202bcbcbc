// Numbers and amounts of money as the text of a locale, and back. Both ways lead through neutral text.
//
// LOCALE_USER_DEFAULT stands for the user's locale. The functions may be called from any thread.
#pragma once

#include <windows.h>

#include <cstdint>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

class SStringLocale {
public:
    // Formatting always succeeds.
    static bool FormatShort(short value, LCID lcid, SWCharString& out);
    static bool FormatUShort(unsigned short value, LCID lcid, SWCharString& out);
    static bool FormatInt(int value, LCID lcid, SWCharString& out);
    static bool FormatUInt(unsigned int value, LCID lcid, SWCharString& out);
    static bool FormatInt64(std::int64_t value, LCID lcid, SWCharString& out);

    // Rounds to `nDecimals` first. Unless that is 0, the text then gets the locale's number of decimals.
    static bool FormatDouble(double value, LCID lcid, SWCharString& out, int nDecimals);

    // A whole amount has no decimals.
    static bool FormatCurrency(double value, LCID lcid, SWCharString& out);

    // A text that is no number of the locale leaves `out` alone. The integer parsers cut off a fraction, read
    // an empty text as 0, and fail with 0 for a number that is out of range.
    static bool ParseShort(const SWCharString& text, LCID lcid, short& out);
    static bool ParseUShort(const SWCharString& text, LCID lcid, unsigned short& out);
    static bool ParseInt(const SWCharString& text, LCID lcid, int& out);
    static bool ParseUInt(const SWCharString& text, LCID lcid, unsigned int& out);
    static bool ParseInt64(const SWCharString& text, LCID lcid, std::int64_t& out);
    static bool ParseDouble(const SWCharString& text, LCID lcid, double& out);

    // Reads what FormatCurrency writes. The currency symbol, or the space beside it, may be left out.
    static bool ParseCurrency(const SWCharString& text, LCID lcid, double& out);

    // A neutral text with a point gets exactly the locale's number of decimals, one without gets none.
    static bool FormatNeutral(const SWCharString& neutral, LCID lcid, SWCharString& out, bool currency);

    // Grouping symbols may stand between any digits of the integer part. An empty text succeeds and leaves
    // `out` alone.
    static bool ToNeutral(const SWCharString& text, LCID lcid, SWCharString& out, bool currency);

    // The order, 0 to 3, that puts the symbol where the negative order has it. Both are numbered as in the
    // Windows locale settings.
    static int GetPositiveCurrencyOrder(int negativeOrder);
};

}  // namespace MorlundS301
