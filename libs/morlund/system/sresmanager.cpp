#include "morlund/system/sresmanager.h"

#include <list>
#include <memory>
#include <new>

#include "morlund/base/locks.h"
#include "morlund/files/sfilesys.h"
#include "morlund/locale/slocale.h"
#include "morlund/system/registry.h"
#include "morlund/text/messageformatter.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

using CollectionPtr = CSmartRefCountPtr<SResCollectionImpl>;

constexpr DWORD INVALID_TLS_SLOT = TLS_OUT_OF_INDEXES;

// An attached thread's language, and the sources that have been found for it. No other thread touches it.
struct ThreadRecord {
    int attachments = 1;
    LCID lcid = kAnyLanguage;
    SResourceSource* stringSource = nullptr;
    SResourceSource* htmlSource = nullptr;

    void SetLanguage(LCID language) {
        if (language != lcid)
            *this = {attachments, language};
    }
};

// Where one of the library's two kinds of text comes from.
struct StandardTexts {
    CollectionPtr collection;
    SResourceSource* ThreadRecord::*threadSource;
    bool (SResourceSource::*fromSource)(unsigned, SWCharString&) const;
    SWCharString (SResCollection::*fromCollection)(unsigned, LCID);
};

class Manager {
public:
    Manager() { MORLUND_CHECK((m_threadKey = TlsAlloc()) != INVALID_TLS_SLOT); }
    ~Manager() { TlsFree(m_threadKey); }

    SWCharString GetString(unsigned id, LCID lcid) const { return GetText(m_strings, id, lcid); }
    SWCharString GetHTML(unsigned id, LCID lcid) const { return GetText(m_pages, id, lcid); }
    CollectionPtr GetCollection(const SWCharString& name, const SWCharString& folder, HMODULE module,
                                bool addResSuffix);

    void AttachThread(LCID lcid, LCID& previousLcid);
    void DetachThread(LCID lcid);

private:
    CollectionPtr GetStandardCollection(const wchar_t* name, const wchar_t* registryKey) {
        return GetCollection(name, SharedToolsRegistry(registryKey).ReadValue(L"Path"), nullptr, false);
    }

    SWCharString GetText(const StandardTexts& texts, unsigned id, LCID lcid) const;

    ThreadRecord* GetThreadRecord() const { return static_cast<ThreadRecord*>(TlsGetValue(m_threadKey)); }
    void AddThreadRecord(LCID lcid);
    void RemoveThreadRecord(const ThreadRecord* record);

    DWORD m_threadKey;

    SCriticalSection m_lock;  // guards the two containers
    SIMap<SStringBinary, CollectionPtr> m_collections;
    std::list<ThreadRecord> m_threadRecords;

    const StandardTexts m_strings{GetStandardCollection(L"stringres115", L"Strings"),
                                  &ThreadRecord::stringSource, &SResourceSource::GetString,
                                  &SResCollection::GetString};
    const StandardTexts m_pages{GetStandardCollection(L"htmlres115", L"HTML"), &ThreadRecord::htmlSource,
                                &SResourceSource::GetHTML, &SResCollection::GetHTML};
};

CollectionPtr Manager::GetCollection(const SWCharString& name, const SWCharString& folder, HMODULE module,
                                     bool addResSuffix) {
    // A relative folder is another one wherever the current directory is.
    const SStringBinary key =
        SStringHelper::MakePath({}, folder.isEmpty() ? folder : filesys::FullPath(folder), name, {});
    const SCriticalSectionLock lock(m_lock);
    CollectionPtr collection;
    if (!m_collections.Lookup(key, collection) || (module && !collection->UsesModule(module))) {
        collection = new SResCollectionImpl(module, name, folder, addResSuffix);
        m_collections.SetAt(key, collection);
    }
    return collection;
}

SWCharString Manager::GetText(const StandardTexts& texts, unsigned id, LCID lcid) const {
    if (ThreadRecord* thread = lcid == kAnyLanguage ? GetThreadRecord() : nullptr) {
        SResourceSource*& source = thread->*texts.threadSource;
        if (!source)
            source = texts.collection->GetSource(thread->lcid);
        if (SWCharString text; source && (source->*texts.fromSource)(id, text))
            return text;
    }
    return (*texts.collection.*texts.fromCollection)(id, lcid);
}

