// Creates and caches ICU's formatters.
#include <array>
#include <new>

#include <unicode/decimfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uclean.h>
#include <unicode/uloc.h>

#include "morlund/base/check.h"
#include "morlund/base/containers.h"
#include "morlund/base/locks.h"
#include "morlund/locale/slocale.h"

namespace MorlundS301 {
namespace {

using icu::DecimalFormat;
using icu::SimpleDateFormat;

// The date styles need three slots. The number styles use two, and a number style of 2 passes the
// range check in Get but gets null from NewNumberFormat.
constexpr int kStyleCount = 3;

// The name is cut at fixed places: of "de-AT" the first two characters are the language, and what
// follows the hyphen is the country. This holds only for language codes of two letters.
icu::Locale IcuLocaleOf(LCID lcid) {
    const SAsciiString name(SLocale::LcidToLocaleName(lcid, false).getString());
    return icu::Locale(name.left(2).getString(), name.mid(3).getString());
}

// Some codes of the table stand for no country, and MO is Moldova except in Chinese.
bool HasTrueCountry(const icu::Locale& locale) {
    const std::string_view language = locale.getLanguage();
    const std::string_view country = locale.getCountry();
    // So "zh" with "MO" passes, while "ro" with "MO" is refused and CurrencyLocaleOf goes on to
    // ask ICU.
    return !country.empty() && country != "AA" && country != "SP" && (country != "MO" || language == "zh");
}

// A currency belongs to a country. Where the table names none, ICU may know it.
icu::Locale CurrencyLocaleOf(LCID lcid) {
    const icu::Locale named = IcuLocaleOf(lcid);
    if (HasTrueCountry(named))
        return named;

    // The buffer starts as zeros and ICU is told of one character less, so the name is terminated
    // even if ICU fills all the room it was given.
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // Resolve comes first because LOCALE_USER_DEFAULT is only a placeholder and names no language.
    // LANGIDFROMLCID then drops the sort order, which has no bearing on the currency.
    uloc_getLocaleForLCID(LANGIDFROMLCID(SLocale::Resolve(lcid)), name, sizeof name - 1, &status);
    const icu::Locale known(name);
    // If ICU fails or knows no country either, the table's locale is used after all, though it did
    // not pass HasTrueCountry.
    return U_SUCCESS(status) && *known.getCountry() ? known : named;
}

// The caller owns the result. An unknown style gives null but leaves the status a success, so the
// pointer has to be tested as well as the status.
icu::NumberFormat* NewNumberFormat(const icu::Locale& locale, int style, UErrorCode& status) {
    switch (style) {
    case SLocale::kNumberStyle:
        return icu::NumberFormat::createInstance(locale, status);
    case SLocale::kCurrencyStyle:
        return icu::NumberFormat::createCurrencyInstance(locale, status);
    default:
        return nullptr;
    }
}

// These ICU functions take no status and show a failure only as null, which is why Adopt has a
// default for its status.
icu::DateFormat* NewDateFormat(const icu::Locale& locale, int style) {
    using icu::DateFormat;
    switch (style) {
    case SLocale::kDateTimeStyle:
        // The date's style comes first, then the time's. The medium time is the one with seconds.
        return DateFormat::createDateTimeInstance(DateFormat::kShort, DateFormat::kMedium, locale);
    case SLocale::kDateStyle:
        return DateFormat::createDateInstance(DateFormat::kShort, locale);
    case SLocale::kTimeStyle:
        return DateFormat::createTimeInstance(DateFormat::kMedium, locale);
    default:
        return nullptr;
    }
}

// Takes over what ICU has created, and keeps it if it is a sound Formatter.
template <class Formatter>
std::unique_ptr<Formatter> Adopt(icu::Format* created, UErrorCode status = U_ZERO_ERROR) {
    // Ownership is taken before any test, so that a refused object is freed on the way out.
    std::unique_ptr<icu::Format> format(created);
    // ICU's functions promise only the base class. The static_cast below is valid because the
    // class ID must match exactly; a class with an ID of its own is refused, even if derived from
    // Formatter.
    if (U_FAILURE(status) || !format || format->getDynamicClassID() != Formatter::getStaticClassID()) {
        MORLUND_REPORT("FALSE");
        return nullptr;
    }
    return std::unique_ptr<Formatter>(static_cast<Formatter*>(format.release()));
}

// Guards the count and the maps. Formatters are created and copied outside it.
SSpinLock g_cacheLock;
// Calls of InitFormatterCache not yet matched by TermFormatterCache. The maps are dropped when it
// falls to 0.
int g_cacheUseCount = 0;

// The cached formatters of one class. A failure is cached too, as null.
template <class Formatter>
class FormatterMap {
public:
    using Creator = std::unique_ptr<Formatter> (*)(LCID lcid, int style);

    // Both with the lock held.
    static bool Create() {
        // A nested Init keeps the maps that are there, and tries again if an earlier allocation
        // failed. Without maps, Get still works and creates a formatter each time.
        if (!s_formatterMap)
            s_formatterMap.reset(new (std::nothrow) MapOfEachStyle);
        return s_formatterMap != nullptr;
    }

    static void Destroy() { s_formatterMap.reset(); }

