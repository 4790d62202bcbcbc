// A fresh temporary folder that is removed with all that it holds. It uses none of the library's file code.
//
// Names are relative to the folder and may lead through sub-folders: L"a\\b.txt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "morlund/text/sstring.h"

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Without a name the folder itself, which ends with a backslash.
    MorlundS301::SWCharString Path(std::wstring_view name = {}) const;

    // Both create the folders on the way, and return the path.
    MorlundS301::SWCharString MakeFolder(std::wstring_view name) const;
    MorlundS301::SWCharString Write(std::wstring_view name, std::string_view bytes) const;

    // A file that cannot be read fails the test.
    std::string Read(std::wstring_view name) const;
    bool Has(std::wstring_view name) const;

    // The names in the folder, or in a sub-folder, sorted.
    std::vector<std::wstring> List(std::wstring_view name = {}) const;

private:
    std::wstring m_path;
};
