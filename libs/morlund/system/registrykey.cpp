#include "morlund/system/registrykey.h"

#include <cstring>
#include <vector>

namespace MorlundS301 {

RegistryValue RegistryValue::FromText(const SWCharString& text) {
    return {REG_SZ, std::string(reinterpret_cast<const char*>(text.getString()), text.getNBytes())};
}

RegistryValue RegistryValue::FromNumber(DWORD number) {
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

SWCharString RegistryValue::GetString() const {
    // A stored string need not have a terminator.
    std::wstring units(bytes.size() / sizeof(wchar_t), 0);
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(wchar_t));
    return units.c_str();
}

std::optional<SWCharString> RegistryValue::GetExpandedString() const {
    const SWCharString text = GetString();
    std::wstring expanded;
    DWORD needed = MAX_PATH;
    while (needed > expanded.size()) {
        expanded.resize(needed);
        needed = ExpandEnvironmentStringsW(text.getString(), expanded.data(), expanded.size());
    }
    if (needed == 0)
        return std::nullopt;
    return expanded.c_str();
}

namespace RegistryKey {
namespace {

// The longest name that the registry allows, with its terminator.
constexpr DWORD kNameBufferUnits = 16384;

// Most values take one query.
constexpr DWORD kFirstDataBytes = 16300;

LSTATUS Adopt(LSTATUS status, HKEY obtained, OwnedKey& key) {
    if (status == ERROR_SUCCESS) {
        SetHandleInformation(obtained, HANDLE_FLAG_INHERIT, 0);
        key.reset(obtained);
    }
    return status;
}

// `enumerate` is RegEnumKeyExW or RegEnumValueW.
LSTATUS GetName(auto enumerate, HKEY key, DWORD index, SWCharString& name) {
    std::vector<wchar_t> buffer(kNameBufferUnits);
    DWORD length = buffer.size();
    const LSTATUS status = enumerate(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    name = status == ERROR_SUCCESS ? buffer.data() : L"";
    return status;
}

}  // namespace

LSTATUS Open(HKEY root, const SWCharString& path, REGSAM access, OwnedKey& key) {
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExW(root, path.getString(), 0, access, &opened);
    return Adopt(status, opened, key);
}

LSTATUS Create(HKEY root, const SWCharString& path, OwnedKey& key) {
    HKEY created = nullptr;
    const LSTATUS status = RegCreateKeyExW(root, path.getString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_WRITE, nullptr, &created, nullptr);
    return Adopt(status, created, key);
}

LSTATUS Query(HKEY key, const SWCharString& name, RegistryValue& value) {
    DWORD size = kFirstDataBytes;
    LSTATUS status;
    do {
        value.bytes.resize(size);
        status = RegQueryValueExW(key, name.getString(), nullptr, &value.type,
                                  reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    } while (status == ERROR_MORE_DATA && size > value.bytes.size());

    if (status == ERROR_SUCCESS)
        value.bytes.resize(size);
    else
        value = {};
    return status;
}

LSTATUS Set(HKEY key, const SWCharString& name, const RegistryValue& value) {
    return RegSetValueExW(key, name.getString(), 0, value.type,
                          reinterpret_cast<const BYTE*>(value.bytes.data()), value.bytes.size());
}

LSTATUS GetSubKeyName(HKEY key, DWORD index, SWCharString& name) {
    return GetName(RegEnumKeyExW, key, index, name);
}

LSTATUS GetValueName(HKEY key, DWORD index, SWCharString& name) {
    return GetName(RegEnumValueW, key, index, name);
}

}  // namespace RegistryKey
}  // namespace MorlundS301
