#include "prompt/values/tostring.h"

#include <cmath>
#include <iterator>

#include "morlund/locale/slocale.h"
#include "morlund/text/messageformatter.h"
#include "morlund/text/sstringconv.h"

using namespace MorlundS301;

namespace {

// By negative-number order.
constexpr const wchar_t* kNegativePatterns[] = {L"(%.0f)", L"-%.0f", L"- %.0f", L"%.0f-", L"%.0f -"};
constexpr const wchar_t* kPlainPattern = L"%.0f";

const wchar_t* NegativePattern(int order) {
    return order >= 0 && order < std::ssize(kNegativePatterns) ? kNegativePatterns[order] : kPlainPattern;
}

}  // namespace

SWCharString ToString(double number, std::optional<int> negativeOrder) {
    // Only a negative number asks the locale.
    const wchar_t* pattern =
        number < 0 ? NegativePattern(negativeOrder ? *negativeOrder
                                                   : SLocale::GetNegativeOrder(LOCALE_USER_DEFAULT, false))
                   : kPlainPattern;
    wchar_t text[SStringConv::kMaxDoubleText];
    FormatToBuffer(text, std::size(text), pattern, std::fabs(number));
    return text;
}
