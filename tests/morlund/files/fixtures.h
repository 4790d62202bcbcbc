// Real obstacles for the file tests, and the test for what they make SFileSys throw.
#pragma once

#include <windows.h>

#include <winioctl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/base/owner.h"
#include "morlund/files/sfilesysexception.h"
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
