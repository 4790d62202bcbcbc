#include "morlund/text/nativetext.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

constexpr auto kConversionFailed = static_cast<std::size_t>(-1);
constexpr char kReplacement = '?';

class KeepErrno {
public:
    ~KeepErrno() { errno = m_saved; }

private:
    int m_saved = errno;
};

// A lead byte right before the terminator must not take the terminator for its second half.
std::size_t BytesAvailable(const char* character) {
    return std::max<std::size_t>(strnlen(character, kMaxNativeCharSize), 1);
}

std::size_t WideToNativeByCharacter(const wchar_t* text, char* buffer, std::size_t size) {
    std::size_t used = 0;
    for (; *text; ++text) {
        char bytes[kMaxNativeCharSize];
        int count = WideCharToNative(bytes, *text);
        if (count <= 0) {
            bytes[0] = kReplacement;
            count = 1;
        }
        if (buffer && used + count >= size) {
            std::fill(buffer + used, buffer + size, kReplacement);
            return size;
        }
        if (buffer)
            std::copy_n(bytes, count, buffer + used);
        used += count;
    }
    if (buffer && used < size)
        buffer[used] = '\0';
    return used;
}

// A byte that starts no valid character becomes '?' on its own.
std::size_t NativeToWideByCharacter(const char* text, wchar_t* buffer, std::size_t size) {
    std::size_t used = 0;
    for (; *text && (!buffer || used < size); ++used) {
        wchar_t unit;
        const int count = NativeCharToWide(&unit, text);
        PutWideChar(buffer ? buffer + used : nullptr, count > 0 ? unit : kReplacement);
        text += std::max(count, 1);
    }
    if (buffer && used < size)
        buffer[used] = L'\0';
    return used;
}

bool MapCase(char* character, unsigned size, unsigned* charSize, std::wint_t (*map)(std::wint_t),
             const char* cannotRead, const char* cannotWrite) {
    wchar_t unit;
    if (!MORLUND_CHECK(NativeCharToWide(&unit, character) >= 0, cannotRead))
        return false;

    char mapped[kMaxNativeCharSize];
    const int mappedSize = WideCharToNative(mapped, map(unit));
    if (!MORLUND_CHECK(mappedSize >= 0 && static_cast<unsigned>(mappedSize) <= size, cannotWrite))
        return false;

    std::copy_n(mapped, mappedSize, character);
    if (charSize)
        *charSize = mappedSize;
    return true;
}

}  // namespace

std::size_t WideToNative(const wchar_t* text, char* buffer, std::size_t size) {
    const KeepErrno keep;
    const std::size_t count = std::wcstombs(buffer, text, size);
    return count != kConversionFailed ? count : WideToNativeByCharacter(text, buffer, size);
}

std::size_t NativeToWide(const char* text, wchar_t* buffer, std::size_t size) {
    const KeepErrno keep;
    const std::size_t count = std::mbstowcs(buffer, text, size);
    return count != kConversionFailed ? count : NativeToWideByCharacter(text, buffer, size);
}

std::size_t CopyWide(const wchar_t* text, wchar_t* buffer, std::size_t size) {
    if (!buffer)
        return std::wcslen(text);
    const std::size_t count = wcsnlen(text, size);
    std::copy_n(text, std::min(count + 1, size), buffer);
    return count;
}

int NativeCharSize(const char* character) {
    return std::mblen(character, BytesAvailable(character));
}

int NativeCharToWide(wchar_t* unit, const char* character) {
    return NativeCharSize(character) < 0 ? -1 : std::mbtowc(unit, character, BytesAvailable(character));
}

int WideCharToNative(char* character, wchar_t unit) {
    return std::wctomb(character, unit);
}

int PutWideChar(wchar_t* destination, wchar_t unit) {
    if (destination)
        *destination = unit;
    return 1;
}

bool MakeUpperCaseChar(char* character, unsigned size, unsigned* charSize) {
    return MapCase(character, size, charSize, std::towupper, "MakeUpperCaseChar: Fail to convert to wchar_t",
                   "MakeUpperCaseChar: Fail to convert back to MBCS");
}

bool MakeLowerCaseChar(char* character, unsigned size, unsigned* charSize) {
    return MapCase(character, size, charSize, std::towlower, "MakeLowerCaseChar: Fail to convert to wchar_t",
                   "MakeLowerCaseChar: Fail to convert back to MBCS");
}

}  // namespace MorlundS301
