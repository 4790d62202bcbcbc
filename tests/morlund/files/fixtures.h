// Real obstacles for the file tests, and the test for what they make SFileSys throw.
#pragma once

#include <windows.h>

#include <winioctl.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/base/owner.h"
#include "morlund/files/sfilesysexception.h"
#include "morlund/files/ssfilesearch.h"
#include "morlund/text/mbcscodesetconverter.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

using Names = std::vector<std::wstring>;

constexpr std::uint64_t kGigabyte = 1 << 30;

// Keeps everybody else out of a file or a folder.
inline MorlundS301::OwnedHandle Lock(const MorlundS301::SWCharString& path) {
    auto handle =
        MorlundS301::OwnIfValid(CreateFileW(path.getString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    EXPECT_TRUE(handle) << "cannot lock " << Text(path);
    return handle;
}

// A file that takes no room on the disk.
inline MorlundS301::SWCharString WriteHuge(const ScratchFolder& folder, std::wstring_view name,
                                           std::int64_t size) {
    const MorlundS301::SWCharString path = folder.Write(name, "");
    const MorlundS301::OwnedHandle file = Lock(path);
    DWORD ignored;
    DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    EXPECT_TRUE(SetFilePointerEx(file.get(), {.QuadPart = size}, nullptr, FILE_BEGIN) &&
                SetEndOfFile(file.get()));
    return path;
}

// Whether `action` throws for this type and reason, in the name of `function`.
inline testing::AssertionResult Fails(const std::function<void()>& action,
                                      MorlundS301::SFileSysException::Type type,
                                      MorlundS301::SFileSysException::Reason reason,
                                      const std::wstring& function) {
    try {
        action();
        return testing::AssertionFailure() << "nothing was thrown";
    } catch (const MorlundS301::SFileSysException& error) {
        const std::wstring message = Text(error.getFullMessage());
        return testing::AssertionResult(error.getType() == type && error.getReasonCode() == reason &&
                                        message.ends_with(L',' + function))
               << "type " << int(error.getType()) << ", reason " << int(error.getReasonCode()) << ": "
               << message;
    }
}

// A symbolic link. Wine makes and removes none, but it follows those of Linux, so Linux does both.
class Link {
public:
    Link(const MorlundS301::SWCharString& path, const MorlundS301::SWCharString& target)
        : m_path(path), m_linuxPath(LinuxPath(path)) {
        RunLinux(L"ln", L"-s " + LinuxPath(target) + L' ' + m_linuxPath);
        EXPECT_TRUE(Await(true)) << "no link was made";
    }

    ~Link() {
        if (Exists()) {
            RunLinux(L"rm", m_linuxPath);
            EXPECT_TRUE(Await(false)) << "the link stays";
        }
    }

private:
    // In quotes. The last name stays as written, so that it may differ from another one only in case.
    static std::wstring LinuxPath(const MorlundS301::SWCharString& path) {
        const auto convert = reinterpret_cast<char* (*)(const wchar_t*)>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
        if (!convert)
            throw std::runtime_error("these tests need Wine");
        const std::wstring_view whole = path.view();
        const std::size_t separator = whole.find_last_of(L'\\');
        const MorlundS301::Owner<char*, LocalFree> utf8(convert(path.left(separator).getString()));
        return L'"' + Text(MorlundS301::MBCSCodesetConverter::Utf8ToWide(utf8.get())) + L'/' +
               std::wstring(whole.substr(separator + 1)) + L'"';
    }

    // Wine gives no handle for a Linux program, so one can wait only for its effect.
    static void RunLinux(const std::wstring& program, const std::wstring& arguments) {
        const std::wstring path = L"\\\\?\\unix/bin/" + program;
        std::wstring commandLine = program + L' ' + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process;
        EXPECT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
    }

    // Under its name as written: Wine would also find a name that differs only in case.
    bool Exists() const {
        const std::wstring_view name = m_path.view().substr(m_path.view().find_last_of(L'\\') + 1);
        WIN32_FIND_DATAW found;
        const auto search = MorlundS301::OwnIfValid<MorlundS301::OwnedSearchHandle>(
            FindFirstFileW(m_path.getString(), &found));
        for (bool more = bool(search); more; more = FindNextFileW(search.get(), &found)) {
            if (name == found.cFileName)
                return true;
        }
        return false;
    }

    bool Await(bool existence) const {
        for (int tries = 0; tries < 6000 && Exists() != existence; ++tries)
            Sleep(10);
        return Exists() == existence;
    }

    MorlundS301::SWCharString m_path;
    std::wstring m_linuxPath;
};

// Whether the system finds report.docx for "*.doc" by the short name that it makes, as the tests of long
// names need in order to fail.
inline testing::AssertionResult MakesShortNames() {
    const ScratchFolder folder;
    folder.Write(L"report.docx", "");
    WIN32_FIND_DATAW found;
    if (MorlundS301::OwnIfValid<MorlundS301::OwnedSearchHandle>(
            FindFirstFileW(folder.Path(L"*.doc").getString(), &found)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "this system makes no short names";
}
