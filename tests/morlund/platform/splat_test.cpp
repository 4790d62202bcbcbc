/*
 * Checks the platform layer in three parts: the version comparisons, the environment functions and
 * the number conversions. The version tests feed made-up systems to SPlat and then ask about the
 * real one. The environment tests share the variable MORLUND_TEST, and each sets it before reading
 * it.
 */
#include "morlund/platform/splat.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "support/texts.h"

using namespace MorlundS301;

namespace {

constexpr DWORD kNT = VER_PLATFORM_WIN32_NT, k9x = VER_PLATFORM_WIN32_WINDOWS;

TEST(Platform, VersionMustMatchExactlyUnlessAnyWillDo) {
    const struct {
        DWORD platform, major, minor, askedPlatform;
        // The minor version counts as hundredths, so 5.01 asks for 5.1, 3.51 for minor 51 and 4.9
        // for minor 90. Zero accepts any version of the platform, though the 5Plus form still
        // refuses a major version below 5, as the case of 4.0 shows.
        double askedVersion;
        bool matches, matches5Plus;
    } cases[] = {
        {kNT, 5, 1, kNT, 5.01, true, true},   {kNT, 5, 2, kNT, 5.01, false, false},
        {kNT, 5, 0, kNT, 0, true, true},      {kNT, 4, 0, kNT, 0, true, false},
        {kNT, 3, 51, kNT, 3.51, true, false}, {kNT, 10, 0, k9x, 0, false, false},
        {k9x, 4, 90, k9x, 4.9, true, false},  {k9x, 4, 10, kNT, 4.1, false, false},
    };
    for (const auto& [platform, major, minor, askedPlatform, askedVersion, matches, matches5Plus] : cases) {
        SCOPED_TRACE(testing::Message() << major << '.' << minor);
        const OSVERSIONINFOA system{sizeof system, major, minor, 0, platform, ""};
        EXPECT_EQ(SPlat::IsPlatformVersion(system, askedPlatform, askedVersion), matches);
        EXPECT_EQ(SPlat::IsPlatformVersion5Plus(system, askedPlatform, askedVersion), matches5Plus);
    }
    EXPECT_TRUE(SPlat::IsWinNT());
    EXPECT_TRUE(SPlat::IsWinNT5Plus());
    EXPECT_FALSE(SPlat::IsWin9x());
}

TEST(Environment, PutEnvSetsChangesAndRemoves) {
    // In turn a new value, the same again, a change in case alone, and an empty value, which
    // removes the variable.
    for (const std::wstring value : {L"日本=a", L"日本=a", L"日本=A", L""}) {
        EXPECT_TRUE(SPlat::PutEnv((L"MORLUND_TEST=" + value).c_str()));
        EXPECT_EQ(Text(SPlat::GetEnv(L"MORLUND_TEST")), value);

        wchar_t forChildren[16] = L"";
        // Reads the environment block of the process, which child processes inherit, so PutEnv has
        // to reach it as well.
        GetEnvironmentVariableW(L"MORLUND_TEST", forChildren, std::size(forChildren));
        EXPECT_EQ(forChildren, value);
    }
    EXPECT_TRUE(SPlat::PutEnv(L""));
    EXPECT_FALSE(SPlat::PutEnv(L"MORLUND_TEST"));
}

TEST(Environment, GetenvMeasuresBeforeItCopies) {
    ASSERT_EQ(MorlundS301::_wputenv_s(L"MORLUND_TEST", L"12345"), 0);
    std::size_t required = 0;
    wchar_t buffer[] = L"xxxxxx";
    EXPECT_EQ(getenv_s(&required, nullptr, 0, L"MORLUND_TEST"), 0);
    // Five characters and the terminator.
    EXPECT_EQ(required, 6u);
    EXPECT_EQ(getenv_s(&required, buffer, 5, L"MORLUND_TEST"), EINVAL);
    EXPECT_EQ(getenv_s(&required, buffer, 0, L"MORLUND_TEST"), EINVAL);
    EXPECT_EQ(getenv_s(&required, nullptr, 6, L"MORLUND_TEST"), EINVAL);
    // None of the refused calls has touched the buffer.
    EXPECT_STREQ(buffer, L"xxxxxx");
    EXPECT_EQ(getenv_s(&required, buffer, 6, L"MORLUND_TEST"), 0);
    EXPECT_STREQ(buffer, L"12345");

    EXPECT_EQ(MorlundS301::_wputenv_s(L"MORLUND_TEST", nullptr), EINVAL);
    EXPECT_EQ(MorlundS301::_wputenv_s(L"MORLUND_TEST", L""), 0);
    EXPECT_EQ(getenv_s(&required, buffer, 6, L"MORLUND_TEST"), 0);
    // A missing variable is no error: the call succeeds and reports a size of zero.
    EXPECT_EQ(required, 0u);
}

TEST(RunTimeStandIns, NumberStaysWithinItsBuffer) {
    wchar_t buffer[] = L"xxxxxxxxx";
    // "-123" needs five units with its terminator. Given four, the call leaves an empty string and
    // does not touch the unit past them.
    EXPECT_EQ(MorlundS301::_ltow_s(-123, buffer, 4, 10), ERANGE);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(buffer[4], L'x');
    EXPECT_EQ(MorlundS301::_ltow_s(-123, buffer, 5, 10), 0);
    EXPECT_STREQ(buffer, L"-123");
    EXPECT_EQ(MorlundS301::_ultow_s(0xFFFFFFFE, buffer, 9, 16), 0);
    EXPECT_STREQ(buffer, L"fffffffe");
    EXPECT_EQ(MorlundS301::_ultow_s(1, buffer, 9, 1), EINVAL);
}

}  // namespace
