// One key of the Windows registry, named by a root and a path, and the keys of the library's own settings.
//
// Values are read as text: a string as it is, an expandable string expanded, a DWORD in decimal, anything
// else as an empty text. Failures give an empty text, false, or an iterator that is at its end.
#pragma once

#include <windows.h>

#include <utility>

#include "morlund/system/registrykey.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

class Registry {
public:
    class KeyIterator;
    class ValueIterator;

    // The path is `base` followed by `sub`. The flag has no effect.
    Registry(const SWCharString& sub, const SWCharString& base, HKEY root, bool /*flag*/ = false)
        : m_subKey(base + sub), m_root(root) {}
    virtual ~Registry() = default;

    void AppendSubKey(const SWCharString& sub);
    void SetRoot(HKEY root);

    // Makes that machine's HKEY_LOCAL_MACHINE the root. A failure changes nothing.
    bool ConnectRemote(const SWCharString& machine);
    bool IsRemote() const { return m_remoteRoot != nullptr; }
    SWCharString GetMachine() const { return m_machine; }

    bool KeyExists();
    SWCharString ReadValue(const SWCharString& name);

    // First stores the default if the value is missing or an empty string.
    SWCharString ReadValue(const SWCharString& name, const SWCharString& defaultValue);

    // Whether the value has a text that is not empty. `type` is REG_NONE for a missing value.
    bool ValueExists(const SWCharString& name, DWORD& type);
    static SWCharString ReadValue(const SWCharString& name, HKEY key, DWORD& type);

    KeyIterator GetKeyIterator() const;
    ValueIterator GetValueIterator() const;

    // Both create the key if it is missing.
    bool WriteValue(const SWCharString& name, const SWCharString& text);
    bool WriteValue(const SWCharString& name, DWORD number);

    bool DeleteValue(const SWCharString& name);

    // A missing key counts as deleted. DeleteKey refuses a key that has sub-keys.
    bool DeleteKey();
    bool DeleteKeyRecursive(bool deleteThisKey);

    // Values keep their type and data, except that expandable strings arrive as expanded plain strings.
    // Nothing is written if the source cannot be read, or if a key is to be copied into or below itself.
    static bool CopyValue(HKEY srcRoot, const SWCharString& srcKey, const SWCharString& dstValueName,
                          HKEY dstRoot, const SWCharString& dstKey, const SWCharString& srcValueName);
    static bool CopyKey(HKEY srcRoot, const SWCharString& srcKey, HKEY dstRoot, const SWCharString& dstKey);

private:
    class Tree;

    Registry SubKey(const SWCharString& name) const;
    LSTATUS Open(REGSAM access, OwnedKey& key) const;
    LSTATUS OpenOrReport(REGSAM access, OwnedKey& key) const;
    LSTATUS Probe(OwnedKey& key) const;
    LSTATUS KeepOpen();
    void ForgetDeletedKey();
    bool IsBlank(const SWCharString& name) const;
    bool Write(const SWCharString& name, const RegistryValue& value) const;

    SWCharString m_subKey;
    HKEY m_root;
    OwnedKey m_remoteRoot;
    SWCharString m_machine;
    OwnedKey m_key;  // kept from the first read until the object names another key or the key is deleted
};

// Stands on the first sub-key from the start.
class Registry::KeyIterator {
public:
    explicit KeyIterator(OwnedKey key) : m_key(std::move(key)) { NextKey(); }

    bool IsValid() const { return m_key != nullptr; }
    SWCharString GetName() const { return m_name; }

    // False at the end.
    bool NextKey();
    bool operator++() { return NextKey(); }

private:
    SWCharString m_name;
    OwnedKey m_key;
    DWORD m_index = 0;
};

// Stands on the first value from the start.
class Registry::ValueIterator {
public:
    explicit ValueIterator(OwnedKey key) : m_key(std::move(key)) { NextValue(); }

    bool IsValid() const { return m_key != nullptr; }
    SWCharString GetName() const { return m_name; }
    SWCharString GetValue() const { return m_value; }

    // False at the end.
    bool NextValue();
    bool operator++() { return NextValue(); }

private:
    SWCharString m_name;
    SWCharString m_value;
    OwnedKey m_key;
    DWORD m_index = 0;
};

// A key below the suite's own, under HKEY_LOCAL_MACHINE.
class CompanyRegistry : public Registry {
public:
    explicit CompanyRegistry(const SWCharString& sub, bool flag = false);
};

class LoggingRegistry : public CompanyRegistry {
public:
    explicit LoggingRegistry(const SWCharString& sub = {});
};

class SharedToolsRegistry : public CompanyRegistry {
public:
    explicit SharedToolsRegistry(const SWCharString& sub = {});
};

}  // namespace MorlundS301
