#include "morlund/system/csharedlibrary.h"

#include <optional>

#include <gtest/gtest.h>

#include "morlund/platform/errortext.h"
#include "support/built_fixtures.h"
#include "support/import_redirect.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

class SharedLibrary : public testing::Test {
protected:
    HMODULE Loaded() const { return GetModuleHandleW(m_path.getString()); }

    ScratchFolder m_folder;
    const SWCharString m_path = InstallFixture(L"sample_library.dll", m_folder.Path(L"plugin.dll"));
};

// As for a library that another holder has freed already.
BOOL WINAPI RefusedFree(HMODULE) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
}

void ExpectFailure(auto action, int code, const SWCharString& message) {
    try {
        action();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CSharedLibraryException& failure) {
        EXPECT_EQ(failure.code, code);
        EXPECT_EQ(Text(failure.message), Text(message));
    }
}

}  // namespace

TEST_F(SharedLibrary, IsFoundUnderItsDllNameAndKeepsTheNameGiven) {
    const SWCharString given = m_folder.Path(L"plugin.so");
    const CSharedLibrary library(given, 1, true);

    const auto answer = reinterpret_cast<int (*)()>(library.GetFunction("Answer", true));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(Text(library.GetFileName()), Text(given));
}

TEST_F(SharedLibrary, MissingFunctionThrowsOnlyWhenAsked) {
    const CSharedLibrary library(m_path, 1, true);
    EXPECT_EQ(library.GetFunction("Question", false), nullptr);
    ExpectFailure(
        [&] { library.GetFunction("Question", true); }, 1,
        L"detail = GETFUNCTION: " + m_path + L" error: " + GetSystemErrorText(ERROR_PROC_NOT_FOUND));
}

TEST_F(SharedLibrary, FailedLoadNamesBothAttemptsAndLeavesNoLibrary) {
    CSharedLibrary library(m_path, 1, true);
    const SWCharString absent = m_folder.Path(L"absent");
    const SWCharString because =
        L" and failed because of error: [" + GetSystemErrorText(ERROR_MOD_NOT_FOUND) + L"]";
    ExpectFailure([&] { library.Load(absent + L".so", 1, true); }, 0,
                  L"Loading shared object failed. First tried to load library " + absent + L".so" + because +
                      L". Second tried to load library " + absent + L".dll" + because);
    EXPECT_FALSE(Loaded());

    for (const CSharedLibrary& empty : {library, CSharedLibrary(absent, 1, true)}) {
        RecordingSink sink;
        EXPECT_EQ(empty.GetFunction("Answer", true), nullptr);
        EXPECT_TRUE(sink.Reported(L"Library is not loaded yet!"));
        EXPECT_EQ(Text(empty.GetFileName()), L"");
    }
}

TEST_F(SharedLibrary, StaysLoadedUntilItsLastHolderLetsGo) {
    std::optional<CSharedLibrary> first(std::in_place, m_path, 1, true);
    std::optional<CSharedLibrary> copy = first;
    CSharedLibrary assigned;
    assigned = *copy;

    first.reset();
    copy->Unload();
    copy.reset();
    const CSharedLibrary& itself = assigned;
    assigned = itself;
    EXPECT_TRUE(Loaded());

    assigned = CSharedLibrary();
    EXPECT_FALSE(Loaded());
}

TEST_F(SharedLibrary, OutlivesItsHolderOnlyWithoutTheUnloadFlag) {
    CSharedLibrary(m_path, 1, true).GetFileName();
    EXPECT_FALSE(Loaded());

    CSharedLibrary(m_path, 1, false).GetFileName();
    EXPECT_TRUE(Loaded());
    FreeLibrary(Loaded());
}

TEST_F(SharedLibrary, FailureToFreeIsThrownByUnload) {
    CSharedLibrary library(m_path, 1, true);
    FreeLibrary(Loaded());

    ExpectFailure([&] { library.Unload(); }, 2,
                  L"detail = FREELIBRARY: " + m_path + L"error: " + GetSystemErrorText(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(Text(library.GetFileName()), L"");
}

TEST_F(SharedLibrary, LibraryThatCannotBeLoadedOrFreedIsLetGoWhereverMemoryRunsOut) {
    const SWCharString missing = m_folder.Path(L"missing.so");
    std::optional<CSharedLibrary> destroyed, assigned;
    const auto load = [&] {
        destroyed.emplace(m_path, 1, true);
        assigned.emplace(m_path, 1, true);
    };
    load();
    {
        const ImportRedirect<RefusedFree> refusal("FreeLibrary");
        WhereverMemoryRunsOut(
            [&] {
                destroyed.reset();
                *assigned = CSharedLibrary();
                const CSharedLibrary failed(missing, 1, true);
            },
            load);
    }
    destroyed.reset();
    assigned.reset();
    while (const HMODULE library = Loaded())
        FreeLibrary(library);
}

TEST(DllNames, GainAndLoseTheExtension) {
    EXPECT_EQ(Text(MakeDllName(L"C:\\a.b\\lib.so")), L"C:\\a.b\\lib.dll");
    EXPECT_EQ(Text(MakeDllName(L"lib")), L"lib.dll");
    EXPECT_EQ(Text(RemoveDllExtension(L"log_xn_system.dll")), L"log_xn_system");
    EXPECT_EQ(Text(RemoveDllExtension(L"A.DLL")), L"A.DLL");
}
