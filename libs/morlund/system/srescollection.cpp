#include "morlund/system/srescollection.h"

#include <new>

#include "morlund/files/sfilesys.h"
#include "morlund/locale/slocale.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kNeutral[] = L"xx";
constexpr wchar_t kEnglish[] = L"en";

SWCharString LanguageOf(LCID lcid) {
    const SWCharString language = SLocale::LcidToResourceLanguage(lcid);
    // Chinese has two scripts, which the language alone does not tell apart.
    return language.compareNoCase(L"zh") == 0 ? SLocale::LcidToLocaleName(lcid, false) : language;
}

}  // namespace

SResCollectionImpl::SResCollectionImpl(HMODULE module, const SWCharString& name, const SWCharString& folder,
                                       bool addResSuffix)
    : m_name(name), m_folder(folder.isEmpty() ? folder : filesys::FullPath(folder)) {
    if (addResSuffix)
        m_name += L"_res";
    if (module) {
        m_moduleSource = std::make_shared<SResourceSource>();
        m_moduleSource->InitFromModule(module);
    }
}

// Null if the language has no DLL.
auto SResCollectionImpl::Load(const SWCharString& language) const -> OwnedSource {
    const SWCharString suffix = language.compareNoCase(L"ja") == 0 ? L"jp" : language;
    const auto source = std::make_shared<SResourceSource>();
    return source->Init(m_name + L'_' + suffix, m_folder, language) ? source : nullptr;
}

SResourceSource* SResCollectionImpl::GetNeutralSource() {
    if (!m_neutralLookedFor) {
        const WriteLockGuard guard(&m_lock);
        if (!m_neutralLookedFor)
            m_neutralSource = Load(kNeutral);
        m_neutralLookedFor = true;
    }
    return m_neutralSource.get();
}

// The language used last costs no lock, any other that is loaded only the read lock.
SResourceSource* SResCollectionImpl::GetLanguageSource(const SWCharString& language) {
    if (SResourceSource* last = m_lastSource; last && last->GetLanguage().compareOrdinal(language) == 0)
        return last;

    OwnedSource source;
    if (const ReadLockGuard guard(&m_lock); m_sources.Lookup(language, source))
        return source.get();

    const WriteLockGuard guard(&m_lock);
    if (!m_sources.Lookup(language, source)) {
        source = Load(language);
        if (source)
            m_sources.SetAt(language, source);
    }
    return source.get();
}

SResourceSource* SResCollectionImpl::GetSource(LCID lcid) try {
    if (SResourceSource* neutral = GetNeutralSource(); neutral && lcid == kAnyLanguage)
        return neutral;

    SResourceSource* source = GetLanguageSource(LanguageOf(lcid == kAnyLanguage ? GetThreadLocale() : lcid));
    if (!source)
        source = GetLanguageSource(kEnglish);
    if (!source)
        source = m_moduleSource.get();
    if (source)
        m_lastSource = source;
    return source;
} catch (const std::bad_alloc&) {
    return nullptr;
}

// Puts the question to the language's source and then to the collection's own module, until one says yes.
bool SResCollectionImpl::Ask(LCID lcid, auto question) {
    const SResourceSource* const source = GetSource(lcid);
    return (source && question(*source)) || (m_moduleSource && question(*m_moduleSource));
}

SWCharString SResCollectionImpl::GetString(unsigned id, LCID lcid) {
    SWCharString text;
    Ask(lcid, [&](const SResourceSource& source) { return source.GetString(id, text); });
    return text;
}

SWCharString SResCollectionImpl::GetHTML(unsigned id, LCID lcid) {
    SWCharString text;
    GetHTML(id, text, lcid);
    return text;
}

bool SResCollectionImpl::GetHTML(unsigned id, SWCharString& text, LCID lcid) {
    text.clear();
    return Ask(lcid, [&](const SResourceSource& source) { return source.GetHTML(id, text); });
}

bool SResCollectionImpl::GetResource(unsigned id, const wchar_t* type, SSimpleBuffer& buffer, LCID lcid) {
    buffer.clear();
    return Ask(lcid, [&](const SResourceSource& source) { return source.GetResource(id, type, buffer); });
}

}  // namespace MorlundS301
