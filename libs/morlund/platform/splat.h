// Tests for the kind and version of Windows, and the process's environment variables.
#pragma once

#include <windows.h>

#include <cstddef>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

// A version is major + minor / 100: 5.01 for Windows 5.1. A platform is a VER_PLATFORM_… value.
class SPlat {
public:
    static constexpr double kAnyVersion = 0;

    static bool IsPlatformVersion(DWORD platform, double version);
    static bool IsPlatformVersion5Plus(DWORD platform, double version);

    // The same tests of any system's record.
    static bool IsPlatformVersion(const OSVERSIONINFOA& system, DWORD platform, double version);
    static bool IsPlatformVersion5Plus(const OSVERSIONINFOA& system, DWORD platform, double version);

    static bool IsWinNT(double version = kAnyVersion) {
        return IsPlatformVersion(VER_PLATFORM_WIN32_NT, version);
    }
    static bool IsWin9x(double version = kAnyVersion) {
        return IsPlatformVersion(VER_PLATFORM_WIN32_WINDOWS, version);
    }
    static bool IsWinNT5Plus(double version = kAnyVersion) {
        return IsPlatformVersion5Plus(VER_PLATFORM_WIN32_NT, version);
    }

    // Empty for a variable that is not set.
    static SWCharString GetEnv(const SWCharString& name);

    // Takes "NAME=VALUE"; an empty value removes the variable. An empty text does nothing and succeeds.
    static bool PutEnv(const SWCharString& assignment);
};

// Stand-ins for functions that older run-times lack. Each returns 0 or an error number.

// `required` receives the value's size in units with the terminator, or 0 if the variable is not set.
// Without a buffer and a size, that is all.
int getenv_s(std::size_t* required, wchar_t* buffer, std::size_t size, const wchar_t* name);

// -1 when memory runs out.
int _wputenv_s(const wchar_t* name, const wchar_t* value);

// A text that does not fit leaves the buffer empty and gives ERANGE.
int _ltow_s(long value, wchar_t* buffer, std::size_t size, int radix);
int _ultow_s(unsigned long value, wchar_t* buffer, std::size_t size, int radix);

}  // namespace MorlundS301
