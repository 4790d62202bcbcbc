#include "morlund/text/sstring.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "morlund/base/check.h"
#include "morlund/text/UTFConverter.h"

namespace MorlundS301 {
namespace {

constexpr int kDoesNotFit = -1;

// The value of a wide unit or of a byte.
constexpr auto CodeOf = []<class Unit>(Unit unit) -> wchar_t { return std::make_unsigned_t<Unit>(unit); };

// Writes the text unit by unit through `convert`, and a terminator.
template <class Source, class Target>
int WriteTerminated(std::basic_string_view<Source> text, Target* outBuffer, unsigned nBytes, auto convert) {
    if (!MORLUND_CHECK(outBuffer != 0) || text.size() >= nBytes / sizeof(Target))
        return kDoesNotFit;
    *std::ranges::transform(text, outBuffer, convert).out = 0;
    return text.size() + 1;
}

template <class Source>
int WriteAscii(std::basic_string_view<Source> text, char* outBuffer, unsigned nBytes) {
    return WriteTerminated(text, outBuffer, nBytes, [](Source unit) -> char {
        if (IsAscii(CodeOf(unit)))
            return unit;
        MORLUND_REPORT("false", "Not a valid ASCII string in SString");
        return '?';
    });
}

int WriteBytes(std::string_view text, char* outBuffer, unsigned nBytesInBuffer) {
    const unsigned nBytesUsed = text.size() + 1;
    MORLUND_CHECK(nBytesInBuffer >= nBytesUsed);
    return WriteTerminated(text, outBuffer, nBytesInBuffer, std::identity());
}

// Writes the text through one of the conversions of nativetext.h, and a terminator.
template <class Source, class Target>
int WriteConverted(const Source* text, Target* outBuffer, unsigned nBytes,
                   std::size_t (*convert)(const Source*, Target*, std::size_t)) {
    if (!outBuffer) {
        MORLUND_REPORT("outBuffer!=NULL");
        return kDoesNotFit;
    }
    const std::size_t room = nBytes / sizeof(Target);
    if (convert(text, nullptr, 0) >= room)
        return kDoesNotFit;
    const std::size_t written = std::min(convert(text, outBuffer, room), room - 1);
    outBuffer[written] = 0;
    return written + 1;
}

}  // namespace

void SWCharString::append(const char* text, unsigned count) {
    if (wchar_t* added = extend(count))
        std::transform(text, text + count, added, CodeOf);
}

bool SWCharString::fromMBCS(const char* text) {
    if (!text)
        text = "";
    const std::size_t count = NativeToWide(text, nullptr, 0);
    setLength(std::min(count, NativeToWide(text, renew(count), count + 1)));
    return true;
}

bool SWCharString::assignMBCS(const char* text) {
    if (text)
        return fromMBCS(text);
    clear();
    return true;
}

bool SWCharString::fromOCA(const wchar_t* text, unsigned nBytes) {
    *this = text ? SString(View(text, nBytes / sizeof(wchar_t))) : SString();
    return true;
}

bool SWCharString::fromWChar(const wchar_t* text) {
    *this = SString(text);
    return true;
}

bool SWCharString::fromUTF8(const char* text) {
    return fromUTF8(text, text ? std::strlen(text) : 0);
}

bool SWCharString::fromUTF8(const char* text, unsigned nBytes) {
    if (!text)
        nBytes = 0;
    wchar_t* const first = renew(nBytes);
    wchar_t* last = first;
    const bool converted =
        Utf8ToUtf16(text, text + nBytes, last, first + nBytes, UtfMode::Lenient) == UtfResult::Complete;
    setLength(converted ? last - first : 0);
    return converted;
}

unsigned SWCharString::getNBytesForUTF8() const {
    return UTFConverter::Utf8Size(getString());
}

int SWCharString::toUTF8(char* outBuffer, unsigned nBytes) const {
    if (!MORLUND_CHECK(outBuffer != 0) || nBytes == 0)
        return kDoesNotFit;
    const wchar_t* source = getString();
    char* last = outBuffer;
    const UtfResult result =
        Utf16ToUtf8(source, source + std::wcslen(source), last, outBuffer + nBytes - 1, UtfMode::Lenient);
    *last = '\0';
    return result == UtfResult::Complete ? last - outBuffer : kDoesNotFit;
}

unsigned SWCharString::getNBytesForMBCS() const {
    return WideToNative(getString(), nullptr, 0) + 1;
}

int SWCharString::toMBCS(char* outBuffer, unsigned nBytes) const {
    return WriteConverted(getString(), outBuffer, nBytes, WideToNative);
}

int SWCharString::toASCII(char* outBuffer, unsigned nBytes) const {
    return WriteAscii(view(), outBuffer, nBytes);
}

int SWCharString::toWChar(wchar_t* outBuffer, unsigned nBytes) const {
    return WriteTerminated(view(), outBuffer, nBytes, CodeOf);
}

bool SMbcsString::assign(const wchar_t* text) {
    if (!text) {
        clear();
        return true;
    }
    const std::size_t count = WideToNative(text, nullptr, 0);
    setLength(std::min(count, WideToNative(text, renew(count), count + 1)));
    return true;
}

bool SMbcsString::fromOCA(const wchar_t* text, unsigned nBytes) {
    SWCharString wide;
    return wide.fromOCA(text, nBytes) && assign(wide.getString());
}

bool SMbcsString::fromUTF8(const char* text) {
    SWCharString wide;
    const bool converted = wide.fromUTF8(text);
    return assign(wide.getString()) && converted;
}

unsigned SMbcsString::getNBytesForUTF8() const {
    return ToWideOrQuestionMark(getString()).getNBytesForUTF8();
}

int SMbcsString::toUTF8(char* outBuffer, unsigned nBytes) const {
    return ToWideOrQuestionMark(getString()).toUTF8(outBuffer, nBytes);
}

unsigned SMbcsString::getNBytesForWChar() const {
    return (NativeToWide(getString(), nullptr, 0) + 1) * sizeof(wchar_t);
}

int SMbcsString::toWChar(wchar_t* outBuffer, unsigned nBytes) const {
    return WriteConverted(getString(), outBuffer, nBytes, NativeToWide);
}

int SMbcsString::toMBCS(char* outBuffer, unsigned nBytesInBuffer) const {
    return WriteBytes(view(), outBuffer, nBytesInBuffer);
}

int SMbcsString::toASCII(char* outBuffer, unsigned nBytes) const {
    return WriteAscii(view(), outBuffer, nBytes);
}

template <class Source>
bool SAsciiString::assignIfAscii(std::basic_string_view<Source> text, const char* complaint) {
    if (!std::ranges::all_of(text, IsAscii, CodeOf)) {
        MORLUND_REPORT("false", complaint);
        return false;
    }
    *this = SString(std::string(text.begin(), text.end()));
    return true;
}

bool SAsciiString::fromMBCS(const char* text) {
    return assignIfAscii(std::string_view(text ? text : ""), "Not a valid ASCII string in MBCS");
}

bool SAsciiString::fromOCA(const wchar_t* text, unsigned nBytes) {
    const std::size_t length = text ? wcsnlen(text, nBytes / sizeof(wchar_t)) : 0;
    return assignIfAscii(std::wstring_view(text, length), "Not a valid ASCII string in OCA");
}

bool SAsciiString::fromWChar(const wchar_t* inBuffer) {
    return MORLUND_CHECK(inBuffer != 0) &&
           assignIfAscii(std::wstring_view(inBuffer), "Not a valid ASCII string in WChar");
}

bool SAsciiString::fromUTF8(const char* text) {
    SWCharString wide;
    return wide.fromUTF8(text) && assign(wide.getString());
}

int SAsciiString::toWChar(wchar_t* outBuffer, unsigned nBytes) const {
    return WriteTerminated(view(), outBuffer, nBytes, CodeOf);
}

int SAsciiString::toASCII(char* outBuffer, unsigned nBytesInBuffer) const {
    return WriteBytes(view(), outBuffer, nBytesInBuffer);
}

SWCharString ToWideOrQuestionMark(const char* text) {
    SWCharString wide;
    return wide.assignMBCS(text) ? wide : L"?";
}

}  // namespace MorlundS301
