// The locales that the tests of this folder ask about.
#pragma once

#include <set>

#include "morlund/locale/localetable.h"

constexpr LCID kEnglishUs = 0x0409;
constexpr LCID kGerman = 0x0407;
constexpr LCID kJapanese = 0x0411;
constexpr LCID kFrench = 0x040C;
constexpr LCID kSwedish = 0x041D;

// Takes the country row's LCID where there is one, else the language row's, so LCIDs that lead to
// the same row count once.
inline std::set<LCID> LcidsOfTheTable() {
    std::set<LCID> lcids;
    // LCIDs with sort bits above 0xFFFF, such as 0x20804, are not tried.
    for (LCID lcid = 0; lcid <= 0xFFFF; ++lcid) {
        if (const auto* language = MorlundS301::LanguageRowOf(lcid)) {
            const auto* country = CountryRowOf(*language, lcid);
            lcids.insert(country ? country->lcid : language->lcid);
        }
    }
    return lcids;
}
