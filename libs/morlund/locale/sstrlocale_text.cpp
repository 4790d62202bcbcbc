/*
 * Turns a neutral number such as -1234.5 into a locale's text by walking a pattern chosen by sign
 * and order: rounded and grouped digits go in at the number mark, the currency symbol at its own.
 * Reading uses the same tables backwards. What a pattern puts around the number is cut off, and
 * the rest must be a magnitude without a sign. Candidate patterns are tried in turn, and the first
 * that fits the whole text decides the sign.
 */
#include "morlund/locale/sstrlocale_text.h"

#include <algorithm>
#include <span>
#include <string>

#include "morlund/base/badallocation.h"
#include "morlund/base/check.h"
#include "morlund/base/owner.h"
#include "morlund/text/neutralstr.h"

namespace MorlundS301 {
namespace {

using View = std::wstring_view;

// A pattern shows where the number and the currency symbol stand. The tables are indexed by sign order.
constexpr wchar_t kNumberMark = L'n';
constexpr wchar_t kSymbolMark = L'$';
constexpr View kBareNumber = L"n";

constexpr View kNegativeNumberPatterns[] = {L"(n)", L"-n", L"- n", L"n-", L"n -"};
constexpr View kPositiveAmountPatterns[] = {L"$n", L"n$", L"$ n", L"n $"};
constexpr View kNegativeAmountPatterns[] = {
    L"($n)", L"-$n",  L"$-n",  L"$n-",  L"(n$)", L"-n$",  L"n-$",   L"n$-",
    L"-n $", L"-$ n", L"n $-", L"$ n-", L"$ -n", L"n- $", L"($ n)", L"(n $)",
};

// An order outside the table gives the bare number. PositiveCurrencyOrderOf relies on this,
// because "n" is not among the positive amount patterns and so shows up there as unknown.
View PatternOf(std::span<const View> patterns, int order) {
    return order >= 0 && order < std::ssize(patterns) ? patterns[order] : kBareNumber;
}

std::wstring Without(View marks, View pattern) {
    std::wstring rest(pattern);
    std::erase_if(rest, [&](wchar_t mark) { return marks.find(mark) != marks.npos; });
    return rest;
}

// The negative order alone decides both layouts, so the symbol stays on the same side for either
// sign: order 8 writes "-n $" and "n $".
View AmountPattern(bool negative, const NumberFacts& facts) {
    return negative ? PatternOf(kNegativeAmountPatterns, facts.negativeOrder)
                    : kPositiveAmountPatterns[PositiveCurrencyOrderOf(facts.negativeOrder)];
}

bool TakePrefix(View& text, View prefix) {
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

// Writing

// The digits of a magnitude as the locale shows them, without any symbols. The last `decimals` of them are
// the fraction.
struct Digits {
    // The integer part and the fraction run together without a point: 1234.50 is "123450" with 2
    // decimals.
    std::wstring units;
    std::size_t decimals = 0;
};

Digits RoundedDigits(View magnitude, const NumberFacts& facts) {
    // For a text of zeros only, the search finds nothing and the minimum removes them all. The
    // units are then empty, and "0" is put back below.
    magnitude.remove_prefix(std::min(magnitude.find_first_not_of(L'0'), magnitude.size()));
    const std::size_t point = magnitude.find(L'.');

    Digits digits{std::wstring(magnitude.substr(0, point))};
    if (digits.units.empty() && (facts.leadingZero || point == View::npos))
        digits.units = L"0";
    if (point == View::npos)
        return digits;

    const View fraction = magnitude.substr(point + 1);
    digits.decimals = std::max(facts.decimals, 0);
    for (std::size_t i = 0; i < digits.decimals; ++i)
        digits.units += i < fraction.size() ? fraction[i] : L'0';

    // Only the first digit cut off counts, and the sign is not seen here, so halves round away
    // from zero. With two decimals 9.995 becomes "999" and rounds up past its first digit, which
    // needs the extra 1 in front: "1000", or 10.00.
    const bool roundsUp = fraction.size() > digits.decimals && fraction[digits.decimals] >= L'5';
    if (roundsUp && !RoundUpDigits(digits.units.data(), std::ssize(digits.units) - 1))
        digits.units.insert(0, 1, L'1');
    // A locale without a leading zero or decimals would otherwise show a small fraction as nothing at all.
    if (digits.units.empty())
        digits.units = L"0";
    return digits;
}

void AppendDigits(SWCharString& text, const Digits& digits, const NumberFacts& facts) {
    // Counts the integer digits still to come. For "123456" with 2 decimals and groups of 3 it
    // starts at 4, is 3 after the first digit, which brings the grouping symbol, and is 0 before
    // the 5, which brings the decimal symbol: 1,234.56. Below 0 neither symbol can follow. Without
    // decimals the loop ends before 0 is seen.
    int left = digits.units.size() - digits.decimals;  // before the point
    for (const wchar_t digit : digits.units) {
        if (left == 0)
            text += facts.decimalSymbol;
        text += digit;
        if (--left > 0 && facts.groupingSize > 0 && left % facts.groupingSize == 0)
            text += facts.groupingSymbol;
    }
}

SWCharString Write(View pattern, View magnitude, const NumberFacts& facts) {
    const Digits digits = RoundedDigits(magnitude, facts);
    SWCharString text;
    text.reserve(2 * digits.units.size() + pattern.size() + facts.currencySymbol.view().size());
    for (const wchar_t mark : pattern) {
        if (mark == kNumberMark)
            AppendDigits(text, digits, facts);
        else if (mark == kSymbolMark)
            text += facts.currencySymbol;
        else
            text += mark;
    }
    return text;
}

// Reading

// What stands in the place of the number, if the rest of the text follows the pattern.
std::optional<View> NumberWithin(View text, View pattern, View symbol) {
    // For "($n)" the prefix becomes a parenthesis with the symbol, and the suffix the closing
    // parenthesis. The prefix is removed before the suffix is looked for, so the two cannot share
    // characters of a short text.
    std::wstring prefix, suffix;
    std::wstring* affix = &prefix;
    for (const wchar_t& mark : pattern) {
        if (mark == kNumberMark)
            affix = &suffix;
        else
            *affix += mark == kSymbolMark ? symbol : View(&mark, 1);
    }
    if (!TakePrefix(text, prefix) || !text.ends_with(suffix))
        return std::nullopt;
    text.remove_suffix(suffix.size());
    return text;
}

bool StartsWithDigit(View text) {
    return !text.empty() && WideCharTraits(text.front()).isDecimalDigit();
}

// Moves one or more digits from the text to `out`.
bool MoveDigits(View& text, wchar_t*& out) {
    const wchar_t* const start = out;
    for (; StartsWithDigit(text); text.remove_prefix(1))
        *out++ = text.front();
    return out != start;
}

// Writes the neutral text of a number without a sign. A 0 makes up for the digits that one side of the
// decimal symbol may lack.
bool ReadMagnitude(View text, const NumberFacts& facts, wchar_t* out) {
    const View decimalSymbol = facts.decimalSymbol.view();
    if (text.starts_with(decimalSymbol) && text != decimalSymbol) {
        *out++ = L'0';
    } else {
        // Each grouping symbol must be followed by a digit, so "1,234" is read but "1," is not.
        // The decimal symbol is checked first, and therefore ends the integer part even where both
        // symbols are the same. A decimal symbol on its own also comes here and fails for want of
        // a digit.
        do {
            if (!MoveDigits(text, out))
                return false;
        } while (!facts.groupingSymbol.isEmpty() && !text.starts_with(decimalSymbol) &&
                 TakePrefix(text, facts.groupingSymbol.view()));
    }
    if (text.empty())
        return true;

    *out++ = L'.';
    // The text may end with the decimal symbol, or with just the beginning of a longer one: "5."
    // becomes "5.0".
    if (decimalSymbol.starts_with(text)) {
        *out = L'0';
        return true;
    }
    return TakePrefix(text, decimalSymbol) && MoveDigits(text, out) && text.empty();
}

std::optional<SWCharString> Read(View pattern, bool negative, View text, const NumberFacts& facts) {
    const std::optional<View> magnitude = NumberWithin(text, pattern, facts.currencySymbol.view());
    if (!magnitude)
        return std::nullopt;

    // A negative ".5" becomes "-0.5", which is two characters longer than the text, and the end
    // takes the third. Grouping symbols only make the result shorter.
    constexpr int kRoomForSignZeroAndEnd = 3;
    // The zeros from calloc end the text, since ReadMagnitude writes no terminator.
    const MallocPtr<wchar_t> pdest(
        static_cast<wchar_t*>(std::calloc(magnitude->size() + kRoomForSignZeroAndEnd, sizeof(wchar_t))));
    if (!MORLUND_CHECK(pdest))
        throw BadAllocation();

    wchar_t* out = pdest.get();
    if (negative)
        *out++ = L'-';
    if (!ReadMagnitude(*magnitude, facts, out))
        return std::nullopt;
    return pdest.get();
}

}  // namespace

SWCharString WriteNumber(View neutral, const NumberFacts& facts) {
    const bool negative = TakePrefix(neutral, L"-");
    return Write(negative ? PatternOf(kNegativeNumberPatterns, facts.negativeOrder) : kBareNumber, neutral,
                 facts);
}

SWCharString WriteAmount(View neutral, const NumberFacts& facts) {
    const bool negative = TakePrefix(neutral, L"-");
    return Write(AmountPattern(negative, facts), neutral, facts);
}

std::optional<SWCharString> ReadNumber(View text, const NumberFacts& facts) {
    // The reading without a sign goes first. With an unknown order both tries use the bare
    // pattern, and the second then fails just as the first did.
    if (auto neutral = Read(kBareNumber, false, text, facts))
        return neutral;
    return Read(PatternOf(kNegativeNumberPatterns, facts.negativeOrder), true, text, facts);
}

std::optional<SWCharString> ReadAmount(View text, const NumberFacts& facts) {
    // An amount may also be written as a plain number, with the currency order taken for a number order.
    if (auto neutral = ReadNumber(text, facts))
        return neutral;

    for (const bool negative : {false, true}) {
        // Each round loosens the pattern: as it stands, without the space, then without space and
        // symbol. For order 8 that means "n $", "n$" and "n", then "-n $", "-n$" and "-n".
        for (const View leftOut : {L"", L" ", L" $"}) {
            if (auto neutral = Read(Without(leftOut, AmountPattern(negative, facts)), negative, text, facts))
                return neutral;
        }
    }
    return std::nullopt;
}

int PositiveCurrencyOrderOf(int negativeOrder) {
    // Without its sign marks a negative pattern is one of the positive ones: order 14, "($ n)",
    // leaves "$ n", which is order 2.
    const std::wstring withoutSign = Without(L"-()", PatternOf(kNegativeAmountPatterns, negativeOrder));
    const auto found = std::ranges::find(kPositiveAmountPatterns, withoutSign);
    if (found == std::end(kPositiveAmountPatterns)) {
        MORLUND_REPORT("FALSE", "unknown negative currency symbol order");
        return 0;
    }
    return found - kPositiveAmountPatterns;
}

}  // namespace MorlundS301
