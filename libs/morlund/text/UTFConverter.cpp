#include "morlund/text/UTFConverter.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace MorlundS301 {
namespace {

// Results are sized for the worst case, so that every conversion takes one pass.
constexpr unsigned kUtf8BytesPerUnit = 3;
constexpr unsigned kUtf8BytesPerCodePoint = 4;
constexpr unsigned kUnitsPerCodePoint = 2;

template <class Source, class Target>
using Routine = UtfResult (*)(const Source*&, const Source*, Target*&, Target*, UtfMode);

template <class Unit>
std::basic_string_view<Unit> ViewOf(const Unit* text) {
    return text ? text : std::basic_string_view<Unit>();
}

struct Outcome {
    bool complete;
    unsigned written;
};

template <class Source, class Target>
Outcome Convert(Routine<Source, Target> routine, std::basic_string_view<Source> text, Target* buffer,
                std::size_t room) {
    const Source* source = text.data();
    Target* target = buffer;
    const UtfResult result = routine(source, source + text.size(), target, buffer + room, UtfMode::Lenient);
    return {result == UtfResult::Complete, static_cast<unsigned>(target - buffer)};
}

// Returns the bytes written with the terminator, or 0.
unsigned WriteUtf8(const SWCharString& text, char* buffer, std::size_t room) {
    const std::wstring_view terminated(text.getString(), text.getNChars() + 1);
    const Outcome outcome = Convert(Utf16ToUtf8, terminated, buffer, room);
    return outcome.complete ? outcome.written : 0;
}

// Each unit of the text takes up to `growth` units of the result. A lack of memory is reported under the
// name `allocation`, if there is one.
template <class Source, class Target>
bool ConvertIntoHolder(Routine<Source, Target> routine, std::basic_string_view<Source> text, unsigned growth,
                       ConversionHolder& holder, const char* allocation = nullptr) {
    if (!holder.CheckUnused())
        return false;
    if (!text.data())
        return true;

    auto* const buffer = static_cast<Target*>(holder.Allocate(text.size() + 1, growth * sizeof(Target)));
    if (buffer && Convert(routine, text, buffer, text.size() * growth).complete)
        return true;
    if (!buffer && allocation)
        MORLUND_REPORT(allocation);
    holder.Release();
    return false;
}

std::wstring_view NullIfEmpty(const SWCharString& text) {
    return text.isEmpty() ? std::wstring_view() : text.view();
}

}  // namespace

bool UTFConverter::FromUtf8(const char* text, SWCharString& output) try {
    SWCharString converted;
    if (text && !converted.fromUTF8(text))
        return false;
    output = converted;
    return true;
} catch (const std::bad_alloc&) {
    MORLUND_REPORT("targetStart");
    return false;
}

bool UTFConverter::FromUcs4(const char32_t* text, SWCharString& output) try {
    const std::u32string_view codePoints = ViewOf(text);
    std::wstring units(codePoints.size() * kUnitsPerCodePoint, L'\0');
    if (!Convert(Utf32ToUtf16, codePoints, units.data(), units.size()).complete)
        return false;
    output = units.c_str();
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

bool UTFConverter::ToUtf8Buffer(const SWCharString& text, SSimpleBuffer& output) {
    const unsigned room = text.getNChars() * kUtf8BytesPerUnit + 1;
    SSimpleBuffer converted;
    if (auto* const bytes = reinterpret_cast<char*>(converted.getBuffer(room)))
        converted.setSize(WriteUtf8(text, bytes, room));
    if (converted.isEmpty())
        return false;
    output = converted;
    return true;
}

unsigned UTFConverter::ToUtf8Chars(const SWCharString& text, char** output) {
    const unsigned room = (text.getNChars() + 1) * kUtf8BytesPerUnit;
    MallocPtr<char> utfString(static_cast<char*>(std::calloc(room, 1)));
    const unsigned size = MORLUND_CHECK(utfString) ? WriteUtf8(text, utfString.get(), room) : 0;
    if (size > 0)
        *output = utfString.release();
    return size;
}

unsigned UTFConverter::ToUcs4Buffer(const wchar_t* text, char32_t* buffer, unsigned capacity) {
    const std::wstring_view units = ViewOf(text);
    if (!buffer)
        return units.size() + 1;
    std::fill_n(buffer, capacity, U'\0');
    const Outcome outcome = Convert(Utf16ToUtf32, units, buffer, capacity);
    return outcome.complete && !units.empty() ? units.size() + 1 : outcome.written;
}

unsigned UTFConverter::Utf8Size(const wchar_t* text) {
    unsigned pairs = 0;
    for (const wchar_t* unit = text; unit && *unit; ++unit)
        pairs += IS_SURROGATE_PAIR(unit[0], unit[1]);
    return Utf8SizeByUnit(text) + pairs;
}

unsigned UTFConverter::Utf8SizeByUnit(const wchar_t* text) {
    unsigned size = 1;
    for (const wchar_t unit : ViewOf(text))
        size += Utf8Length(unit);
    return size;
}

bool UTFConverter::ToUtf8Holder(const SWCharString& text, ConversionHolder& holder) {
    return ConvertIntoHolder(Utf16ToUtf8, NullIfEmpty(text), kUtf8BytesPerUnit, holder);
}

bool UTFConverter::ToUcs4(const SWCharString& text, ConversionHolder& holder) {
    return ConvertIntoHolder(Utf16ToUtf32, NullIfEmpty(text), 1, holder, "ucs4String");
}

bool UTFConverter::Ucs4ToUtf8(const char32_t* text, ConversionHolder& holder) {
    return ConvertIntoHolder(Utf32ToUtf8, ViewOf(text), kUtf8BytesPerCodePoint, holder);
}

bool UTFConverter::Utf8ToUcs4(const char* text, ConversionHolder& holder) {
    return ConvertIntoHolder(Utf8ToUtf32, ViewOf(text), 1, holder, "targetStart");
}

Utf8Text& Utf8Text::operator=(const SWCharString& text) {
    m_text = text;
    m_bytes.clear();

    char* converted = nullptr;
    const unsigned size = UTFConverter::ToUtf8Chars(text, &converted);
    const MallocPtr<char> bytes(converted);
    m_bytes.append(bytes.get(), size);
    return *this;
}

}  // namespace MorlundS301
