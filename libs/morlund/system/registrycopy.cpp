// The members of Registry that copy values and keys.

#include <windows.h>

#include <winternl.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "morlund/platform/DllWrap.h"
#include "morlund/system/registry.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

namespace Bound {
MORLUND_DLL_FUNCTION(NtQueryObject);
}

bool ReadForCopy(HKEY key, const SWCharString& name, RegistryValue& value) {
    if (RegistryKey::Query(key, name, value) != ERROR_SUCCESS)
        return false;
    if (value.type != REG_EXPAND_SZ)
        return true;

    const std::optional<SWCharString> text = value.GetExpandedString();
    if (text)
        value = RegistryValue::FromText(*text);
    return text.has_value();
}

// The key names along a path.
using KeyPath = SIArray<SWCharString>;

KeyPath Split(const SWCharString& path) {
    KeyPath names;
    SStringHelper::Tokenize(path, names, L"\\", /*quotes=*/false, /*keepDelimiters=*/false);
    return names;
}

bool IsSameName(const SWCharString& a, const SWCharString& b) {
    return CompareStringOrdinal(a.getString(), -1, b.getString(), -1, /*bIgnoreCase=*/TRUE) == CSTR_EQUAL;
}

bool StartsWith(const KeyPath& path, const KeyPath& start) {
    return std::ranges::mismatch(path, start, IsSameName).in2 == start.end();
}

// The path of the key, or else of its nearest ancestor that exists, from the top of the registry. It is
// empty where the system does not tell, as for a remote key.
KeyPath AbsolutePath(HKEY root, SWCharString path) {
    OwnedKey key;
    while (!path.isEmpty() && RegistryKey::Open(root, path, MAXIMUM_ALLOWED, key) != ERROR_SUCCESS)
        path = SStringHelper::StripLastComponent(path, L'\\');

    std::vector<char> answer(sizeof(UNICODE_STRING) + UNICODE_STRING_MAX_BYTES);
    DllWrap<Bound::NtQueryObject> ntdll(nullptr, "ntdll.dll");
    if (ntdll.NtQueryObject(key ? key.get() : root, ObjectNameInformation, answer.data(), answer.size(),
                            nullptr) != 0)
        return {};
    const auto& name = *reinterpret_cast<const UNICODE_STRING*>(answer.data());
    return Split(SWCharString(std::wstring_view(name.Buffer, name.Length / sizeof(wchar_t))));
}

// Whether a key is, or would come to lie within, an outer key that exists. Different roots can lead to the
// same key.
bool IsWithin(HKEY root, const SWCharString& path, HKEY outerRoot, const SWCharString& outerPath) {
    if (root == outerRoot && StartsWith(Split(path), Split(outerPath)))
        return true;
    const KeyPath outer = AbsolutePath(outerRoot, outerPath);
    return !outer.IsEmpty() && StartsWith(AbsolutePath(root, path), outer);
}

}  // namespace

// A key with all that is below it. It is read whole before anything is written, so that a source that
// cannot be read costs nothing, and a copy never meets its own results.
class Registry::Tree {
public:
    bool ReadFrom(const Registry& source) {
        OwnedKey key;
        return source.OpenOrReport(KEY_READ, key) == ERROR_SUCCESS && ReadValues(key.get()) &&
               ReadSubKeys(source, key.get());
    }

    bool WriteTo(const Registry& destination) const {
        OwnedKey key;
        if (RegistryKey::Create(destination.m_root, destination.m_subKey, key) != ERROR_SUCCESS)
            return false;
        for (const auto& [name, value] : m_values) {
            if (!destination.Write(name, value))
                return false;
        }
        for (const auto& [name, tree] : m_subKeys) {
            if (!tree.WriteTo(destination.SubKey(name)))
                return false;
        }
        return true;
    }

private:
    bool ReadValues(HKEY key) {
        SWCharString name;
        LSTATUS status;
        while ((status = RegistryKey::GetValueName(key, m_values.size(), name)) == ERROR_SUCCESS) {
            RegistryValue value;
            if (!ReadForCopy(key, name, value))
                return false;
            m_values.emplace_back(name, value);
        }
        return status == ERROR_NO_MORE_ITEMS;
    }

    bool ReadSubKeys(const Registry& source, HKEY key) {
        SWCharString name;
        LSTATUS status;
        while ((status = RegistryKey::GetSubKeyName(key, m_subKeys.size(), name)) == ERROR_SUCCESS) {
            Tree tree;
            if (!tree.ReadFrom(source.SubKey(name)))
                return false;
            m_subKeys.emplace_back(name, std::move(tree));
        }
        return status == ERROR_NO_MORE_ITEMS;
    }

    std::vector<std::pair<SWCharString, RegistryValue>> m_values;
    std::vector<std::pair<SWCharString, Tree>> m_subKeys;
};

bool Registry::CopyValue(HKEY srcRoot, const SWCharString& srcKey, const SWCharString& dstValueName,
                         HKEY dstRoot, const SWCharString& dstKey, const SWCharString& srcValueName) {
    Registry source(srcKey, {}, srcRoot);
    RegistryValue value;
    return source.KeepOpen() == ERROR_SUCCESS && ReadForCopy(source.m_key.get(), srcValueName, value) &&
           Registry(dstKey, {}, dstRoot).Write(dstValueName, value);
}

bool Registry::CopyKey(HKEY srcRoot, const SWCharString& srcKey, HKEY dstRoot, const SWCharString& dstKey) {
    Tree tree;
    return tree.ReadFrom(Registry(srcKey, {}, srcRoot)) && !IsWithin(dstRoot, dstKey, srcRoot, srcKey) &&
           tree.WriteTo(Registry(dstKey, {}, dstRoot));
}

}  // namespace MorlundS301
