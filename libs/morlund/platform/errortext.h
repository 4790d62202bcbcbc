// The texts of error codes: those of Windows, of COM and of the run-time.
#pragma once

#include <windows.h>

#include <cstddef>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

// Stands for the calling thread's GetLastError().
constexpr DWORD kLastError = 0xFFFFFFFF;

// As the system gives it, line end included. Empty for a code that has no message.
SWCharString GetSystemErrorText(DWORD code);

// The description in the thread's COM error object, which is thereby used up; else the system's text.
SWCharString GetComErrorText(HRESULT code);

// The run-time's text for a value of errno.
SWCharString ErrnoText(int errorNumber);

// Cuts the text to fit, and always terminates it. Returns 0, or EINVAL (which is then errno too) for a
// missing buffer.
int StrError(char* buffer, std::size_t size, int errorNumber);

}  // namespace MorlundS301
