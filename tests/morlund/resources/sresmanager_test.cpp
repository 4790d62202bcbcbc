/*
 * Checks how resources are found and read, from a single DLL up to the manager that serves the
 * whole process. SResourceSource reads one DLL, SResCollectionImpl picks among the DLLs of one
 * folder by language, and SResManager keeps collections and each thread's language. Tests install
 * prebuilt DLLs under chosen names, and the word that comes back tells which DLL answered. The
 * ResourceManager fixture adds registry paths and an initialized manager to the plain Resources
 * fixture.
 */
#include "morlund/system/sresmanager.h"

#include <optional>
#include <thread>

#include "module.h"
#include "morlund/system/registry.h"
#include "morlund/text/messageformatter.h"
#include "support/built_fixtures.h"
#include "support/environment.h"
#include "support/import_redirect.h"
#include "support/private_machine_key.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

constexpr LCID kEnglish = 0x0409;
constexpr LCID kGerman = 0x0407;
constexpr LCID kFrench = 0x040C;

// A DLL that stays loaded keeps the folder from being removed, which fails the test.
class Resources : public testing::Test {
protected:
    // Tests change the locale of the thread they run on, which would otherwise carry over into the
    // next test.
    ~Resources() override { SetThreadLocale(m_locale); }

    // Puts the DLL built with `word` into the scratch folder under another name, which may include
    // subfolders.
    void Install(const std::wstring& word, const std::wstring& name) const {
        InstallFixture((L"resources_" + word + L".dll").c_str(), m_folder.Path(name + L".dll"));
    }

    // The collection looks for app_<code>.dll in the scratch folder, and `module` is its last
    // resort.
    CSmartRefCountPtr<SResCollectionImpl> NewCollection(HMODULE module = nullptr) const {
        return CSmartRefCountPtr(new SResCollectionImpl(module, L"app", m_folder.Path(), false));
    }

    const ScratchFolder m_folder;
    const OwnedModule m_neutral{LoadLibraryW(FixturePath(L"resources_neutral.dll").getString())};
    const LCID m_locale = GetThreadLocale();
    RecordingSink m_sink;
};

TEST_F(Resources, SourceReadsEveryKind) {
    Install(L"german", L"ü");
    SResourceSource source;
    // A failed Init leaves the source unused, so the next one may still succeed.
    EXPECT_FALSE(source.Init(L"missing", m_folder.Path(), L"de"));
    ASSERT_TRUE(source.Init(L"ü", m_folder.Path(), L"de"));
    EXPECT_FALSE(source.InitFromModule(m_neutral.get()));
    EXPECT_TRUE(m_sink.Reported(L"ResourceSource is being initialized twice."));

    SWCharString text;
    EXPECT_TRUE(source.GetString(IDS_LONG, text));
    // The string has 600 units, and a read stops at 512 with a report but still succeeds.
    EXPECT_EQ(text.getNChars(), 512u);
    EXPECT_TRUE(m_sink.Reported(L"nResult < MaxResStringLength"));
    EXPECT_FALSE(source.GetString(IDS_NOWHERE, text));
    // A failed read empties the text, so nothing of the long string is left behind.
    EXPECT_EQ(Text(text), L"");

    EXPECT_TRUE(source.GetHTML(IDR_PAGE, text));
    EXPECT_EQ(Text(text), L"<p>german €</p>");
    // The number exists, but under another resource type, and both must match.
    EXPECT_FALSE(source.GetHTML(IDR_DATA, text));
    EXPECT_EQ(Text(text), L"");

    // The old content shows that a read replaces the buffer and does not append to it.
    SSimpleBuffer bytes("old", 3);
    EXPECT_TRUE(source.GetResource(IDR_DATA, RT_RCDATA, bytes));
    // The length is given because a zero byte stands in the middle.
    EXPECT_EQ(Bytes(bytes), std::string("a\0\xFF", 3));
    EXPECT_FALSE(source.GetResource(IDR_PAGE, RT_RCDATA, bytes));
    EXPECT_EQ(Bytes(bytes), "");
}

// No test step initializes SResManager here. A missing string and a module without that version
// entry both give an empty text.
TEST_F(Resources, VersionStringsNeedNoManager) {
    EXPECT_EQ(Text(GetVersionString(L"ProductName", m_neutral.get())), L"neutral");
    EXPECT_EQ(Text(GetVersionString(L"Comments", m_neutral.get())), L"");
    EXPECT_EQ(Text(GetVersionString(L"ProductName", GetModuleHandleW(nullptr))), L"");
}

