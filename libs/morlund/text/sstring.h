// The string classes: UTF-16, native multibyte and 7-bit ASCII, with the conversions between them.
// What they have in common is in sstringtemplate.h.
//
// A conversion into a caller's buffer takes the buffer's size in bytes, and returns the units written with
// the terminator, or -1 if they do not fit. What the other encoding lacks becomes '?'. OCA is OLE text:
// UTF-16 with a byte count and no need of a terminator.
#pragma once

#include <concepts>

#include "morlund/text/sstringtemplate.h"

namespace MorlundS301 {

class SWCharString : public SString<WideCharTraits> {
public:
    using SString::append;
    using SString::SString;
    constexpr SWCharString() = default;
    SWCharString(SString text) noexcept : SString(std::move(text)) {}

    // Takes whatever the template takes.
    template <class Text>
    requires std::assignable_from<SString&, Text> SWCharString& operator=(Text&& text) {
        SString::operator=(std::forward<Text>(text));
        return *this;
    }

    // Widens exactly `count` bytes of 7-bit text.
    void append(const char* text, unsigned count);

    bool fromMBCS(const char* text);
    bool assignMBCS(const char* text);
    bool fromOCA(const wchar_t* text, unsigned nBytes);
    bool fromWChar(const wchar_t* text);

    // Malformed UTF-8 gives false and an empty string.
    bool fromUTF8(const char* text);
    bool fromUTF8(const char* text, unsigned nBytes);

    // Enough for toUTF8, and sometimes more.
    unsigned getNBytesForUTF8() const;

    // Unlike the other conversions, this one does not count the terminator that it writes.
    int toUTF8(char* outBuffer, unsigned nBytes) const;

    unsigned getNBytesForMBCS() const;
    int toMBCS(char* outBuffer, unsigned nBytes) const;
    int toASCII(char* outBuffer, unsigned nBytes) const;
    int toWChar(wchar_t* outBuffer, unsigned nBytes) const;
};

// A key that is ordered without regard to case.
class SWCharStringCI : public SWCharString {
public:
    using SWCharString::SWCharString;
    SWCharStringCI(const SWCharString& text) : SWCharString(text) {}

    template <std::same_as<SWCharStringCI> Key>
    friend std::weak_ordering operator<=>(const Key& a, const Key& b) {
        return a.compareNoCase(b) <=> 0;
    }
};

// A key that is ordered by its code units.
class SStringBinary : public SWCharString {
public:
    using SWCharString::SWCharString;
    SStringBinary(const SWCharString& text) : SWCharString(text) {}

    template <std::same_as<SStringBinary> Key>
    friend std::weak_ordering operator<=>(const Key& a, const Key& b) {
        return a.compareOrdinal(b) <=> 0;
    }
};

class SMbcsString : public SString<MbcsCharTraits> {
public:
    using SString::assign;
    using SString::SString;
    using SString::operator=;
    constexpr SMbcsString() = default;
    SMbcsString(SString text) noexcept : SString(std::move(text)) {}
    explicit SMbcsString(const wchar_t* text) { assign(text); }

    bool assign(const wchar_t* text);
    bool fromWChar(const wchar_t* text) { return assign(text); }
    bool fromOCA(const wchar_t* text, unsigned nBytes);
    bool fromUTF8(const char* text);

    unsigned getNBytesForUTF8() const;
    int toUTF8(char* outBuffer, unsigned nBytes) const;
    unsigned getNBytesForWChar() const;
    int toWChar(wchar_t* outBuffer, unsigned nBytes) const;
    int toOCA(wchar_t* outBuffer, unsigned nBytes) const { return toWChar(outBuffer, nBytes); }
    int toMBCS(char* outBuffer, unsigned nBytesInBuffer) const;
    int toASCII(char* outBuffer, unsigned nBytes) const;
};

// Bytes are taken unchecked. The conversions refuse a text that is not ASCII, and then change nothing.
class SAsciiString : public SString<AsciiCharTraits> {
public:
    using SString::assign;
    using SString::SString;
    using SString::operator=;
    constexpr SAsciiString() = default;
    SAsciiString(SString text) noexcept : SString(std::move(text)) {}
    explicit SAsciiString(const wchar_t* text) { assign(text); }

    bool assign(const wchar_t* text) { return fromOCA(text, UINT32_MAX); }
    bool fromMBCS(const char* text);
    bool fromOCA(const wchar_t* text, unsigned nBytes);
    bool fromWChar(const wchar_t* inBuffer);
    bool fromUTF8(const char* text);

    int toWChar(wchar_t* outBuffer, unsigned nBytes) const;
    int toASCII(char* outBuffer, unsigned nBytesInBuffer) const;

private:
    template <class Source>
    bool assignIfAscii(std::basic_string_view<Source> text, const char* complaint);
};

inline SWCharString& operator<<(SWCharString& target, const SWCharString& text) {
    target += text;
    return target;
}

inline SWCharString& operator<<(SWCharString& target, const wchar_t* text) {
    target += text;
    return target;
}

// The UTF-16 form of a native text.
SWCharString ToWideOrQuestionMark(const char* text);

}  // namespace MorlundS301
