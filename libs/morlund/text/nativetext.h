// Conversion between UTF-16 and the native multibyte code page, which is that of the run-time's locale.
#pragma once

#include <cstddef>

namespace MorlundS301 {

// The most bytes that one multibyte character can take.
constexpr int kMaxNativeCharSize = 6;

// Whole texts. What does not convert becomes '?'. At most `size` units are written, a terminator among them
// only if there is room. Each returns the units written, or with a null buffer the units needed, not
// counting the terminator.
std::size_t WideToNative(const wchar_t* text, char* buffer, std::size_t size);
std::size_t NativeToWide(const char* text, wchar_t* buffer, std::size_t size);
std::size_t CopyWide(const wchar_t* text, wchar_t* buffer, std::size_t size);

// Single characters. Each returns the character's size in its multibyte form, or -1 if it has none or is
// not valid. A terminator that is read has size 0.
int NativeCharSize(const char* character);
int NativeCharToWide(wchar_t* unit, const char* character);
int WideCharToNative(char* character, wchar_t unit);

// Stores the unit, unless there is no destination, and returns 1.
int PutWideChar(wchar_t* destination, wchar_t unit);

// Map the case of the multibyte character at `character` in place, where there is room for `size` bytes.
// `charSize`, if given, receives the size of the result.
bool MakeUpperCaseChar(char* character, unsigned size, unsigned* charSize);
bool MakeLowerCaseChar(char* character, unsigned size, unsigned* charSize);

}  // namespace MorlundS301
