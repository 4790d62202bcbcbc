#include "morlund/system/registry.h"

#include <sddl.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/text/sstringconv.h"
#include "support/environment.h"
#include "support/private_machine_key.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;
using namespace std::string_literals;

namespace {

// A value's type and bytes.
using Stored = std::pair<DWORD, std::string>;

Stored String(const std::wstring& text, DWORD type = REG_SZ) {
    return {type, std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2)};
}

const Stored kMissing = {REG_NONE, "missing"};
const Stored kBinary = {REG_BINARY, "\1\0\2"s};
const Stored kNumber = {REG_DWORD, "\xFE\xFF\xFF\xFF"};
const std::wstring kLongText(20000, L'x');

// Works below a key of its own, which it fills and inspects through the system's functions.
class RegistryKeys : public testing::Test {
protected:
    ~RegistryKeys() override {
        for (const OwnedKey& key : m_restricted)
            SetAccess(key.get(), L"D:(A;;KA;;;WD)");
        RegDeleteTreeW(HKEY_CURRENT_USER, m_top.getString());
        EXPECT_FALSE(Has(L""));
    }

    SWCharString Path(const wchar_t* path) const { return m_top + L"\\" + path; }
    Registry Key(const wchar_t* path) const { return Registry(path, m_top + L"\\", HKEY_CURRENT_USER); }

    OwnedKey Make(const wchar_t* path) const {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, Path(path).getString(), &key), ERROR_SUCCESS);
        return OwnedKey(key);
    }

    bool Has(const wchar_t* path) const {
        HKEY key = nullptr;
        const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, Path(path).getString(), 0, KEY_READ, &key);
        const OwnedKey owner(key);
        return status != ERROR_FILE_NOT_FOUND;
    }

    void Put(const wchar_t* path, const wchar_t* name, const Stored& value) const {
        EXPECT_EQ(RegSetKeyValueW(Make(path).get(), nullptr, name, value.first, value.second.data(),
                                  value.second.size()),
                  ERROR_SUCCESS);
    }

    Stored Get(const wchar_t* path, const wchar_t* name) const {
        Stored value{REG_NONE, std::string(100'000, 0)};
        DWORD size = value.second.size();
        if (RegGetValueW(HKEY_CURRENT_USER, Path(path).getString(), name, RRF_RT_ANY | RRF_NOEXPAND,
                         &value.first, value.second.data(), &size) != ERROR_SUCCESS)
            return kMissing;
        value.second.resize(size);
        return value;
    }

    void Deny(const wchar_t* path, REGSAM rights) {
        m_restricted.push_back(Make(path));
        SetAccess(m_restricted.back().get(),
                  L"D:(D;;0x" + SStringConv::ToHexString(rights) + L";;;WD)(A;;KA;;;WD)");
    }

    bool CopyKey(const wchar_t* from, const wchar_t* to) const {
        return Registry::CopyKey(HKEY_CURRENT_USER, Path(from), HKEY_CURRENT_USER, Path(to));
    }

    const SWCharString m_top =
        L"Software\\MorlundRegistryTest" + SStringConv::ToString(GetCurrentProcessId());
    RecordingSink m_sink;

private:
    static void SetAccess(HKEY key, const SWCharString& rules) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.getString(), SDDL_REVISION_1, &descriptor,
                                                             nullptr);
        const Owner<HLOCAL, LocalFree> owner(descriptor);
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    }

    const ScopedVariable m_variable{L"REGISTRY_TEST", L"expanded"};
    std::vector<OwnedKey> m_restricted;
};

}  // namespace

TEST_F(RegistryKeys, ValuesAreReadAndEnumeratedAsText) {
    const std::map<std::wstring, std::pair<Stored, std::wstring>> cases = {
        {L"", {String(L"default"), L"default"}},
        {L"binary", {kBinary, L""}},
        {L"cut", {String(L"a\0b"s), L"a"}},
        {L"expandable", {String(L"<%REGISTRY_TEST%>", REG_EXPAND_SZ), L"<expanded>"}},
        {L"large", {String(kLongText), kLongText}},
        {L"number", {kNumber, L"4294967294"}},
        {L"short number", {{REG_DWORD, "\1"}, L""}},
        {L"unterminated", {{REG_SZ, "a\0b\0c"s}, L"ab"}},
    };
    Registry key = Key(L"k");
    std::map<std::wstring, std::wstring> expected, enumerated;
    for (const auto& [name, value] : cases) {
        const auto& [stored, text] = value;
        Put(L"k", name.c_str(), stored);
        expected[name] = text;

        DWORD type;
        EXPECT_EQ(Text(key.ReadValue(name.c_str())), text);
        EXPECT_EQ(key.ValueExists(name.c_str(), type), !text.empty());
        EXPECT_EQ(type, stored.first);
    }

    for (auto value = key.GetValueIterator(); value.IsValid(); ++value)
        enumerated[Text(value.GetName())] = Text(value.GetValue());
    EXPECT_EQ(enumerated, expected);
    EXPECT_TRUE(m_sink.Take().empty());
}

