#include "morlund/text/charclass.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace MorlundS301 {
namespace {

struct ClassRange {
    wchar_t first;
    wchar_t last;
    unsigned char classes;
};

constexpr ClassRange kClassRanges[] = {
#include "morlund/text/charclasses.inc"
};

bool IsOfClass(wchar_t unit, int (*asciiTest)(int), CharClass charClass) {
    return IsAscii(unit) ? asciiTest(unit) != 0 : HasWideClass(unit, charClass);
}

}  // namespace

bool HasWideClass(wchar_t unit, unsigned classes) {
    const auto range = std::ranges::lower_bound(kClassRanges, unit, {}, &ClassRange::last);
    return range != std::end(kClassRanges) && range->first <= unit && (range->classes & classes) != 0;
}

bool IsWideAlpha(wchar_t unit) {
    return IsOfClass(unit, std::isalpha, kClassAlpha);
}

bool IsWideLower(wchar_t unit) {
    return IsOfClass(unit, std::islower, kClassLower);
}

bool IsWideUpper(wchar_t unit) {
    return IsOfClass(unit, std::isupper, kClassUpper);
}

bool IsWideSpace(wchar_t unit) {
    return IsOfClass(unit, std::isspace, kClassSpace);
}

bool IsWidePunct(wchar_t unit) {
    return IsOfClass(unit, std::ispunct, kClassPunct);
}

bool IsWideDigit(wchar_t unit) {
    return IsOfClass(unit, std::isdigit, kClassDigit);
}

}  // namespace MorlundS301
