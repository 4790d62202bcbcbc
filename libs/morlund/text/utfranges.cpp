/*
 * Converts ranges between the three encodings one character at a time. Convert holds the only
 * loop: the source encoding's Decode gives a value and the units it took, the target encoding's
 * Encode gives the units to write, and the two pointers move together once a whole character fits.
 * A caller whose conversion stopped therefore finds both pointers at the character that stopped
 * it, and can go on from there with more source or more room. The two legality tests use the same
 * UTF-8 decoder, without a target.
 */
#include "morlund/text/utfranges.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace MorlundS301 {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;

// The first character of a source. Its value and size count only when the result is Complete.
struct Decoded {
    UtfResult result;
    char32_t value = 0;
    // Stays 0 in each failure, and LegalUtf8Length relies on that for its answer.
    int size = 0;
};

// One character in a target's units. It has none if the target's encoding refuses it.
template <class Unit>
struct Encoded {
    std::array<Unit, 4> units{};
    int size = 0;

    // Has no bounds test: the encoders add at most four units, the most that UTF-8 needs.
    void Add(char32_t unit) { units[size++] = static_cast<Unit>(unit); }
};

// A character that is not a surrogate pair.
Decoded Single(char32_t value, int size, UtfMode mode) {
    // Applies to UTF-8 as well, where a surrogate is a three-byte sequence. Values above U+10FFFF
    // are not refused here, so from UTF-32 they reach the target's Encode.
    if (mode == UtfMode::Strict && (IS_HIGH_SURROGATE(value) || IS_LOW_SURROGATE(value)))
        return {UtfResult::SourceIllegal};
    return {UtfResult::Complete, value, size};
}

struct Utf8 {
    using Unit = char;

    // Sequences of five or six bytes are never legal, as Utf8Length gives at most four. They still
    // count with their full size, so a source that ends inside one is SourceExhausted, not
    // SourceIllegal.
    static constexpr int kLongestAnnounced = 6;
    // The most that four bytes hold: 3 bits in the lead byte and 6 in each of three trail bytes,
    // 21 in all.
    static constexpr char32_t kLargestWritten = 0x1FFFFF;
    static constexpr int kTrailBits = 6;
    static constexpr unsigned kTrailMask = 0x3F;
    static constexpr unsigned kTrailMark = 0x80;

    // A lead byte starts with as many ones as its sequence has bytes, a trail byte with a single one.
    static int LeadingOnes(unsigned char byte) { return std::countl_one(byte); }

    // The source must not be empty, since its first byte is read at once. Both callers test for
    // that.
    static Decoded Decode(std::string_view source, UtfMode mode) {
        const unsigned char lead = source[0];
        const int ones = LeadingOnes(lead);
        // ASCII has no leading ones and a stray trail byte has one; both get size 1. 0xFE and
        // 0xFF, with seven and eight ones, are cut to six.
        const int size = std::clamp(ones, 1, kLongestAnnounced);
        if (size > std::ssize(source))
            return {UtfResult::SourceExhausted};

        // For E2 82 AC, three ones leave the mask 0x1F and the value 2. The trail bytes make it
        // 0x82 and then 0x20AC.
        char32_t value = lead & (0xFF >> ones);
        for (const char trail : source.substr(1, size - 1)) {
            if (LeadingOnes(trail) != 1)
                return {UtfResult::SourceIllegal};
            value = value << kTrailBits | (trail & kTrailMask);
        }
        // A stray 0x80 would otherwise pass as the value 0 of size 1. The length test refuses
        // overlong forms: C0 80 also gives 0, which needs one byte, not two.
        if (ones == 1 || size != Utf8Length(value) || value > kLastCodePoint)
            return {UtfResult::SourceIllegal};
        return Single(value, size, mode);
    }

    static Encoded<char> Encode(char32_t value, UtfMode) {
        if (value > kLargestWritten)
            value = kReplacement;
        const int size = Utf8Length(value);
        // For size 3 the lowest byte is 0xE0. The ones above it are lost when Add narrows the unit
        // to a char.
        const unsigned leadMark = size == 1 ? 0 : ~(0xFFu >> size);

        Encoded<char> bytes;
        int shift = (size - 1) * kTrailBits;
        bytes.Add(leadMark | value >> shift);
        // For 0x20AC the shift is 12 for the lead byte, then 6 and 0, which gives E2 82 AC. With
        // one byte it drops from 0 to -6 and no trail byte follows.
        while ((shift -= kTrailBits) >= 0)
            bytes.Add(kTrailMark | (value >> shift & kTrailMask));
        return bytes;
    }
};

struct Utf16 {
    using Unit = wchar_t;

    static constexpr char32_t kFirstPaired = 0x10000;
    static constexpr char32_t kLowSurrogates = 0x400;

