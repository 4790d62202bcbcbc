#include "morlund/text/mbcscodesetconverter.h"

#include <windows.h>

#include <new>
#include <string>

#include "morlund/text/UTFConverter.h"
#include "morlund/text/trace.h"

namespace MorlundS301::MBCSCodesetConverter {
namespace {

constexpr unsigned kWestern = 1252;
constexpr unsigned kJapanese = 932;
constexpr int kUpToTerminator = -1;
constexpr wchar_t kFailureText[] = L"?";

// A buffer of `size` bytes, filled by `write`, which returns a positive number on success.
SSimpleBuffer Filled(unsigned size, auto write) {
    SSimpleBuffer buffer;
    auto* const bytes = reinterpret_cast<char*>(buffer.getBuffer(size));
    if (!bytes || write(bytes, size) <= 0)
        return FailureBuffer();
    buffer.setSize(size);
    return buffer;
}

SSimpleBuffer WideToNativeBuffer(const SWCharString& text) {
    return Filled(text.getNBytesForMBCS(), [&](char* bytes, int size) { return text.toMBCS(bytes, size); });
}

}  // namespace

SWCharString ToWide(const char* text, int encoding) {
    switch (encoding) {
    case kNative:
        return ToWideOrQuestionMark(text);
    case kUtf8:
        return Utf8ToWide(text);
    case kCodePage1252:
        return CodePageToWide(kWestern, text);
    case kCodePage932:
        return CodePageToWide(kJapanese, text);
    default:
        MORLUND_REPORT("0");
        return {};
    }
}

SSimpleBuffer FromWide(const SWCharString& text, int encoding) {
    switch (encoding) {
    case kNative:
        return WideToNativeBuffer(text);
    case kUtf8:
        return WideToUtf8(text);
    case kCodePage1252:
        return WideToCodePage(kWestern, text);
    case kCodePage932:
        return WideToCodePage(kJapanese, text);
    default:
        MORLUND_REPORT("0");
        return {};
    }
}

SWCharString Utf8ToWide(const char* text) {
    SWCharString wide;
    if (UTFConverter::FromUtf8(text, wide))
        return wide;
    MORLUND_TRACE(kTraceGeneral, L"failed UTF8 -> UCS2 conversion");
    return kFailureText;
}

SSimpleBuffer WideToUtf8(const SWCharString& text) {
    SSimpleBuffer bytes;
    if (UTFConverter::ToUtf8Buffer(text, bytes))
        return bytes;
    MORLUND_TRACE(kTraceGeneral, L"failed to convert to UTF-8");
    return FailureBuffer();
}

SWCharString CodePageToWide(unsigned codePage, const char* text) try {
    if (!text || !*text)
        return {};
    const auto convert = [&](wchar_t* units, int size) {
        return MultiByteToWideChar(codePage, 0, text, kUpToTerminator, units, size);
    };
    std::wstring wide(convert(nullptr, 0), L'\0');
    return !wide.empty() && convert(wide.data(), wide.size()) > 0 ? wide.c_str() : kFailureText;
} catch (const std::bad_alloc&) {
    return kFailureText;
}

SSimpleBuffer WideToCodePage(unsigned codePage, const SWCharString& text) {
    const auto convert = [&](char* bytes, int size) {
        return WideCharToMultiByte(codePage, 0, text.getString(), kUpToTerminator, bytes, size, nullptr,
                                   nullptr);
    };
    return Filled(convert(nullptr, 0), convert);
}

SSimpleBuffer FailureBuffer() {
    constexpr char kFailureBytes[10] = "?";
    SSimpleBuffer buffer;
    buffer.append(kFailureBytes, sizeof kFailureBytes);
    return buffer;
}

}  // namespace MorlundS301::MBCSCodesetConverter
