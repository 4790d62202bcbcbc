/*
 * Writes and reads numbers and money in a locale's manner by way of a neutral text. To format, a
 * value becomes neutral text, which WriteNumber or WriteAmount dresses with the facts from
 * GetNumberFacts. To parse, ToNeutral strips the locale's manner and a parser of neutral text
 * yields the value. The methods for each type only choose the type and whether it is money. The
 * Format methods always return true; the Parse methods return false if either step fails.
 */
#include "morlund/locale/sstrlocale.h"

#include <array>

#include "morlund/locale/sstrlocale_text.h"
#include "morlund/text/neutralstr.h"
#include "morlund/text/sstringconv.h"

namespace MorlundS301 {
namespace {

bool FormatInteger(WholeNumber auto value, LCID lcid, SWCharString& out) {
    return SStringLocale::FormatNeutral(SStringConv::ToString(value), lcid, out, false);
}

// The type of out picks the parser, which is all that sets ParseShort apart from ParseInt64.
template <WholeNumber T>
bool ParseInteger(const SWCharString& text, LCID lcid, T& out) {
    // Must start empty: for an empty text ToNeutral succeeds without touching it, and the parser
    // then decides what an empty text means.
    SWCharString neutral;
    return SStringLocale::ToNeutral(text, lcid, neutral, false) &&
           NeutralString::IntegerParser<T>()(neutral, out);
}

bool ParseReal(const SWCharString& text, LCID lcid, double& out, bool currency) {
    SWCharString neutral;
    return SStringLocale::ToNeutral(text, lcid, neutral, currency) && NeutralString::ToNumber(neutral, out);
}

}  // namespace

bool SStringLocale::FormatShort(short value, LCID lcid, SWCharString& out) {
    return FormatInteger(value, lcid, out);
}

bool SStringLocale::FormatUShort(unsigned short value, LCID lcid, SWCharString& out) {
    return FormatInteger(value, lcid, out);
}

bool SStringLocale::FormatInt(int value, LCID lcid, SWCharString& out) {
    return FormatInteger(value, lcid, out);
}

bool SStringLocale::FormatUInt(unsigned int value, LCID lcid, SWCharString& out) {
    return FormatInteger(value, lcid, out);
}

bool SStringLocale::FormatInt64(std::int64_t value, LCID lcid, SWCharString& out) {
    return FormatInteger(value, lcid, out);
}

// Most numbers are written without a string for their neutral text.
bool SStringLocale::FormatDouble(double value, LCID lcid, SWCharString& out, int nDecimals) {
    // Room on the stack, and the view below points into it, so the view must not outlive this
    // call. An empty view means that the text was not written there, and the slower way through a
    // string is taken.
    std::array<wchar_t, NeutralString::kUsualDoubleRoom> room;
    const std::wstring_view neutral = NeutralString::FromDouble(value, nDecimals, room);
    if (neutral.empty())
        return FormatNeutral(NeutralString::FromDouble(value, nDecimals), lcid, out, false);
    out = WriteNumber(neutral, GetNumberFacts(lcid, false));
    return true;
}

// Takes no count of decimals, unlike FormatDouble; the locale's own count goes to WriteAmount with
// the facts.
bool SStringLocale::FormatCurrency(double value, LCID lcid, SWCharString& out) {
    return FormatNeutral(NeutralString::NumberToString(value), lcid, out, true);
}

bool SStringLocale::ParseShort(const SWCharString& text, LCID lcid, short& out) {
    return ParseInteger(text, lcid, out);
}

bool SStringLocale::ParseUShort(const SWCharString& text, LCID lcid, unsigned short& out) {
    return ParseInteger(text, lcid, out);
}

bool SStringLocale::ParseInt(const SWCharString& text, LCID lcid, int& out) {
    return ParseInteger(text, lcid, out);
}

bool SStringLocale::ParseUInt(const SWCharString& text, LCID lcid, unsigned int& out) {
    return ParseInteger(text, lcid, out);
}

bool SStringLocale::ParseInt64(const SWCharString& text, LCID lcid, std::int64_t& out) {
    return ParseInteger(text, lcid, out);
}

bool SStringLocale::ParseDouble(const SWCharString& text, LCID lcid, double& out) {
    return ParseReal(text, lcid, out, false);
}

bool SStringLocale::ParseCurrency(const SWCharString& text, LCID lcid, double& out) {
    return ParseReal(text, lcid, out, true);
}

bool SStringLocale::FormatNeutral(const SWCharString& neutral, LCID lcid, SWCharString& out, bool currency) {
    const auto write = currency ? WriteAmount : WriteNumber;
    // An empty neutral text gives an empty result without asking for the locale's facts, and still
    // counts as success.
    out = neutral.isEmpty() ? SWCharString() : write(neutral.view(), GetNumberFacts(lcid, currency));
    return true;
}

// Returns false if the text cannot be read as a number of the locale. In that case, and for an
// empty text, out keeps what it held.
bool SStringLocale::ToNeutral(const SWCharString& text, LCID lcid, SWCharString& out, bool currency) {
    if (text.isEmpty())
        return true;
    // The flag chooses the reader and the facts alike, so that money is read with the symbols of
    // the money format.
    const auto read = currency ? ReadAmount : ReadNumber;
    const std::optional<SWCharString> neutral = read(text.view(), GetNumberFacts(lcid, currency));
    if (neutral)
        out = *neutral;
    return neutral.has_value();
}

int SStringLocale::GetPositiveCurrencyOrder(int negativeOrder) {
    return PositiveCurrencyOrderOf(negativeOrder);
}

}  // namespace MorlundS301
