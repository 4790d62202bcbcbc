// Conversion between UTF-16 and 8-bit text in one of four encodings.
//
// There is always a result: a text that cannot be converted gives "?" or the failure buffer. The size of
// a byte buffer counts its terminator.
#pragma once

#include "morlund/text/simplebuffer.h"
#include "morlund/text/sstring.h"

namespace MorlundS301::MBCSCodesetConverter {

enum Encoding : int { kNative = 0, kUtf8 = 1, kCodePage1252 = 2, kCodePage932 = 3 };

// Any other encoding is reported, and gives an empty result.
SWCharString ToWide(const char* text, int encoding);
SSimpleBuffer FromWide(const SWCharString& text, int encoding);

SWCharString Utf8ToWide(const char* text);
SSimpleBuffer WideToUtf8(const SWCharString& text);

SWCharString CodePageToWide(unsigned codePage, const char* text);
SSimpleBuffer WideToCodePage(unsigned codePage, const SWCharString& text);

// '?' and nine zero bytes.
SSimpleBuffer FailureBuffer();

}  // namespace MorlundS301::MBCSCodesetConverter
