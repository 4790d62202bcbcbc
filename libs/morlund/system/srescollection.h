// A family of resource DLLs, one for each language, that share a folder and a base name: name_de.dll,
// name_en.dll, and the language-neutral name_xx.dll. Any thread may use a collection.
#pragma once

#include <atomic>
#include <memory>

#include "morlund/base/containers.h"
#include "morlund/base/refcount.h"
#include "morlund/platform/rwlock.h"
#include "morlund/system/sresourcesource.h"

namespace MorlundS301 {

// As an LCID: the neutral module if there is one, and otherwise the thread's language.
constexpr LCID kAnyLanguage = 0;

// A resource that is not found gives an empty text or false.
class SResCollection : public CRefCount {
public:
    virtual SWCharString GetString(unsigned id, LCID lcid) = 0;
    virtual SWCharString GetHTML(unsigned id, LCID lcid) = 0;
    virtual bool GetResource(unsigned id, const wchar_t* type, SSimpleBuffer& buffer, LCID lcid) = 0;
};

class SResCollectionImpl : public SResCollection {
public:
    // `module`, if given, supplies what the DLLs lack. With `addResSuffix` they are name_res_de.dll and so
    // on. A relative folder is taken from the current directory now, since the DLLs are loaded later.
    SResCollectionImpl(HMODULE module, const SWCharString& name, const SWCharString& folder,
                       bool addResSuffix);

    // The language's DLL, else the English one, else the collection's own module, else null. A source lives
    // as long as the collection; a DLL that is missing is looked for again with the next request.
    SResourceSource* GetSource(LCID lcid);

    bool UsesModule(HMODULE module) const { return m_moduleSource && m_moduleSource->GetModule() == module; }

    SWCharString GetString(unsigned id, LCID lcid) override;
    SWCharString GetHTML(unsigned id, LCID lcid) override;
    bool GetHTML(unsigned id, SWCharString& text, LCID lcid);
    bool GetResource(unsigned id, const wchar_t* type, SSimpleBuffer& buffer, LCID lcid) override;

private:
    using OwnedSource = std::shared_ptr<SResourceSource>;

    bool Ask(LCID lcid, auto question);
    SResourceSource* GetNeutralSource();
    SResourceSource* GetLanguageSource(const SWCharString& language);
    OwnedSource Load(const SWCharString& language) const;

    SWCharString m_name;
    SWCharString m_folder;
    OwnedSource m_moduleSource;
    std::atomic<SResourceSource*> m_lastSource = nullptr;

    CRWLock m_lock;  // guards the rest
    SIMap<SStringBinary, OwnedSource> m_sources;
    OwnedSource m_neutralSource;  // never changes once it has been looked for
    std::atomic<bool> m_neutralLookedFor = false;
};

}  // namespace MorlundS301
