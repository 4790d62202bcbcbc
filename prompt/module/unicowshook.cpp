// Only the 8-bit functions are called here: the wide ones are what is being loaded.

#include "prompt/module/unicowshook.h"

#include <array>
#include <cstring>

#include "morlund/base/owner.h"

namespace {

constexpr char kProductKey[] = R"(SOFTWARE\Harrowgate\9.0\Pellion Reports)";
constexpr char kFolderValue[] = "CommonFiles";
constexpr char kFileName[] = "unicows.dll";

using Path = std::array<char, 16300>;

bool ReadFolder(Path& folder) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const MorlundS301::Owner<HKEY, RegCloseKey> owner(key);
    SetHandleInformation(key, HANDLE_FLAG_INHERIT, 0);

    DWORD type = REG_NONE;
    DWORD size = folder.size();
    const LSTATUS status =
        RegQueryValueExA(key, kFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(folder.data()), &size);
    return status == ERROR_SUCCESS && type == REG_SZ && std::memchr(folder.data(), '\0', folder.size());
}

// Steps back a whole character: in some code pages the second byte of one can look like a backslash.
bool NeedsSeparator(const char* folder) {
    const char last = *CharPrevA(folder, folder + std::strlen(folder));
    return last != '\0' && last != '\\' && last != '/';
}

bool Append(Path& path, const char* text) {
    if (std::strlen(path.data()) + std::strlen(text) >= path.size())
        return false;
    std::strcat(path.data(), text);
    return true;
}

}  // namespace

HMODULE WINAPI LoadUnicowsHook() {
    Path path{};
    const bool hasPath =
        ReadFolder(path) && Append(path, NeedsSeparator(path.data()) ? "\\" : "") && Append(path, kFileName);
    return hasPath ? LoadLibraryA(path.data()) : nullptr;
}