TEST_F(RegistryKeys, WhatIsMissingIsEmptyAndNotReported) {
    Make(L"bare");
    for (const wchar_t* path : {L"bare", L"absent"}) {
        Registry key = Key(path);
        DWORD type = REG_SZ;
        EXPECT_EQ(key.KeyExists(), Has(path));
        EXPECT_EQ(Text(key.ReadValue(L"v")), L"");
        EXPECT_FALSE(key.ValueExists(L"v", type));
        EXPECT_EQ(type, DWORD{REG_NONE});
        EXPECT_FALSE(key.GetKeyIterator().IsValid());
        EXPECT_FALSE(key.GetValueIterator().NextValue());
        EXPECT_FALSE(key.DeleteValue(L"v"));
    }
    EXPECT_TRUE(m_sink.Take().empty());
}

TEST_F(RegistryKeys, OverlongExpansionIsReportedButWhole) {
    const std::wstring padding(MAX_PATH, L'x');
    Put(L"k", L"v", String(padding + L"%REGISTRY_TEST%", REG_EXPAND_SZ));
    EXPECT_EQ(Text(Key(L"k").ReadValue(L"v")), padding + L"expanded");
    EXPECT_TRUE(m_sink.Reported(L"Registry::ReadValue: Buffer is not big enough"));
}

TEST_F(RegistryKeys, FinalBackslashIsReportedButWorks) {
    Put(L"k", L"v", String(L"text"));
    EXPECT_EQ(Text(Key(L"k\\").ReadValue(L"v")), L"text");
    EXPECT_TRUE(m_sink.Reported(L"Win95 doesn't like opening \\ ending reg keys"));
}

TEST_F(RegistryKeys, WritingCreatesTheKeyAndDeletingRemovesOneValue) {
    Registry key = Key(L"a\\b");
    EXPECT_TRUE(key.WriteValue(L"text", L"\u65E5\u672C"));
    EXPECT_TRUE(key.WriteValue(L"number", 0xFFFFFFFE));
    EXPECT_EQ(Get(L"a\\b", L"text"), String(L"\u65E5\u672C"));

    EXPECT_TRUE(key.DeleteValue(L"text"));
    EXPECT_EQ(Get(L"a\\b", L"text"), kMissing);
    EXPECT_EQ(Get(L"a\\b", L"number"), kNumber);
}

TEST_F(RegistryKeys, DefaultIsStoredOnlyWhereNothingIsLost) {
    const struct {
        Stored before;
        const wchar_t* result;
        Stored after;
    } cases[] = {
        {kMissing, L"default", String(L"default")},
        {String(L""), L"default", String(L"default")},
        {String(L"own"), L"own", String(L"own")},
        {kBinary, L"", kBinary},
    };
    for (const auto& [before, result, after] : cases) {
        if (before != kMissing)
            Put(L"k", L"v", before);
        EXPECT_EQ(Text(Key(L"k").ReadValue(L"v", L"default")), result);
        EXPECT_EQ(Get(L"k", L"v"), after);
    }
}

TEST_F(RegistryKeys, DefaultSparesAKeyThatMayNotBeRead) {
    Put(L"k", L"v", String(L"own"));
    const OwnedKey openedBefore = Make(L"k");
    Deny(L"k", KEY_QUERY_VALUE);

    EXPECT_EQ(Text(Key(L"k").ReadValue(L"v", L"default")), L"");
    EXPECT_TRUE(m_sink.Reported(L"RegOpenKeyEx(" + Text(Path(L"k")) + L") failed. Error code: 5"));
    DWORD type;
    EXPECT_EQ(Text(Registry::ReadValue(L"v", openedBefore.get(), type)), L"own");
}