void Manager::AddThreadRecord(LCID lcid) {
    const SCriticalSectionLock lock(m_lock);
    if (!TlsSetValue(m_threadKey, &m_threadRecords.emplace_back(ThreadRecord{.lcid = lcid})))
        MORLUND_REPORT("TlsSetValue(m_threadKey, (void *)pResHandles)");
}

void Manager::RemoveThreadRecord(const ThreadRecord* record) {
    TlsSetValue(m_threadKey, nullptr);
    const SCriticalSectionLock lock(m_lock);
    m_threadRecords.remove_if([&](const ThreadRecord& other) { return &other == record; });
}

void Manager::AttachThread(LCID lcid, LCID& previousLcid) {
    if (ThreadRecord* thread = GetThreadRecord()) {
        ++thread->attachments;
        previousLcid = thread->lcid;
        if (lcid == thread->lcid)
            return;
        thread->SetLanguage(lcid);
    } else {
        previousLcid = GetThreadLocale();
        AddThreadRecord(lcid);
    }
    SLocale::SetThreadLocale(lcid);
}

void Manager::DetachThread(LCID lcid) {
    ThreadRecord* const pResHandles = GetThreadRecord();
    if (MORLUND_CHECK(pResHandles, "Couldn't load TLS object. Are you uninitializing too many times?")) {
        if (--pResHandles->attachments > 0)
            pResHandles->SetLanguage(lcid);
        else
            RemoveThreadRecord(pResHandles);
    }
    SLocale::SetThreadLocale(lcid);
}

SCriticalSection g_lifetimeLock;  // guards every change of the next two
int g_initializations = 0;
std::unique_ptr<Manager> g_pGlobalResManager;

bool CheckInitialized() {
    if (!g_pGlobalResManager)
        MORLUND_REPORT("false", "Resource Manager is not initialized.");
    return g_pGlobalResManager != nullptr;
}

}  // namespace

bool SResManager::Initialize() try {
    const SCriticalSectionLock lock(g_lifetimeLock);
    if (g_initializations == 0 &&
        MORLUND_CHECK(g_pGlobalResManager == NULL, "Reference count is zero, yet resource manager exists!"))
        g_pGlobalResManager = std::make_unique<Manager>();
    ++g_initializations;
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

bool SResManager::Uninitialize() {
    const SCriticalSectionLock lock(g_lifetimeLock);
    if (g_initializations > 0 && --g_initializations == 0) {
        MORLUND_CHECK(g_pGlobalResManager,
                      "Reference count is zero, trying to delete resource manager, yet it does not exist!");
        g_pGlobalResManager.reset();
    }
    return true;
}

SWCharString SResManager::GetResString(unsigned id, LCID lcid) {
    return CheckInitialized() ? g_pGlobalResManager->GetString(id, lcid) : SWCharString();
}

SWCharString SResManager::GetResHTML(unsigned id, LCID lcid) {
    return CheckInitialized() ? g_pGlobalResManager->GetHTML(id, lcid) : SWCharString();
}

CSmartRefCountPtr<SResCollection> SResManager::GetCollection(const SWCharString& name,
                                                             const SWCharString& folder, HMODULE module) try {
    if (!CheckInitialized())
        return {};
    return g_pGlobalResManager->GetCollection(name, folder, module, true);
} catch (const std::bad_alloc&) {
    return {};
}

HMODULE SResManager::GetResourceModule(CSmartRefCountPtr<SResCollection> collection) {
    auto* const modules = CheckInitialized() ? dynamic_cast<SResCollectionImpl*>(collection.get()) : nullptr;
    const SResourceSource* const source = modules ? modules->GetSource(GetThreadLocale()) : nullptr;
    return source ? source->GetModule() : nullptr;
}

bool SResManager::AttachThread(LCID lcid, LCID& previousLcid) try {
    if (!CheckInitialized())
        return false;
    g_pGlobalResManager->AttachThread(lcid, previousLcid);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

void SResManager::DetachThread(LCID lcid) {
    if (CheckInitialized())
        g_pGlobalResManager->DetachThread(lcid);
}

SMessageFormatter::SMessageFormatter(unsigned resourceNumber, wchar_t escape)
    : m_resourceNumber(resourceNumber),
      m_pattern(SResManager::GetResString(resourceNumber)),
      m_escape(escape) {}

}  // namespace MorlundS301
