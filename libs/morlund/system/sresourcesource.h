// One module, and the strings, pages and other resources in it.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "morlund/base/owner.h"
#include "morlund/text/simplebuffer.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

class SResourceSource {
public:
    static constexpr int MaxResStringLength = 512;

    // Loads `name`.dll. Without a folder it is searched for, though never in the current directory.
    // A source takes one module in its life.
    bool Init(const SWCharString& name, const SWCharString& folder, const SWCharString& language);

    // The module stays the caller's, and must outlive the source.
    bool InitFromModule(HMODULE module);

    HMODULE GetModule() const { return m_module; }
    SWCharString GetLanguage() const { return m_language; }

    // Each leaves its output empty if the module lacks the resource. Pages are stored in UTF-8.
    bool GetString(unsigned id, SWCharString& text) const;
    bool GetHTML(unsigned id, SWCharString& text) const;
    bool GetResource(unsigned id, const wchar_t* type, SSimpleBuffer& buffer) const;

    // A string of the version resource, such as "ProductName", in the first language that it lists.
    void GetVersionString(const SWCharString& name, SWCharString& text) const;

private:
    bool CheckUninitialized() const;
    std::optional<std::string_view> Find(unsigned id, const wchar_t* type) const;

    HMODULE m_module = nullptr;
    OwnedModule m_loaded;  // the same module, if this source loaded it
    bool m_initialized = false;
    SWCharString m_language;
};

// The same as the member, for any loaded module.
SWCharString GetVersionString(const SWCharString& name, HMODULE module);

}  // namespace MorlundS301
