#include "support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using MorlundS301::SWCharString;

namespace {

void RemoveTree(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored))
            RemoveTree(entry.path());
        RemoveDirectoryW(path.c_str());
    } else {
        DeleteFileW(path.c_str());
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    const std::wstring stem =
        fs::temp_directory_path() / (L"scratch" + std::to_wstring(GetCurrentProcessId()));
    int attempt = 0;
    do {
        m_path = stem + L'-' + std::to_wstring(attempt++) + L'\\';
    } while (!fs::create_directory(m_path));
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(m_path);
    EXPECT_FALSE(Has(L"")) << "something in " << m_path << " is still in use";
}

SWCharString ScratchFolder::Path(std::wstring_view name) const {
    return (m_path + std::wstring(name)).c_str();
}

SWCharString ScratchFolder::MakeFolder(std::wstring_view name) const {
    fs::create_directories(Path(name).view());
    return Path(name);
}

SWCharString ScratchFolder::Write(std::wstring_view name, std::string_view bytes) const {
    const fs::path path = Path(name).view();
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(std::ofstream(path, std::ios::binary) << bytes << std::flush) << "cannot write " << path;
    return Path(name);
}

std::string ScratchFolder::Read(std::wstring_view name) const {
    const fs::path path = Path(name).view();
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    return {std::istreambuf_iterator(file), {}};
}

bool ScratchFolder::Has(std::wstring_view name) const {
    return GetFileAttributesW(Path(name).getString()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> ScratchFolder::List(std::wstring_view name) const {
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Path(name).view()))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}
