#include "morlund/platform/splat.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <new>
#include <optional>

#include "morlund/base/check.h"
#include "morlund/text/digits.h"

namespace MorlundS301 {
namespace {

std::optional<OSVERSIONINFOA> ThisSystem() {
    OSVERSIONINFOA osinfo{};
    osinfo.dwOSVersionInfoSize = sizeof osinfo;
    if (!MORLUND_CHECK(GetVersionExA(&osinfo)))
        return std::nullopt;
    return osinfo;
}

// One division rounds just as the caller's literal does.
double VersionOf(const OSVERSIONINFOA& system) {
    return (system.dwMajorVersion * 100 + system.dwMinorVersion) / 100.0;
}

int WriteNumber(auto convert, auto value, wchar_t* buffer, std::size_t size, int radix) {
    if (!buffer || size == 0)
        return EINVAL;
    buffer[0] = L'\0';
    if (radix < 2 || radix > 36)
        return EINVAL;

    wchar_t digits[kMaxIntegerText];
    if (std::wcslen(convert(value, digits, radix)) >= size)
        return ERANGE;
    std::wcscpy(buffer, digits);
    return 0;
}

}  // namespace

bool SPlat::IsPlatformVersion(DWORD platform, double version) {
    const auto system = ThisSystem();
    return system && IsPlatformVersion(*system, platform, version);
}

bool SPlat::IsPlatformVersion5Plus(DWORD platform, double version) {
    const auto system = ThisSystem();
    return system && IsPlatformVersion5Plus(*system, platform, version);
}

bool SPlat::IsPlatformVersion(const OSVERSIONINFOA& system, DWORD platform, double version) {
    return system.dwPlatformId == platform && (version == kAnyVersion || version == VersionOf(system));
}

bool SPlat::IsPlatformVersion5Plus(const OSVERSIONINFOA& system, DWORD platform, double version) {
    return VersionOf(system) >= 5.0 && IsPlatformVersion(system, platform, version);
}

SWCharString SPlat::GetEnv(const SWCharString& name) try {
    return _wgetenv(name.getString());
} catch (const std::bad_alloc&) {
    return {};
}

bool SPlat::PutEnv(const SWCharString& assignment) try {
    if (assignment.isEmpty())
        return true;
    const std::size_t equals = assignment.view().find(L'=');
    if (equals == std::wstring_view::npos)
        return false;

    const SWCharString name = assignment.left(equals);
    const SWCharString value = assignment.mid(equals + 1);
    return GetEnv(name).view() == value.view() || _wputenv_s(name.getString(), value.getString()) == 0;
} catch (const std::bad_alloc&) {
    return false;
}

int getenv_s(std::size_t* required, wchar_t* buffer, std::size_t size, const wchar_t* name) {
    if (!required || !name || (buffer == nullptr) != (size == 0))
        return EINVAL;

    const wchar_t* value = _wgetenv(name);
    *required = value ? std::wcslen(value) + 1 : 0;
    if (!value || !buffer)
        return 0;
    if (size < *required)
        return EINVAL;
    std::wmemcpy(buffer, value, *required);
    return 0;
}

int _wputenv_s(const wchar_t* name, const wchar_t* value) try {
    if (!name || !value)
        return EINVAL;
    const SWCharString assignment = SWCharString(name) + L"=" + value;
    return _wputenv(assignment.getString()) == 0 ? 0 : EINVAL;
} catch (const std::bad_alloc&) {
    return -1;
}

int _ltow_s(long value, wchar_t* buffer, std::size_t size, int radix) {
    return WriteNumber(_ltow, value, buffer, size, radix);
}

int _ultow_s(unsigned long value, wchar_t* buffer, std::size_t size, int radix) {
    return WriteNumber(_ultow, value, buffer, size, radix);
}

}  // namespace MorlundS301
