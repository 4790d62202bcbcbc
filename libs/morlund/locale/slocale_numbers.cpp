// Reads the facts about numbers and money from ICU's formatters.
#include <optional>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>

#include "morlund/base/containers.h"
#include "morlund/base/locks.h"
#include "morlund/locale/icutext.h"
#include "morlund/locale/numberfacts.h"
#include "morlund/locale/slocale.h"
#include "morlund/locale/slocale_signs.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

using Symbols = icu::DecimalFormatSymbols;

// Symbol passes 0 to 16 on to ICU and answers any other number with an empty string.
constexpr int kSymbolCount = 17;
constexpr int kFallbackDecimals = 2;

// The header repeats ICU's numbers to do without its headers, and Symbol casts them straight to
// ICU's enum. An ICU that numbers them otherwise stops the build here.
static_assert(SLocale::kDecimalSymbol == int{Symbols::kDecimalSeparatorSymbol} &&
              SLocale::kGroupingSymbol == int{Symbols::kGroupingSeparatorSymbol} &&
              SLocale::kCurrencySymbol == int{Symbols::kCurrencySymbol});

const wchar_t* FallbackSymbol(int symbol) {
    switch (symbol) {
    case SLocale::kDecimalSymbol:
        return L".";
    case SLocale::kGroupingSymbol:
        return L",";
    case SLocale::kCurrencySymbol:
        return L"$";
    default:
        return L"";
    }
}

// A locale's format of numbers or of money. It answers with the fallbacks if ICU has none.
class LocaleFormat {
public:
    // Fetches the formatter once, as a copy of its own, so several facts are read more cheaply
    // from one object than through the SLocale functions, which build one per call.
    LocaleFormat(LCID lcid, bool currency)
        : m_lcid(lcid),
          m_currency(currency),
          m_format(
              SLocale::GetDecimalFormat(lcid, currency ? SLocale::kCurrencyStyle : SLocale::kNumberStyle)) {}

    bool Exists() const { return m_format != nullptr; }
    int Decimals() const { return m_format ? m_format->getMaximumFractionDigits() : kFallbackDecimals; }
    int GroupingSize() const { return m_format ? m_format->getGroupingSize() : 0; }
    // With a minimum of 0 integer digits a half is written ".5", else "0.5". Without a format the
    // zero is assumed.
    bool LeadingZero() const { return !m_format || m_format->getMinimumIntegerDigits() > 0; }

    SWCharString Symbol(int symbol) const {
        // This comes before the range check, so without a format an unknown symbol is reported too
        // and gives the empty fallback.
        if (!m_format) {
            MORLUND_REPORT("FALSE", LcidReport(L"ICU number format error: LCID %1", m_lcid));
            return FallbackSymbol(symbol);
        }
        if (symbol < 0 || symbol >= kSymbolCount)
            return {};
        // A copy, since findAndReplace changes the string in place and the symbols belong to the
        // formatter.
        icu::UnicodeString text =
            m_format->getDecimalFormatSymbols()->getSymbol(Symbols::ENumberFormatSymbol(symbol));
        // French groups digits with the narrow no-break space, which a dialog font may draw as a box.
        return FromIcu(text.findAndReplace(u'\u202F', u'\u00A0'));
    }

    int NegativeOrder() const {
        if (!m_format)
            return kDefaultNegativeOrder;
        // For dollars in American English the prefix is "-$" and the suffix empty, which gives
        // order 1.
        icu::UnicodeString prefix, suffix;
        m_format->getNegativePrefix(prefix);
        m_format->getNegativeSuffix(suffix);
        return NegativeOrderOfAffixes(FromIcu(prefix).getString(), FromIcu(suffix).getString(), m_currency,
                                      m_lcid);
    }

private:
    LCID m_lcid;
    bool m_currency;
    std::unique_ptr<icu::DecimalFormat> m_format;
};