TEST_F(RegistryKeys, RefusedWritesAnswerFalse) {
    Deny(L"k", KEY_SET_VALUE);
    EXPECT_FALSE(Key(L"k").WriteValue(L"v", L"text"));
    EXPECT_EQ(Text(Key(L"k").ReadValue(L"v", L"default")), L"");
    EXPECT_TRUE(m_sink.Take().empty());

    EXPECT_FALSE(Key(L"k").WriteValue(L"v", 1));
    EXPECT_TRUE(m_sink.Reported(L"RegCreateKeyEx(" + Text(Path(L"k")) + L") failed. Error code: 5"));
}

TEST_F(RegistryKeys, ReadsFollowTheObjectToAnotherKey) {
    Put(L"k", L"v", String(L"outer"));
    Put(L"k\\inner", L"v", String(L"inner"));
    Registry key = Key(L"k");
    EXPECT_EQ(Text(key.ReadValue(L"v")), L"outer");
    key.AppendSubKey(L"inner");
    EXPECT_EQ(Text(key.ReadValue(L"v")), L"inner");
    key.SetRoot(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(key.KeyExists());
}

TEST_F(RegistryKeys, KeyThatAnotherDeletesIsGoneUntilItIsMadeAnew) {
    Put(L"k", L"v", String(L"before"));
    Registry key = Key(L"k");
    EXPECT_EQ(Text(key.ReadValue(L"v")), L"before");

    ASSERT_TRUE(Key(L"k").DeleteKey());
    DWORD type;
    EXPECT_FALSE(key.KeyExists());
    EXPECT_FALSE(key.ValueExists(L"v", type));
    EXPECT_EQ(type, DWORD{REG_NONE});
    EXPECT_TRUE(key.WriteValue(L"v", L"after"));
    EXPECT_TRUE(key.WriteValue(L"n", 0xFFFFFFFE));
    EXPECT_TRUE(key.KeyExists());
    EXPECT_EQ(Text(key.ReadValue(L"v")), L"after");
    EXPECT_EQ(Text(key.ReadValue(L"n")), L"4294967294");
    EXPECT_EQ(Get(L"k", L"v"), String(L"after"));

    // Made anew by another, with a value of its own.
    ASSERT_TRUE(Key(L"k").DeleteKey());
    Put(L"k", L"w", String(L"theirs"));
    EXPECT_TRUE(key.ValueExists(L"w", type));
    EXPECT_EQ(Text(key.ReadValue(L"w", L"default")), L"theirs");
    EXPECT_EQ(Text(key.ReadValue(L"v", L"default")), L"default");
    EXPECT_EQ(Get(L"k", L"w"), String(L"theirs"));
}

TEST_F(RegistryKeys, OnlyRecursiveDeletionRemovesSubKeys) {
    Put(L"k", L"v", kNumber);
    for (const wchar_t* path : {L"k\\a\\deep", L"k\\b", L"k\\c"})
        Make(path);
    Registry key = Key(L"k");
    EXPECT_FALSE(key.DeleteKey());
    EXPECT_TRUE(m_sink.Reported(L"DeleteKey: There is subkey inside key " + Text(Path(L"k"))));

    std::wstring names;
    for (auto subKey = key.GetKeyIterator(); subKey.IsValid(); ++subKey)
        names += Text(subKey.GetName());
    EXPECT_EQ(names, L"abc");

    EXPECT_TRUE(key.DeleteKeyRecursive(false));
    EXPECT_FALSE(key.GetKeyIterator().IsValid());
    EXPECT_EQ(Text(key.ReadValue(L"v")), L"4294967294");

    EXPECT_TRUE(key.DeleteKeyRecursive(true));
    EXPECT_FALSE(Has(L"k"));
    EXPECT_FALSE(key.KeyExists());
    EXPECT_TRUE(key.DeleteKey());
    EXPECT_TRUE(key.DeleteKeyRecursive(true));
}

TEST_F(RegistryKeys, KeyThatMayNotBeOpenedIsNotDeleted) {
    Deny(L"k\\locked", KEY_QUERY_VALUE);
    EXPECT_FALSE(Key(L"k\\locked").DeleteKey());
    EXPECT_TRUE(m_sink.Reported(L"KeyExists failed. Access Denied"));
    EXPECT_FALSE(Key(L"k\\locked").DeleteKeyRecursive(false));
    EXPECT_FALSE(Key(L"k").DeleteKeyRecursive(false));
    EXPECT_TRUE(m_sink.Reported(L"Could not delete subkey recursively"));
    EXPECT_TRUE(Has(L"k\\locked"));
}

TEST_F(RegistryKeys, CopiesAreWhole) {
    const Stored list = String(L"one\0two\0"s, REG_MULTI_SZ);
    const Stored blob = {REG_BINARY, std::string(50'000, '\7')};
    const struct {
        const wchar_t* name;
        Stored source, copy;
    } cases[] = {
        {L"blob", blob, blob},
        {L"empty", String(L""), String(L"")},
        {L"expandable", String(L"%REGISTRY_TEST%" + kLongText, REG_EXPAND_SZ),
         String(L"expanded" + kLongText)},
        {L"list", list, list},
        {L"number", kNumber, kNumber},
    };
    for (const auto& value : cases)
        Put(L"from\\sub", value.name, value.source);
    Make(L"from\\bare");

    // The destination's name begins with the source's, yet lies beside it.
    EXPECT_TRUE(CopyKey(L"from", L"from2"));
    EXPECT_TRUE(Has(L"from2\\bare"));
    for (const auto& value : cases) {
        EXPECT_EQ(Get(L"from2\\sub", value.name), value.copy);
        EXPECT_TRUE(Registry::CopyValue(HKEY_CURRENT_USER, Path(L"from\\sub"), L"renamed", HKEY_CURRENT_USER,
                                        Path(L"single"), value.name));
        EXPECT_EQ(Get(L"single", L"renamed"), value.copy);
    }
}

TEST_F(RegistryKeys, SourceThatCannotBeReadWritesNothing) {
    Put(L"from", L"v", kNumber);
    Deny(L"from\\locked", KEY_QUERY_VALUE);

    EXPECT_FALSE(CopyKey(L"absent", L"to"));
    EXPECT_FALSE(CopyKey(L"from", L"to"));
    EXPECT_FALSE(Registry::CopyValue(HKEY_CURRENT_USER, Path(L"from"), L"v", HKEY_CURRENT_USER, Path(L"to"),
                                     L"absent"));
    EXPECT_FALSE(Has(L"to"));
}

TEST_F(RegistryKeys, KeyIsNotCopiedIntoItselfByAnyRoad) {
    const OwnedKey from = Make(L"from");
    EXPECT_FALSE(CopyKey(L"from", L"from"));
    EXPECT_FALSE(CopyKey(L"from\\", L"FROM\\in\\deep"));
    EXPECT_FALSE(Registry::CopyKey(HKEY_CURRENT_USER, Path(L"from"), from.get(), L"in"));
    EXPECT_FALSE(Registry::CopyKey(from.get(), L"", HKEY_CURRENT_USER, Path(L"from\\in\\deep")));
    EXPECT_FALSE(Has(L"from\\in"));
}

TEST_F(RegistryKeys, RemoteRootIsTheMachinesOwnKey) {
    wchar_t machine[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = std::size(machine);
    ASSERT_TRUE(GetComputerNameW(machine, &size));

    for (const SWCharString prefix : {L"", L"\\\\"}) {
        Registry hardware(L"Hardware", L"", HKEY_CURRENT_USER);
        EXPECT_FALSE(hardware.ConnectRemote(prefix + L"nowhere.invalid"));
        EXPECT_FALSE(hardware.IsRemote());
        EXPECT_FALSE(hardware.KeyExists());

        EXPECT_TRUE(hardware.ConnectRemote(prefix + machine));
        EXPECT_TRUE(hardware.IsRemote());
        EXPECT_EQ(Text(hardware.GetMachine()), machine);
        EXPECT_TRUE(hardware.KeyExists());
    }
}

TEST_F(RegistryKeys, SuiteKeysLieWhereTheInstallerPutsThem) {
    const PrivateMachineKey machine;
    const auto install = [](const wchar_t* path, const wchar_t* text) {
        Registry(path, L"Software\\Quorvane\\Suite 11.5\\", HKEY_LOCAL_MACHINE).WriteValue(L"v", text);
    };
    install(L"Logging", L"logging");
    install(L"Logging\\sub", L"sub");
    install(L"Shared Tools\\Strings", L"strings");

    EXPECT_EQ(Text(LoggingRegistry().ReadValue(L"v")), L"logging");
    EXPECT_EQ(Text(LoggingRegistry(L"sub").ReadValue(L"v")), L"sub");
    EXPECT_EQ(Text(SharedToolsRegistry(L"Strings").ReadValue(L"v")), L"strings");
    EXPECT_TRUE(m_sink.Take().empty());
}
