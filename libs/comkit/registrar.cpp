#include "comkit/registrar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace comkit {
namespace {

constexpr std::wstring_view kModuleMark = L"%MODULE%";
constexpr std::wstring_view kBlanks = L" \t\r\n";
constexpr wchar_t kQuote = L'\'';

struct Value {
    std::wstring name;
    std::wstring text;
};

struct Key {
    bool kept = false;
    bool replaced = false;
    std::wstring name;
    std::vector<Value> values;
    std::vector<Key> children;
};

struct Root {
    HKEY handle;
    Key content;
};

struct MalformedScript {};

class Parser {
public:
    Parser(std::wstring_view script, std::wstring_view modulePath)
        : m_rest(script), m_modulePath(modulePath) {}

    std::vector<Root> Roots() {
        std::vector<Root> roots;
        while (!NextWord().empty()) {
            Root& root = roots.emplace_back(RootHandle(), Key());
            Expect(L"{");
            ReadContent(root.content);
        }
        return roots;
    }

private:
    HKEY RootHandle() {
        if (Accept(L"HKCR"))
            return HKEY_CLASSES_ROOT;
        if (Accept(L"HKCU"))
            return HKEY_CURRENT_USER;
        Expect(L"HKLM");
        return HKEY_LOCAL_MACHINE;
    }

    void ReadContent(Key& key) {
        while (!Accept(L"}")) {
            if (Accept(L"val"))
                key.values.push_back(ReadValue());
            else
                key.children.push_back(ReadKey());
        }
    }

    Value ReadValue() {
        std::wstring name = ReadText();
        Expect(L"=");
        return {std::move(name), ReadString()};
    }

    Key ReadKey() {
        Key key;
        key.kept = Accept(L"NoRemove");
        key.replaced = !key.kept && Accept(L"ForceRemove");
        key.name = ReadText();
        // The empty name would stand for the parent, and removal would empty that.
        if (key.name.empty())
            throw MalformedScript();
        if (Accept(L"="))
            key.values.push_back({L"", ReadString()});
        if (Accept(L"{"))
            ReadContent(key);
        return key;
    }

    // The path goes in only now, so that nothing in it can be taken for script.
    std::wstring ReadString() {
        Expect(L"s");
        std::wstring text = ReadText();
        for (size_t at = 0; (at = text.find(kModuleMark, at)) != text.npos; at += m_modulePath.size())
            text.replace(at, kModuleMark.size(), m_modulePath);
        return text;
    }

    std::wstring ReadText() {
        const std::wstring_view word = NextWord();
        if (word.empty())
            throw MalformedScript();
        if (word.front() == kQuote)
            return ReadQuoted();
        m_rest.remove_prefix(word.size());
        return std::wstring(word);
    }

    std::wstring ReadQuoted() {
        std::wstring text;
        while (m_rest.starts_with(kQuote)) {
            const size_t end = m_rest.find(kQuote, 1);
            if (end == m_rest.npos)
                throw MalformedScript();
            text.append(m_rest, 1, end);
            m_rest.remove_prefix(end + 1);
        }
        text.pop_back();
        return text;
    }

    std::wstring_view NextWord() {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kBlanks), m_rest.size()));
        return m_rest.substr(0, m_rest.find_first_of(kBlanks));
    }

    bool Accept(std::wstring_view word) {
        if (NextWord() != word)
            return false;
        m_rest.remove_prefix(word.size());
        return true;
    }

    void Expect(std::wstring_view word) {
        if (!Accept(word))
            throw MalformedScript();
    }

    std::wstring_view m_rest;
    std::wstring_view m_modulePath;
};

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using OwnedKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

LSTATUS DeleteTree(HKEY root, const std::wstring& path) {
    const LSTATUS status = RegDeleteTreeW(root, path.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LSTATUS Write(HKEY root, const std::wstring& path, const Key& key) {
    LSTATUS status = key.replaced ? DeleteTree(root, path) : ERROR_SUCCESS;
    HKEY handle = nullptr;
    if (status == ERROR_SUCCESS)
        status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
    const OwnedKey owner(handle);
    for (const auto& [name, text] : key.values) {
        if (status == ERROR_SUCCESS)
            status =
                RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               (text.size() + 1) * sizeof(wchar_t));
    }
    return status;
}

// Visits the keys within `parent`, each before its own children, until one fails.
LSTATUS Apply(HKEY root, const std::wstring& prefix, const Key& parent, ScriptMode mode) {
    for (const Key& key : parent.children) {
        const std::wstring path = prefix + key.name;
        LSTATUS status = ERROR_SUCCESS;
        if (mode == ScriptMode::Register)
            status = Write(root, path, key);
        else if (!key.kept)
            status = DeleteTree(root, path);
        if (status == ERROR_SUCCESS)
            status = Apply(root, path + L'\\', key, mode);
        if (status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

}  // namespace

HRESULT RunRegistryScript(std::string_view script, std::wstring_view modulePath, ScriptMode mode) try {
    for (const Root& root : Parser(FromUtf8(script), modulePath).Roots()) {
        if (const LSTATUS status = Apply(root.handle, L"", root.content, mode); status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
} catch (const MalformedScript&) {
    return E_INVALIDARG;
}

}  // namespace comkit