// Facts once read, kept by language and by whether they are for money. Nothing removes an entry,
// and InitFormatterCache and TermFormatterCache have no effect on it.
class RememberedFacts {
public:
    bool Recall(LANGID language, bool currency, NumberFacts& facts) {
        const SSpinLockGuard guard(m_lock);
        return m_facts.Lookup({language, currency}, facts);
    }

    void Remember(LANGID language, bool currency, const NumberFacts& facts) {
        const SSpinLockGuard guard(m_lock);
        m_facts.SetAt({language, currency}, facts);
    }

private:
    SSpinLock m_lock;
    SIMap<std::pair<LANGID, bool>, NumberFacts> m_facts;
};

}  // namespace

// Gathers all facts of a locale at once and remembers them, so that formatting many numbers does
// not copy an ICU formatter for each. Two threads may gather the same facts at the same time; the
// lock is held only for the lookup and the storing.
NumberFacts GetNumberFacts(LCID lcid, bool currency) {
    static RememberedFacts remembered;

    // Resolved first, so that facts are filed under a real language and follow a change of the
    // user's locale. Locales that differ only in sort order share an entry.
    lcid = SLocale::Resolve(lcid);
    NumberFacts facts;
    if (remembered.Recall(LANGIDFROMLCID(lcid), currency, facts))
        return facts;

    const LocaleFormat format(lcid, currency);
    // Whether a leading zero is written is a fact of plain numbers, also for money.
    std::optional<LocaleFormat> numberFormat;
    // For money a second format is built in the optional, which must outlive this reference. For
    // plain numbers the first format serves and the optional stays empty.
    const LocaleFormat& plainFormat = currency ? numberFormat.emplace(lcid, false) : format;
    facts = {.decimalSymbol = format.Symbol(SLocale::kDecimalSymbol),
             .groupingSymbol = format.Symbol(SLocale::kGroupingSymbol),
             .currencySymbol = currency ? format.Symbol(SLocale::kCurrencySymbol) : SWCharString(),
             .groupingSize = format.GroupingSize(),
             .decimals = format.Decimals(),
             .leadingZero = plainFormat.LeadingZero(),
             .negativeOrder = format.NegativeOrder()};
    // Fallbacks are returned but not remembered, so a later call asks for the formatter again.
    // Both formats count, because the leading zero comes from the plain one.
    if (format.Exists() && plainFormat.Exists())
        remembered.Remember(LANGIDFROMLCID(lcid), currency, facts);
    return facts;
}

SWCharString SLocale::GetConstSymbol(bool currency, LCID lcid, int symbol) {
    return LocaleFormat(lcid, currency).Symbol(symbol);
}

SWCharString SLocale::GetDecimalSymbol(LCID lcid, bool currency) {
    return GetConstSymbol(currency, lcid, kDecimalSymbol);
}

SWCharString SLocale::GetGroupingSymbol(LCID lcid, bool currency) {
    return GetConstSymbol(currency, lcid, kGroupingSymbol);
}

// Asks the money format, whose locale comes from CurrencyLocaleOf, so a language without a country
// may still get a currency.
SWCharString SLocale::GetCurrencySymbol(LCID lcid) {
    return GetConstSymbol(true, lcid, kCurrencySymbol);
}

// For money this follows the currency: the yen has no decimals, the dollar two.
int SLocale::GetMaximumFractionDigits(LCID lcid, bool currency) {
    return LocaleFormat(lcid, currency).Decimals();
}

int SLocale::GetGroupingSize(LCID lcid, bool currency) {
    return LocaleFormat(lcid, currency).GroupingSize();
}

bool SLocale::GetLeadingZero(LCID lcid) {
    return LocaleFormat(lcid, false).LeadingZero();
}

int SLocale::GetNegativeOrder(LCID lcid, bool currency) {
    return LocaleFormat(lcid, currency).NegativeOrder();
}

}  // namespace MorlundS301