// As a system does that predates the flags which leave the current directory out of the search.
HMODULE WINAPI WithoutSearchFlags(const wchar_t* path, HANDLE file, DWORD flags) {
    // Refuses calls that use the newer flag, with the error that Windows gives for unknown flags,
    // and passes the others on.
    if (flags & LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ImportRedirect<WithoutSearchFlags>::real(path, file, flags);
}

TEST_F(Resources, SearchPassesOverTheCurrentDirectory) {
    Install(L"german", L"planted");
    const WorkingIn here(m_folder.Path());

    // The second pass runs against the redirected LoadLibraryExW, and both must find and refuse
    // the same files.
    for (const bool flagsKnown : {true, false}) {
        std::optional<ImportRedirect<WithoutSearchFlags>> oldSystem;
        if (!flagsKnown)
            oldSystem.emplace("LoadLibraryExW");

        // A relative entry in PATH would lead back to the current directory, where the planted DLL
        // lies, so it must be passed over too.
        const ScopedVariable relativePath(L"PATH", L".");
        EXPECT_TRUE(SResourceSource().Init(L"resources_german", L"", L"de")) << flagsKnown;
        EXPECT_TRUE(SResourceSource().Init(L"kernel32", L"", L"")) << flagsKnown;
        EXPECT_FALSE(SResourceSource().Init(L"planted", L"", L"de")) << flagsKnown;
        // The same folder is searched once PATH names it in full, and a folder that does not exist
        // does not end the search.
        const ScopedVariable fullPath(L"PATH", L"C:\\nowhere;" + m_folder.Path());
        EXPECT_TRUE(SResourceSource().Init(L"planted", L"", L"de")) << flagsKnown;
    }
}

TEST_F(Resources, EachLanguageHasItsFileName) {
    // Austrian German shares the code of German, while Chinese has two codes, chosen by region.
    const std::pair<LCID, std::wstring> cases[] = {
        {0x0C07, L"de"}, {0x0411, L"jp"}, {0x0804, L"chs"}, {0x0C04, L"cht"}};
    const auto collection = NewCollection();
    for (const auto& [lcid, code] : cases) {
        // This miss must not be remembered, as the same collection has to find the file once it is
        // installed.
        EXPECT_EQ(collection->GetSource(lcid), nullptr);
        Install(L"german", L"app_" + code);
        const SResourceSource* const source = collection->GetSource(lcid);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(Text(source->GetLanguage()), code);
    }
}

TEST_F(Resources, FallBackToEnglishAndThenToTheCollectionsModule) {
    // One collection serves the whole test, and each DLL installed takes precedence over the
    // previous answer: first the module, then English, then German.
    const auto collection = NewCollection(m_neutral.get());
    EXPECT_EQ(Text(collection->GetString(IDS_WORD, kGerman)), L"neutral");
    Install(L"english", L"app_en");
    EXPECT_EQ(Text(collection->GetString(IDS_WORD, kGerman)), L"english");
    Install(L"german", L"app_de");
    EXPECT_EQ(Text(collection->GetString(IDS_WORD, kGerman)), L"german");
    EXPECT_EQ(Text(collection->GetHTML(IDR_PAGE, kFrench)), L"<p>english €</p>");

    // The fallback works for each resource, not just for each file: both language DLLs are present
    // but lack this string, so the module supplies it.
    EXPECT_EQ(Text(collection->GetString(IDS_NEUTRAL_ONLY, kGerman)), L"only here");
    EXPECT_EQ(Text(collection->GetString(IDS_NOWHERE, kGerman)), L"");
    SSimpleBuffer bytes;
    EXPECT_TRUE(collection->GetResource(IDR_DATA, RT_RCDATA, bytes, kGerman));
    EXPECT_FALSE(collection->GetResource(IDS_NOWHERE, RT_RCDATA, bytes, kGerman));
}

TEST_F(Resources, NeutralModuleIsLookedForOnceAndServesNoNamedLanguage) {
    Install(L"german", L"app_de");
    SetThreadLocale(kGerman);
    const auto early = NewCollection();
    // Without a neutral DLL the language of the thread decides.
    EXPECT_EQ(Text(early->GetString(IDS_WORD, kAnyLanguage)), L"german");
    Install(L"neutral", L"app_xx");
    // The first search for app_xx found nothing, and that result stays with the collection, unlike
    // a miss for a named language. Only a new collection sees the file.
    EXPECT_EQ(Text(early->GetString(IDS_WORD, kAnyLanguage)), L"german");

    const auto late = NewCollection();
    EXPECT_EQ(Text(late->GetString(IDS_WORD, kAnyLanguage)), L"neutral");
    // There is no French or English DLL and no module, and the neutral DLL does not step in for a
    // named language.
    EXPECT_EQ(Text(late->GetString(IDS_WORD, kFrench)), L"");
}

TEST_F(Resources, RelativeFolderLeadsWhereItLedWhenTheCollectionWasMade) {
    // Both folders hold a file of the same name, so the word tells which one was used.
    Install(L"german", L"first\\res\\app_de");
    Install(L"english", L"second\\res\\app_de");
    CSmartRefCountPtr<SResCollectionImpl> collection;
    {
        const WorkingIn here(m_folder.Path(L"first"));
        // The first lookup comes only after the current directory has changed, so the path must be
        // made absolute here.
        collection = new SResCollectionImpl(nullptr, L"app", L"res", false);
    }
    const WorkingIn there(m_folder.Path(L"second"));
    EXPECT_EQ(Text(collection->GetString(IDS_WORD, kGerman)), L"german");
}

TEST_F(Resources, NothingIsManagedOutsideTheCountedCalls) {
    EXPECT_TRUE(SResManager::Initialize());
    // Calls are counted: after two Initialize calls, one Uninitialize leaves the manager working.
    EXPECT_TRUE(SResManager::Initialize());
    EXPECT_TRUE(SResManager::Uninitialize());
    EXPECT_TRUE(SResManager::GetCollection(L"app", m_folder.Path()));
    EXPECT_TRUE(SResManager::Uninitialize());
    EXPECT_TRUE(SResManager::Uninitialize());
    m_sink.Take();

    LCID previous;
    EXPECT_FALSE(SResManager::GetCollection(L"app", m_folder.Path()));
    EXPECT_TRUE(m_sink.Reported(L"Resource Manager is not initialized."));
    EXPECT_EQ(Text(SResManager::GetResString(IDS_WORD)), L"");
    EXPECT_EQ(Text(SResManager::GetResHTML(IDR_PAGE)), L"");
    EXPECT_EQ(SResManager::GetResourceModule(NewCollection(m_neutral.get())), nullptr);
    EXPECT_FALSE(SResManager::AttachThread(kGerman, previous));
    SResManager::DetachThread(kGerman);
    // One report for each of the five calls made since GetCollection was checked.
    EXPECT_EQ(m_sink.Take().size(), 5u);
    // Without a manager neither the attach nor the detach changes the locale.
    EXPECT_EQ(GetThreadLocale(), m_locale);
}

class ResourceManager : public Resources {
protected:
    ResourceManager() {
        for (const auto& [word, code] : {std::pair(L"english", L"en"), {L"german", L"de"}}) {
            Install(word, std::wstring(L"stringres115_") + code);
            Install(word, std::wstring(L"pages\\htmlres115_") + code);
        }

        // Lasts only until the constructor ends, so the paths must be written and Initialize
        // called before then.
        const PrivateMachineKey machine;
        SharedToolsRegistry(L"Strings").WriteValue(L"Path", m_folder.Path());
        // Pages have a folder of their own, so a mix-up of the two paths would find no file.
        SharedToolsRegistry(L"HTML").WriteValue(L"Path", m_folder.Path(L"pages"));
        SResManager::Initialize();
    }

    // Runs before the base class removes the folder, which needs the manager's DLLs to be unloaded
    // by then.
    ~ResourceManager() override { SResManager::Uninitialize(); }

    static std::wstring Word(LCID lcid = kAnyLanguage) {
        return Text(SResManager::GetResString(IDS_WORD, lcid));
    }
};

TEST_F(ResourceManager, FindsItsFoldersInTheRegistry) {
    EXPECT_EQ(Word(kGerman), L"german");
    EXPECT_EQ(Text(SResManager::GetResHTML(IDR_PAGE, kFrench)), L"<p>english €</p>");
    EXPECT_EQ(Text((SMessageFormatter(IDS_PATTERN) << 7).Format()), L"english 7");
    // Without a pattern the result is empty, and the argument is dropped.
    EXPECT_EQ(Text((SMessageFormatter(IDS_NOWHERE) << 7).Format()), L"");
}

TEST_F(ResourceManager, AttachmentsNest) {
    // Whenever the thread's record does not answer, this module does.
    Install(L"neutral", L"stringres115_xx");
    // Each attach hands back the locale that it replaced, and the matching detach needs that
    // value, in reverse order.
    LCID outer, inner;
    ASSERT_TRUE(SResManager::AttachThread(kGerman, outer));
    EXPECT_EQ(Word(), L"german");
    EXPECT_EQ(Word(kEnglish), L"english");
    EXPECT_EQ(Text(SResManager::GetResHTML(IDR_PAGE)), L"<p>german €</p>");
    // Neither the German nor the English DLL has this string, so the neutral one answers.
    EXPECT_EQ(Text(SResManager::GetResString(IDS_NEUTRAL_ONLY)), L"only here");

    ASSERT_TRUE(SResManager::AttachThread(kFrench, inner));
    EXPECT_EQ(GetThreadLocale(), kFrench);
    // There is no French DLL, so the attachment falls back to English and not to the neutral
    // module.
    EXPECT_EQ(Word(), L"english");
    EXPECT_EQ(Text(SResManager::GetResHTML(IDR_PAGE)), L"<p>english €</p>");

    SResManager::DetachThread(inner);
    EXPECT_EQ(Word(), L"german");
    SResManager::DetachThread(outer);
    EXPECT_EQ(Word(), L"neutral");
    EXPECT_EQ(GetThreadLocale(), m_locale);

    // One detach too many is reported but still sets the locale it is given, which the fixture
    // puts back afterwards.
    SResManager::DetachThread(kFrench);
    EXPECT_TRUE(m_sink.Reported(L"Are you uninitializing too many times?"));
    EXPECT_EQ(GetThreadLocale(), kFrench);
}

TEST_F(ResourceManager, EachThreadKeepsItsLanguage) {
    // A failed ASSERT leaves only this lambda, so the other threads go on.
    const auto read = [](LCID lcid, const wchar_t* word) {
        LCID previous;
        ASSERT_TRUE(SResManager::AttachThread(lcid, previous));
        for (int i = 0; i < 100; ++i) {
            // Reads through the thread's own attachment, while the next line names the language
            // and goes past it.
            ASSERT_EQ(Word(), word);
            ASSERT_EQ(Word(lcid), word);
        }
        SResManager::DetachThread(previous);
    };
    // The threads are joined when the array goes, before the fixture uninitializes the manager.
    const std::jthread threads[] = {
        std::jthread(read, kGerman, L"german"), std::jthread(read, kEnglish, L"english"),
        std::jthread(read, kGerman, L"german"), std::jthread(read, kFrench, L"english")};
}

TEST_F(ResourceManager, KeepsACollectionUntilAnotherModuleIsNamed) {
    // The manager adds _res to the name it is given, whereas a collection made directly uses the
    // name as it stands.
    Install(L"german", L"app_res_de");
    const auto get = [&](HMODULE module) {
        return SResManager::GetCollection(L"app", m_folder.Path(), module);
    };
    const auto plain = get(nullptr);
    EXPECT_EQ(get(nullptr).get(), plain.get());
    EXPECT_EQ(SResManager::GetResourceModule(plain), nullptr);

    const auto withModule = get(m_neutral.get());
    // Naming another module replaces the kept collection.
    EXPECT_NE(withModule.get(), plain.get());
    EXPECT_EQ(get(m_neutral.get()).get(), withModule.get());
    // A null module asks for whatever collection is kept, not for one without a module.
    EXPECT_EQ(get(nullptr).get(), withModule.get());
    EXPECT_EQ(SResManager::GetResourceModule(withModule), m_neutral.get());
    // The replaced collection goes on working for those who still hold it.
    EXPECT_EQ(Text(plain->GetString(IDS_WORD, kGerman)), L"german");

    // The same name from another directory is another folder.
    const WorkingIn here(m_folder.Path());
    // From here "." means the scratch folder, so it leads to the collection already kept under the
    // full path.
    const auto relative = SResManager::GetCollection(L"app", L".");
    EXPECT_EQ(relative.get(), withModule.get());
    const WorkingIn below(m_folder.MakeFolder(L"below"));
    EXPECT_NE(SResManager::GetCollection(L"app", L".").get(), withModule.get());
}

}  // namespace
