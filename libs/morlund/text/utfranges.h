// Conversion between ranges of UTF-8 (char), UTF-16 (wchar_t) and UTF-32 (char32_t).
// Whole texts are converted in UTFConverter.h.
#pragma once

namespace MorlundS301 {

enum class UtfResult {
    Complete = 0,
    SourceExhausted = 1,  // the source ends inside a sequence
    TargetExhausted = 2,  // the next character does not fit
    SourceIllegal = 3,
};

// Lenient conversion passes lone surrogates on, and writes U+FFFD for a value that the target cannot hold.
// Malformed UTF-8 is illegal in both modes.
enum class UtfMode { Strict = 0, Lenient = 1 };

// Each advances `source` and `target` past what it converts, and stops at the first character that it cannot.
UtfResult Utf8ToUtf16(const char*& source, const char* sourceEnd, wchar_t*& target, wchar_t* targetEnd,
                      UtfMode mode);
UtfResult Utf16ToUtf8(const wchar_t*& source, const wchar_t* sourceEnd, char*& target, char* targetEnd,
                      UtfMode mode);
UtfResult Utf16ToUtf32(const wchar_t*& source, const wchar_t* sourceEnd, char32_t*& target,
                       char32_t* targetEnd, UtfMode mode);
UtfResult Utf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd, char*& target, char* targetEnd,
                      UtfMode mode);

// Always lenient.
UtfResult Utf8ToUtf32(const char*& source, const char* sourceEnd, char32_t*& target, char32_t* targetEnd,
                      UtfMode mode);

// When strict, skips a value above U+10FFFF, goes on, and ends with SourceIllegal.
UtfResult Utf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd, wchar_t*& target,
                       wchar_t* targetEnd, UtfMode mode);

// Whether the bytes are the shortest form of one value up to U+10FFFF, which may be a surrogate.
bool IsLegalUtf8(const char* sequence, int length);

// The same for the sequence that starts at `position`, which must end by `sourceEnd`.
bool IsLegalUtf8Sequence(const char* position, const char* sourceEnd);

// The bytes that UTF-8 takes for a value.
constexpr int Utf8Length(char32_t value) {
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

}  // namespace MorlundS301
