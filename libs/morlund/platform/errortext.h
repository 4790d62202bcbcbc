// The texts of error codes: those of Windows, of COM and of the run-time.
#pragma once

#include <windows.h>

#include <cstddef>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

// Stands for the calling thread's GetLastError().
constexpr DWORD kLastError = 0xFFFFFFFF;

// As a language of the system's texts: the first of the neutral, thread, user and system languages that has
// the text, and else English.
constexpr LANGID kFirstLanguageWithText = 0;

// As the system gives it, line end included. Empty for a code that has no message in that language: a system
// may have none in the user's.
SWCharString GetSystemErrorText(DWORD code, LANGID language = LANG_USER_DEFAULT);

// The description in the thread's COM error object, which is thereby used up; else the system's text.
SWCharString GetComErrorText(HRESULT code);

// The run-time's text for a value of errno.
SWCharString ErrnoText(int errorNumber);

// Cuts the text to fit, and always terminates it. Returns 0, or EINVAL (which is then errno too) for a
// missing buffer.
int StrError(char* buffer, std::size_t size, int errorNumber);

}  // namespace MorlundS301
