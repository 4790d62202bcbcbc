#include "morlund/system/sresourcesource.h"

#include <new>
#include <string>
#include <vector>

#include "morlund/files/ssfilesearch.h"
#include "morlund/platform/splat.h"
#include "morlund/text/mbcscodesetconverter.h"
#include "morlund/text/sstringhelper.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

OwnedModule LoadFrom(const SWCharString& folder, const SWCharString& name) {
    const SWCharString path = SStringHelper::MakePath({}, folder, name, L".dll");
    return OwnedModule(LoadLibraryExW(path.getString(), nullptr, 0));
}

SWCharString ProgramFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? SStringHelper::StripLastComponent(path, L'\\') : SWCharString();
}

// Follows the system's search order without the current directory, which anybody may have filled.
OwnedModule SearchFor(const SWCharString& name) {
    const SWCharString file = name + L".dll";
    OwnedModule module(LoadLibraryExW(file.getString(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    if (module)
        return module;
    // A system that predates the flag refuses it, and has not looked in the program's and its own folders.
    const bool searched = GetLastError() != ERROR_INVALID_PARAMETER;

    const SWCharString windowsFolder = SystemFolder(GetWindowsDirectoryW);
    SWCharString list;
    if (!searched) {
        list << ProgramFolder() << L';' << SystemFolder(GetSystemDirectoryW) << L';';
        if (!windowsFolder.isEmpty())
            list << windowsFolder << L"\\System;";
    }
    list << windowsFolder << L';' << SPlat::GetEnv(L"PATH");

    SIArray<SWCharString> folders;
    SStringHelper::Tokenize(list, folders, L";", true);
    for (const SWCharString& folder : folders) {
        if (IsAbsolutePath(folder))
            module = LoadFrom(folder, name);
        if (module)
            return module;
    }
    return nullptr;
}

// The version resource of a module's file.
class VersionBlock {
public:
    explicit VersionBlock(HMODULE module) {
        wchar_t path[MAX_PATH + 1] = {};
        if (!GetModuleFileNameW(module, path, MAX_PATH))
            return;
        m_bytes.resize(GetFileVersionInfoSizeW(path, nullptr));
        if (!m_bytes.empty() && !GetFileVersionInfoW(path, 0, m_bytes.size(), m_bytes.data()))
            m_bytes.clear();
    }

    SWCharString GetString(const SWCharString& name) const {
        const auto* const first = Query<Translation>(L"\\VarFileInfo\\Translation", sizeof(Translation));
        wchar_t query[kMaxQueryLength];
        if (!first || FormatToBuffer(query, kMaxQueryLength, L"\\StringFileInfo\\%04x%04x\\%s",
                                     first->language, first->codePage, name.getString()) < 0)
            return {};
        return Query<wchar_t>(query, 1);
    }

private:
    static constexpr std::size_t kMaxQueryLength = 512;

    struct Translation {
        WORD language;
        WORD codePage;
    };

    // Null if the value is missing or shorter than `leastLength`.
    template <class Value>
    const Value* Query(const wchar_t* path, UINT leastLength) const {
        void* value = nullptr;
        UINT length = 0;
        const bool found = !m_bytes.empty() && VerQueryValueW(m_bytes.data(), path, &value, &length);
        return found && length >= leastLength ? static_cast<const Value*>(value) : nullptr;
    }

    std::vector<BYTE> m_bytes;
};

}  // namespace

bool SResourceSource::CheckUninitialized() const {
    if (m_initialized)
        MORLUND_REPORT("false", "ResourceSource is being initialized twice.");
    return !m_initialized;
}

bool SResourceSource::Init(const SWCharString& name, const SWCharString& folder,
                           const SWCharString& language) {
    if (!CheckUninitialized())
        return false;
    m_language = language;
    m_loaded = folder.isEmpty() ? SearchFor(name) : LoadFrom(folder, name);
    return m_loaded && InitFromModule(m_loaded.get());
}

bool SResourceSource::InitFromModule(HMODULE module) {
    if (!CheckUninitialized())
        return false;
    m_module = module;
    m_initialized = true;
    return true;
}

bool SResourceSource::GetString(unsigned id, SWCharString& text) const {
    text.clear();
    wchar_t buffer[MaxResStringLength + 1];
    const int nResult = m_module ? LoadStringW(m_module, id, buffer, std::size(buffer)) : 0;
    if (nResult == 0)
        return false;
    MORLUND_CHECK(nResult < MaxResStringLength);
    text = buffer;
    return true;
}

std::optional<std::string_view> SResourceSource::Find(unsigned id, const wchar_t* type) const {
    const HRSRC resource = m_module ? FindResourceW(m_module, MAKEINTRESOURCEW(id), type) : nullptr;
    const HGLOBAL loaded = resource ? LoadResource(m_module, resource) : nullptr;
    const void* const bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    const DWORD dwResSize = SizeofResource(m_module, resource);
    MORLUND_CHECK(dwResSize > 0);
    return std::string_view(static_cast<const char*>(bytes), dwResSize);
}

bool SResourceSource::GetHTML(unsigned id, SWCharString& text) const try {
    text.clear();
    const auto bytes = Find(id, RT_HTML);
    if (bytes)
        text = MBCSCodesetConverter::Utf8ToWide(std::string(*bytes).c_str());
    return bytes.has_value();
} catch (const std::bad_alloc&) {
    return false;
}

bool SResourceSource::GetResource(unsigned id, const wchar_t* type, SSimpleBuffer& buffer) const {
    buffer.clear();
    const auto bytes = Find(id, type);
    if (bytes)
        buffer.append(bytes->data(), bytes->size());
    return bytes && buffer.getSize() == bytes->size();
}

void SResourceSource::GetVersionString(const SWCharString& name, SWCharString& text) const try {
    text = m_module ? VersionBlock(m_module).GetString(name) : SWCharString();
} catch (const std::bad_alloc&) {
    text.clear();
}

SWCharString GetVersionString(const SWCharString& name, HMODULE module) {
    SResourceSource source;
    source.InitFromModule(module);
    SWCharString text;
    source.GetVersionString(name, text);
    return text;
}

}  // namespace MorlundS301
