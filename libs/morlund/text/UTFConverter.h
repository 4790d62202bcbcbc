// Conversion of whole texts between UTF-16, UTF-8 and UTF-32 (UCS-4).
//
// All of them are lenient, and none throws: malformed UTF-8 or a lack of memory fails the whole text and
// leaves the output as it was. A null text counts as empty.
#pragma once

#include <cstddef>

#include "morlund/base/check.h"
#include "morlund/base/owner.h"
#include "morlund/text/simplebuffer.h"
#include "morlund/text/sstring.h"
#include "morlund/text/utfranges.h"

namespace MorlundS301 {

// Owns the terminated result of one conversion.
class ConversionHolder {
public:
    // A zeroed buffer, or null. A second request is reported, and gets the first buffer.
    void* Allocate(std::size_t count, std::size_t unitSize) {
        if (CheckUnused())
            m_buffer.reset(std::calloc(count, unitSize));
        return m_buffer.get();
    }

    bool CheckUnused() const {
        if (m_buffer)
            MORLUND_REPORT("false");
        return !m_buffer;
    }

    void Release() { m_buffer.reset(); }

    const char* GetUtf8() const { return static_cast<const char*>(m_buffer.get()); }
    const char32_t* GetUcs4() const { return static_cast<const char32_t*>(m_buffer.get()); }

private:
    MallocPtr<void> m_buffer;
};

namespace UTFConverter {

bool FromUtf8(const char* text, SWCharString& output);
bool FromUcs4(const char32_t* text, SWCharString& output);

// The size of the output counts the terminator.
bool ToUtf8Buffer(const SWCharString& text, SSimpleBuffer& output);

// Returns the bytes with the terminator, or 0 on failure. The caller frees `*output` with free.
unsigned ToUtf8Chars(const SWCharString& text, char** output);

// Returns the text's length + 1, which is enough for any buffer, if the buffer is null or took all the code
// points. An empty text, or one that is cut, gives the code points written.
unsigned ToUcs4Buffer(const wchar_t* text, char32_t* buffer, unsigned capacity);

// Upper bounds of the size in UTF-8, with the terminator. A surrogate pair counts 7 in the first, 6 in the
// second.
unsigned Utf8Size(const wchar_t* text);
unsigned Utf8SizeByUnit(const wchar_t* text);

// A holder that is in use is refused. An empty string or a null pointer succeeds without a buffer.
bool ToUtf8Holder(const SWCharString& text, ConversionHolder& holder);
bool ToUcs4(const SWCharString& text, ConversionHolder& holder);
bool Ucs4ToUtf8(const char32_t* text, ConversionHolder& holder);
bool Utf8ToUcs4(const char* text, ConversionHolder& holder);

}  // namespace UTFConverter

// A text together with its UTF-8 form.
class Utf8Text {
public:
    explicit Utf8Text(const SWCharString& text) { *this = text; }
    Utf8Text& operator=(const SWCharString& text);

    const SWCharString& GetText() const { return m_text; }

    // The size counts the terminator. Null and 0 if memory ran out.
    const char* GetBytes() const { return reinterpret_cast<const char*>(m_bytes.getData()); }
    unsigned GetSize() const { return m_bytes.getSize(); }

private:
    SWCharString m_text;
    SSimpleBuffer m_bytes;
};

}  // namespace MorlundS301
