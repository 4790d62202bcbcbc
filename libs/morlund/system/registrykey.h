// The registry's calls on open keys, with owned handles and data of any size. Registry is built on them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

using OwnedKey = Owner<HKEY, RegCloseKey>;

// A value as it is stored.
struct RegistryValue {
    static RegistryValue FromText(const SWCharString& text);
    static RegistryValue FromNumber(DWORD number);

    // The data as a string, up to its first 0 unit.
    SWCharString GetString() const;

    // The same with its environment variables expanded; nothing if the system refuses.
    std::optional<SWCharString> GetExpandedString() const;

    DWORD type = REG_NONE;
    std::string bytes;
};

// Each returns the system's status. Child processes do not inherit the keys.
namespace RegistryKey {

LSTATUS Open(HKEY root, const SWCharString& path, REGSAM access, OwnedKey& key);
LSTATUS Create(HKEY root, const SWCharString& path, OwnedKey& key);

// On failure the value is an empty one of type REG_NONE.
LSTATUS Query(HKEY key, const SWCharString& name, RegistryValue& value);
LSTATUS Set(HKEY key, const SWCharString& name, const RegistryValue& value);

// On failure, which past the last entry is ERROR_NO_MORE_ITEMS, the name is empty.
LSTATUS GetSubKeyName(HKEY key, DWORD index, SWCharString& name);
LSTATUS GetValueName(HKEY key, DWORD index, SWCharString& name);

}  // namespace RegistryKey
}  // namespace MorlundS301
