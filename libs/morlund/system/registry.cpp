#include "morlund/system/registry.h"

#include <cstring>
#include <vector>

#include "morlund/platform/splat.h"
#include "morlund/text/sstringhelper.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kCompanyKey[] = L"Software\\Quorvane\\Suite 11.5\\";

SWCharString FailureText(const char* function, const SWCharString& path, LSTATUS status) {
    return FormatString("%s(%s) failed. Error code: %d", function, path, status);
}

// A key is also gone when another has deleted it, or its root, under our hands.
bool IsMissing(LSTATUS status) {
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND || status == ERROR_KEY_DELETED;
}

// These values are meant for paths. A longer text is reported, but not cut.
SWCharString ExpandedText(const RegistryValue& value, const char* caller) {
    const std::optional<SWCharString> text = value.GetExpandedString();
    const unsigned numChars = text ? text->getNChars() + 1 : 0;
    if (numChars == 0 || numChars > MAX_PATH) {
        MORLUND_REPORT(
            "numChars && numChars <= MAX_PATH",
            FormatString("%s: Buffer is not big enough to accomodate expanded string from registry\n",
                         caller));
    }
    return text.value_or(L"");
}

SWCharString NumberText(const RegistryValue& value) {
    DWORD number;
    if (value.bytes.size() != sizeof number)
        return {};
    std::memcpy(&number, value.bytes.data(), sizeof number);
    return SStringConv::ToString(number);
}

SWCharString ReadText(HKEY key, const SWCharString& name, DWORD& type, const char* caller) {
    RegistryValue value;
    RegistryKey::Query(key, name, value);
    type = value.type;
    switch (type) {
    case REG_SZ:
        return value.GetString();
    case REG_EXPAND_SZ:
        return ExpandedText(value, caller);
    case REG_DWORD:
        return NumberText(value);
    default:
        return {};
    }
}

}  // namespace

// Naming the key

void Registry::AppendSubKey(const SWCharString& sub) {
    m_key.reset();
    m_subKey = m_subKey + L"\\" + sub;
}

// It borrows this object's root, remote or not.
Registry Registry::SubKey(const SWCharString& name) const {
    return Registry(name, m_subKey + L"\\", m_root);
}

void Registry::SetRoot(HKEY root) {
    m_key.reset();
    m_remoteRoot.reset();
    m_machine.clear();
    m_root = root;
}

bool Registry::ConnectRemote(const SWCharString& machine) {
    SWCharString name = machine;
    SStringHelper::TrimLeft(name, L"\\");

    HKEY root = nullptr;
    if (RegConnectRegistryW((L"\\\\" + name).getString(), HKEY_LOCAL_MACHINE, &root) != ERROR_SUCCESS)
        return false;
    SetRoot(root);
    m_remoteRoot.reset(root);
    m_machine = name;
    return true;
}

CompanyRegistry::CompanyRegistry(const SWCharString& sub, bool flag)
    : Registry(sub, kCompanyKey, HKEY_LOCAL_MACHINE, flag) {}

LoggingRegistry::LoggingRegistry(const SWCharString& sub) : CompanyRegistry(L"Logging", true) {
    if (!sub.isEmpty())
        AppendSubKey(sub);
}

SharedToolsRegistry::SharedToolsRegistry(const SWCharString& sub) : CompanyRegistry(L"Shared Tools", true) {
    if (!sub.isEmpty())
        AppendSubKey(sub);
}

// Opening

LSTATUS Registry::Open(REGSAM access, OwnedKey& key) const {
    if (m_subKey.view().ends_with(L'\\')) {
        MORLUND_REPORT("m_subKey.getAt (m_subKey.getNChars() - 1) != _T('\\\\')",
                       "Win95 doesn't like opening \\ ending reg keys\n");
    }
    return RegistryKey::Open(m_root, m_subKey, access, key);
}

LSTATUS Registry::OpenOrReport(REGSAM access, OwnedKey& key) const {
    const LSTATUS status = Open(access, key);
    if (status == ERROR_ACCESS_DENIED)
        MORLUND_REPORT("FALSE", FailureText("RegOpenKeyEx", m_subKey, status));
    return status;
}

// Opens the key for reading in order to learn whether it exists.
LSTATUS Registry::Probe(OwnedKey& key) const {
    const LSTATUS status = Open(KEY_READ, key);
    if (status == ERROR_ACCESS_DENIED)
        MORLUND_REPORT("false", "KeyExists failed. Access Denied");
    return status;
}

LSTATUS Registry::KeepOpen() {
    ForgetDeletedKey();
    return m_key ? ERROR_SUCCESS : OpenOrReport(KEY_READ, m_key);
}

// The kept handle serves until its key is deleted, after which it reads nothing. The key is then looked up
// by its name again, since another may have made it anew.
void Registry::ForgetDeletedKey() {
    if (m_key && IsMissing(RegQueryInfoKeyW(m_key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr)))
        m_key.reset();
}

// Reading

bool Registry::KeyExists() {
    ForgetDeletedKey();
    return m_key || Probe(m_key) == ERROR_SUCCESS;
}

SWCharString Registry::ReadValue(const SWCharString& name, HKEY key, DWORD& type) {
    return ReadText(key, name, type, "Registry::ReadValue");
}