    // Hands each caller a formatter of its own, to change or keep at will, since the cached ones
    // are shared between threads. The style is checked first because it indexes the array of maps.
    static std::unique_ptr<Formatter> Get(LCID lcid, int style, Creator create) {
        if (style < 0 || style >= kStyleCount) {
            MORLUND_REPORT("FALSE");
            return nullptr;
        }
        // Resolved before the lookup, so that no entry is filed under LOCALE_USER_DEFAULT; such an
        // entry would go stale when the user's locale changes.
        lcid = SLocale::Resolve(lcid);

        // This reference keeps the formatter alive while it is copied without the lock, even if
        // Destroy drops the map meanwhile.
        Shared cached;
        if (Lookup(lcid, style, cached))
            return Copy(cached.get());
        // Two threads that miss the same entry may both create a formatter. That costs time only,
        // as each returns its own.
        std::unique_ptr<Formatter> created = create(lcid, style);
        // Spares the copy when there is no cache. The map may vanish after this test, so Store
        // looks again under the lock.
        if (Exists())
            Store(lcid, style, Copy(created.get()));
        return created;
    }

private:
    using Shared = std::shared_ptr<const Formatter>;
    using MapOfEachStyle = std::array<SIMap<LCID, Shared>, kStyleCount>;

    // Null stays null, so a cached failure is passed on as a failure without asking ICU again.
    static std::unique_ptr<Formatter> Copy(const Formatter* formatter) {
        return std::unique_ptr<Formatter>(formatter ? formatter->clone() : nullptr);
    }

    static bool Exists() {
        const SSpinLockGuard guard(g_cacheLock);
        return s_formatterMap != nullptr;
    }

    static bool Lookup(LCID lcid, int style, Shared& formatter) {
        const SSpinLockGuard guard(g_cacheLock);
        // The index is not checked here; Get has done so.
        return s_formatterMap && (*s_formatterMap)[style].Lookup(lcid, formatter);
    }

    static void Store(LCID lcid, int style, const Shared& formatter) {
        const SSpinLockGuard guard(g_cacheLock);
        if (s_formatterMap)
            (*s_formatterMap)[style].SetAt(lcid, formatter);
    }

    static inline std::unique_ptr<MapOfEachStyle> s_formatterMap;
};

}  // namespace

std::unique_ptr<DecimalFormat> SLocale::CreateNumberFormat(const icu::Locale& locale, int style) {
    UErrorCode status = U_ZERO_ERROR;
    // Kept in a variable so that the status is final before Adopt takes it by value. Within one
    // call the arguments have no fixed order, and the status could be copied too early.
    icu::NumberFormat* const created = NewNumberFormat(locale, style, status);
    return Adopt<DecimalFormat>(created, status);
}

std::unique_ptr<SimpleDateFormat> SLocale::CreateDateFormat(const icu::Locale& locale, int style) {
    return Adopt<SimpleDateFormat>(NewDateFormat(locale, style));
}

std::unique_ptr<DecimalFormat> SLocale::CreateNumberFormatForLcid(LCID lcid, int style) {
    // Only money needs a country; for plain numbers the language alone will do.
    return CreateNumberFormat(style == kCurrencyStyle ? CurrencyLocaleOf(lcid) : IcuLocaleOf(lcid), style);
}

std::unique_ptr<SimpleDateFormat> SLocale::CreateDateFormatForLcid(LCID lcid, int style) {
    return CreateDateFormat(IcuLocaleOf(lcid), style);
}

std::unique_ptr<DecimalFormat> SLocale::GetDecimalFormat(LCID lcid, int style) {
    return FormatterMap<DecimalFormat>::Get(lcid, style, CreateNumberFormatForLcid);
}

std::unique_ptr<SimpleDateFormat> SLocale::GetSimpleDateFormat(LCID lcid, int style) {
    return FormatterMap<SimpleDateFormat>::Get(lcid, style, CreateDateFormatForLcid);
}

void SLocale::InitFormatterCache() {
    UErrorCode status = U_ZERO_ERROR;
    u_init(&status);
    // A failure is reported but does not stop the setup: the count must rise in any case to match
    // the later Term.
    if (U_FAILURE(status))
        MORLUND_REPORT("U_SUCCESS( status )");

    std::unique_lock lock(g_cacheLock);
    ++g_cacheUseCount;
    const bool hasNumberMaps = FormatterMap<DecimalFormat>::Create();
    const bool hasDateMaps = FormatterMap<SimpleDateFormat>::Create();
    // Released early so that no report is made while other threads spin on the lock.
    lock.unlock();

    if (!hasNumberMaps)
        MORLUND_REPORT("FormatterMap< DecimalFormat >::s_formatterMap",
                       "FormatterMap< DecimalFormat >::s_formatterMap is NULL!");
    if (!hasDateMaps)
        MORLUND_REPORT("FormatterMap< SimpleDateFormat >::s_formatterMap",
                       "FormatterMap< SimpleDateFormat >::s_formatterMap is NULL!");
}

void SLocale::TermFormatterCache() {
    const SSpinLockGuard guard(g_cacheLock);
    // After two Inits the first Term leaves the maps and the second drops them. A Term too many
    // does nothing, as the count stays at 0.
    if (g_cacheUseCount > 0 && --g_cacheUseCount == 0) {
        FormatterMap<DecimalFormat>::Destroy();
        FormatterMap<SimpleDateFormat>::Destroy();
    }
}

void SLocale::FreeIcuCaches() {
    // The maps hold ICU objects, so the last TermFormatterCache has to come before this.
    u_cleanup();
}

}  // namespace MorlundS301