    static Decoded Decode(std::wstring_view source, UtfMode mode) {
        const char32_t first = source[0];
        if (source.size() > 1 && IS_SURROGATE_PAIR(first, source[1])) {
            // D83D DE00 gives 0x3D * 0x400 + 0x200 = 0xF600, and with kFirstPaired U+1F600.
            const char32_t offset =
                (first - HIGH_SURROGATE_START) * kLowSurrogates + (source[1] - LOW_SURROGATE_START);
            return {UtfResult::Complete, kFirstPaired + offset, 2};
        }
        // Nothing shows that a high surrogate at the very end lacks its partner.
        const bool undecided = source.size() == 1 && IS_HIGH_SURROGATE(first);
        // The surrogate is converted as a lone one even in strict mode, so a UTF-16 source never
        // ends with SourceExhausted.
        return Single(first, 1, undecided ? UtfMode::Lenient : mode);
    }

    static Encoded<wchar_t> Encode(char32_t value, UtfMode mode) {
        Encoded<wchar_t> units;
        if (value < kFirstPaired) {
            units.Add(value);
        } else if (value <= kLastCodePoint) {
            units.Add(HIGH_SURROGATE_START + (value - kFirstPaired) / kLowSurrogates);
            units.Add(LOW_SURROGATE_START + (value - kFirstPaired) % kLowSurrogates);
        } else if (mode == UtfMode::Lenient) {
            // When strict, the units stay empty, which tells Convert to skip the character.
            units.Add(kReplacement);
        }
        return units;
    }
};

struct Utf32 {
    using Unit = char32_t;

    static Decoded Decode(std::u32string_view source, UtfMode mode) { return Single(source[0], 1, mode); }
    static Encoded<char32_t> Encode(char32_t value, UtfMode) { return {{value}, 1}; }
};

template <class From, class To>
UtfResult Convert(const typename From::Unit*& source, const typename From::Unit* sourceEnd,
                  typename To::Unit*& target, typename To::Unit* targetEnd, UtfMode mode) {
    bool skipped = false;
    while (source < sourceEnd) {
        const Decoded character = From::Decode({source, sourceEnd}, mode);
        if (character.result != UtfResult::Complete)
            return character.result;

        const Encoded encoded = To::Encode(character.value, mode);
        // Tested before anything is written, so a surrogate pair is never split: with room for one
        // unit, neither half goes out and the source stays before the pair.
        if (encoded.size > targetEnd - target)
            return UtfResult::TargetExhausted;

        // A refused character writes nothing, but the source still moves past it. The flag shows
        // in the result only if the loop reaches the end of the source.
        skipped |= encoded.size == 0;
        target = std::copy_n(encoded.units.begin(), encoded.size, target);
        source += character.size;
    }
    return skipped ? UtfResult::SourceIllegal : UtfResult::Complete;
}

// 0 unless a legal sequence starts at `position` and ends by `end`.
int LegalUtf8Length(const char* position, const char* end) {
    // Lenient, so that an encoded surrogate counts as legal.
    return position < end ? Utf8::Decode({position, end}, UtfMode::Lenient).size : 0;
}

}  // namespace

UtfResult Utf8ToUtf16(const char*& source, const char* sourceEnd, wchar_t*& target, wchar_t* targetEnd,
                      UtfMode mode) {
    return Convert<Utf8, Utf16>(source, sourceEnd, target, targetEnd, mode);
}

UtfResult Utf16ToUtf8(const wchar_t*& source, const wchar_t* sourceEnd, char*& target, char* targetEnd,
                      UtfMode mode) {
    return Convert<Utf16, Utf8>(source, sourceEnd, target, targetEnd, mode);
}

UtfResult Utf16ToUtf32(const wchar_t*& source, const wchar_t* sourceEnd, char32_t*& target,
                       char32_t* targetEnd, UtfMode mode) {
    return Convert<Utf16, Utf32>(source, sourceEnd, target, targetEnd, mode);
}

UtfResult Utf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd, char*& target, char* targetEnd,
                      UtfMode mode) {
    return Convert<Utf32, Utf8>(source, sourceEnd, target, targetEnd, mode);
}

UtfResult Utf8ToUtf32(const char*& source, const char* sourceEnd, char32_t*& target, char32_t* targetEnd,
                      UtfMode) {
    return Convert<Utf8, Utf32>(source, sourceEnd, target, targetEnd, UtfMode::Lenient);
}

UtfResult Utf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd, wchar_t*& target,
                       wchar_t* targetEnd, UtfMode mode) {
    return Convert<Utf32, Utf16>(source, sourceEnd, target, targetEnd, mode);
}

bool IsLegalUtf8(const char* sequence, int length) {
    // Decode looks at the first character only, so the length has to match exactly: "ab" with
    // length 2 gives 1 and is refused.
    return length > 0 && LegalUtf8Length(sequence, sequence + length) == length;
}

bool IsLegalUtf8Sequence(const char* position, const char* sourceEnd) {
    return LegalUtf8Length(position, sourceEnd) > 0;
}

}  // namespace MorlundS301