SWCharString Registry::ReadValue(const SWCharString& name) {
    DWORD type;
    return KeepOpen() == ERROR_SUCCESS ? ReadValue(name, m_key.get(), type) : SWCharString();
}

SWCharString Registry::ReadValue(const SWCharString& name, const SWCharString& defaultValue) {
    SWCharString retval = ReadValue(name);
    if (retval.isEmpty() && !defaultValue.isEmpty() && IsBlank(name) && WriteValue(name, defaultValue)) {
        retval = ReadValue(name);
        MORLUND_CHECK(defaultValue == retval,
                      "Registry::ReadValue: Value written to registry not the same as the default value\n");
    }
    return retval;
}

// Whether the value is known to be missing or an empty string, so that writing over it loses nothing.
bool Registry::IsBlank(const SWCharString& name) const {
    OwnedKey key;
    RegistryValue value;
    LSTATUS status = RegistryKey::Open(m_root, m_subKey, KEY_READ, key);
    if (status == ERROR_SUCCESS)
        status = RegistryKey::Query(key.get(), name, value);
    if (status != ERROR_SUCCESS)
        return IsMissing(status);
    return (value.type == REG_SZ || value.type == REG_EXPAND_SZ) && value.GetString().isEmpty();
}

bool Registry::ValueExists(const SWCharString& name, DWORD& type) {
    type = REG_NONE;
    return KeepOpen() == ERROR_SUCCESS && !ReadValue(name, m_key.get(), type).isEmpty();
}

// Enumerating

Registry::KeyIterator Registry::GetKeyIterator() const {
    OwnedKey key;
    OpenOrReport(KEY_ENUMERATE_SUB_KEYS, key);
    return KeyIterator(std::move(key));
}

Registry::ValueIterator Registry::GetValueIterator() const {
    OwnedKey key;
    OpenOrReport(KEY_READ, key);
    return ValueIterator(std::move(key));
}

bool Registry::KeyIterator::NextKey() {
    if (m_key && RegistryKey::GetSubKeyName(m_key.get(), m_index++, m_name) != ERROR_SUCCESS)
        m_key.reset();
    return IsValid();
}

bool Registry::ValueIterator::NextValue() {
    if (m_key && RegistryKey::GetValueName(m_key.get(), m_index++, m_name) != ERROR_SUCCESS)
        m_key.reset();

    DWORD type;
    m_value =
        m_key ? ReadText(m_key.get(), m_name, type, "Registry::ValueIterator::NextValue") : SWCharString();
    return IsValid();
}

// Writing

bool Registry::WriteValue(const SWCharString& name, const SWCharString& text) {
    return Write(name, RegistryValue::FromText(text));
}

bool Registry::WriteValue(const SWCharString& name, DWORD number) {
    return Write(name, RegistryValue::FromNumber(number));
}

bool Registry::Write(const SWCharString& name, const RegistryValue& value) const {
    OwnedKey key;
    if (const LSTATUS status = RegistryKey::Create(m_root, m_subKey, key); status != ERROR_SUCCESS) {
        // Texts are written as defaults by users who may only read, which is not worth a report.
        if (value.type == REG_DWORD && SPlat::IsWinNT())
            MORLUND_REPORT("FALSE", FailureText("RegCreateKeyEx", m_subKey, status));
        return false;
    }

    const LSTATUS status = RegistryKey::Set(key.get(), name, value);
    if (status != ERROR_SUCCESS)
        MORLUND_REPORT("FALSE", FailureText("RegSetValueEx", m_subKey, status));
    return status == ERROR_SUCCESS;
}

// Deleting

bool Registry::DeleteValue(const SWCharString& name) {
    OwnedKey key;
    return OpenOrReport(KEY_SET_VALUE, key) == ERROR_SUCCESS &&
           RegDeleteValueW(key.get(), name.getString()) == ERROR_SUCCESS;
}

bool Registry::DeleteKey() {
    m_key.reset();
    OwnedKey key;
    if (const LSTATUS status = Probe(key); status != ERROR_SUCCESS)
        return IsMissing(status);

    if (KeyIterator(std::move(key)).IsValid()) {
        MORLUND_REPORT("false", L"DeleteKey: There is subkey inside key " + m_subKey);
        return false;
    }
    return RegDeleteKeyW(m_root, m_subKey.getString()) == ERROR_SUCCESS;
}

bool Registry::DeleteKeyRecursive(bool deleteThisKey) {
    m_key.reset();
    OwnedKey key;
    if (const LSTATUS status = Probe(key); status != ERROR_SUCCESS)
        return IsMissing(status);

    // Deleting a sub-key renumbers the others, so their names come first.
    std::vector<SWCharString> names;
    for (KeyIterator subKey(std::move(key)); subKey.IsValid(); ++subKey)
        names.push_back(subKey.GetName());

    for (const SWCharString& name : names) {
        if (!SubKey(name).DeleteKeyRecursive(true)) {
            MORLUND_REPORT("FALSE", "DeleteKeyRecursive: Could not delete subkey recursively");
            return false;
        }
    }
    return !deleteThisKey || DeleteKey();
}

}  // namespace MorlundS301
