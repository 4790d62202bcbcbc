/*
 * Finds the Windows sign order from where the sign stands in the two affixes and whether a blank
 * lies at their edges. NegativeOrderOfAffixes first simplifies both texts, then searches the
 * prefix and, if no sign is there, the suffix. Both searches answer with a number order and a
 * currency order together, and the caller's flag picks one. The currency symbol itself is never
 * examined: whatever is left beside the sign counts as the symbol.
 */
#include "morlund/locale/slocale_signs.h"

#include <algorithm>
#include <optional>

#include <unicode/uchar.h>

#include "morlund/text/messageformatter.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kMinusSign = L'\u2212';

struct Orders {
    int number;
    int currency;
};

bool IsDirectionMark(wchar_t unit) {
    return unit == L'\u200E' || unit == L'\u200F' || unit == L'\u061C';
}

// A direction mark beside the sign would spoil the tests of position: with it gone, a prefix of
// mark and minus is just "-", and the number follows the sign directly.
void Simplify(std::wstring& affix) {
    std::erase_if(affix, IsDirectionMark);
    std::ranges::replace(affix, kMinusSign, L'-');
}

bool Contains(std::wstring_view text, wchar_t unit) {
    return text.find(unit) != text.npos;
}

// The text must contain the unit. For an empty text the subtraction wraps round to npos and the
// answer would be true.
bool FirstIsAtEnd(std::wstring_view text, wchar_t unit) {
    return text.find(unit) == text.size() - 1;
}

// ICU's test also takes the no-break space as blank, which often stands between number and symbol.
bool StartsBlank(std::wstring_view text) {
    return !text.empty() && u_isblank(text.front());
}

bool EndsBlank(std::wstring_view text) {
    return !text.empty() && u_isblank(text.back());
}

// The comments show the currency orders, n being the number.
std::optional<Orders> OrdersWithSignInPrefix(std::wstring_view prefix, std::wstring_view suffix) {
    if (Contains(prefix, L'(')) {
        // Nothing after the parenthesis means that the symbol, if any, is in the suffix: "(" with
        // " $)" gives 15.
        if (FirstIsAtEnd(prefix, L'('))
            return Orders{0, StartsBlank(suffix) ? 15 : 4};  // (n $)  (n$)
        return Orders{0, EndsBlank(prefix) ? 14 : 0};        // ($ n)  ($n)
    }
    if (Contains(prefix, L'-')) {
        if (!FirstIsAtEnd(prefix, L'-'))
            return Orders{2, EndsBlank(prefix) ? 9 : 1};  // -$ n  -$n
        // The sign is last, so what remains is the symbol before it: "$ -" leaves "$ " and gives
        // 12. For a plain "-" nothing remains, and the number order is 1.
        prefix.remove_suffix(1);
        if (prefix.empty())
            return Orders{1, StartsBlank(suffix) ? 8 : 5};  // -n $  -n$
        return Orders{1, EndsBlank(prefix) ? 12 : 2};       // $ -n  $-n
    }
    return std::nullopt;
}

std::optional<Orders> OrdersWithSignInSuffix(std::wstring_view prefix, std::wstring_view suffix, LCID lcid) {
    if (Contains(suffix, L')')) {
        MORLUND_REPORT("FALSE", LcidReport(L"closing parenthesis without opening, LCID %1", lcid));
        if (suffix.starts_with(L')'))
            return Orders{0, 0};                         // ($n)
        return Orders{0, StartsBlank(suffix) ? 15 : 4};  // (n $)  (n$)
    }
    if (Contains(suffix, L'-')) {
        if (!suffix.starts_with(L'-'))
            return Orders{4, StartsBlank(suffix) ? 10 : 7};  // n $-  n$-
        // What remains is a symbol after the sign. If the prefix is empty, "- $" gives 13; with a
        // prefix of "$ ", a lone "-" gives 11.
        suffix.remove_prefix(1);
        if (prefix.empty())
            return Orders{3, StartsBlank(suffix) ? 13 : 6};  // n- $  n-$
        return Orders{3, EndsBlank(prefix) ? 11 : 3};        // $ n-  $n-
    }
    return std::nullopt;
}

}  // namespace

SWCharString LcidReport(const wchar_t* pattern, LCID lcid) {
    return (SMessageFormatter(pattern) << lcid).Format();
}

int NegativeOrderOfAffixes(std::wstring prefix, std::wstring suffix, bool currency, LCID lcid) {
    Simplify(prefix);
    Simplify(suffix);

    std::optional<Orders> orders = OrdersWithSignInPrefix(prefix, suffix);
    if (!orders)
        orders = OrdersWithSignInSuffix(prefix, suffix, lcid);
    if (!orders) {
        MORLUND_REPORT("FALSE", LcidReport(L"can't parse negative order for numbers for LCID %1", lcid));
        return kDefaultNegativeOrder;
    }
    return currency ? orders->currency : orders->number;
}

}  // namespace MorlundS301
