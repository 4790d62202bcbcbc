// The template behind the three string classes of sstring.h: one pointer to a counted block that copies
// share and that a writer first makes its own.
//
// Values that share a block may be used on different threads; one value may not be written on one thread
// while another uses it. A failed allocation throws std::bad_alloc and leaves the string as it was.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <utility>

#include "morlund/base/interlocked.h"
#include "morlund/text/chartraits.h"

namespace MorlundS301 {

// The header of a block. The units follow it directly, with a terminator at index `length`.
struct SStringData {
    static constexpr long kNeverCounted = -1;

    long refCount;
    unsigned length;
    unsigned capacity;  // in units, the terminator included
};

// Indexes and counts are in characters, except where they are said to be in units.
template <class Traits>
class SString {
public:
    using Unit = typename Traits::Unit;
    using View = std::basic_string_view<Unit>;

    // A position in the text, valid until the string is changed. Searches that fail give the end position.
    class iterator {
    public:
        iterator() = default;
        explicit iterator(const Unit* position) : m_position(position) {}

        Traits operator*() const { return Traits::at(m_position); }
        const Unit* get() const { return m_position; }
        bool atEnd() const { return *m_position == 0; }

        iterator& operator++() {
            const int size = (**this).size();
            m_position += size < 0 ? 1 : size;
            return *this;
        }

        // In units.
        int operator-(iterator other) const { return m_position - other.m_position; }
        auto operator<=>(const iterator&) const = default;

    private:
        const Unit* m_position = nullptr;
    };

    // A null text counts as empty everywhere.
    constexpr SString() = default;
    SString(const Unit* text) : SString(ViewOf(text)) {}
    explicit SString(View text);
    explicit SString(Traits character);
    SString(const SString& other) noexcept : m_data(Share(other.m_data)) {}
    SString(SString&& other) noexcept : m_data(std::exchange(other.m_data, &s_nilBuffer.header)) {}
    ~SString() { Release(std::exchange(m_data, nullptr)); }

    SString& operator=(const SString& other) noexcept {
        shareBuffer(other.m_data);
        return *this;
    }

    SString& operator=(SString&& other) noexcept {
        std::swap(m_data, other.m_data);
        return *this;
    }

    SString& operator=(const Unit* text);
    SString& operator=(Traits character) { return *this = SString(character); }

    // Takes the first `count` bytes, or all of them, up to a 0 byte. The wide string widens each byte.
    SString& assign(const char* text, int count = -1);
    void clear() noexcept { shareBuffer(&s_nilBuffer.header); }

    const Unit* getString() const { return units(); }
    View view() const { return {units(), m_data->length}; }
    bool isEmpty() const { return m_data->length == 0; }

    // A multibyte text that is not valid in the code page counts as (unsigned)-1.
    unsigned getNChars() const;

    // With the terminator.
    unsigned getNBytes() const { return (m_data->length + 1) * sizeof(Unit); }

    // Makes the block this string's own, with room for `count` units and the terminator.
    void getBuffer(unsigned count) { makeUnique(count); }
    void reserve(unsigned count) { makeUnique(std::uint64_t{count} + 1); }

    iterator begin() const { return iterator(units()); }
    iterator end() const { return iterator(units() + m_data->length); }
    iterator iteratorAt(unsigned index) const { return Advance(begin(), index); }
    unsigned charIndexOf(iterator iter) const;

    // Appends `count` units. In a wide text a 0 unit ends the copy, and zeros make up the count.
    void append(const Unit* text, unsigned count);
    void append(iterator from, iterator to) { append(from.get(), to - from); }

    // Adds `count` units for the caller to fill and returns the first; null for none or too many.
    Unit* extend(unsigned count);

    SString& operator+=(const SString& text) { return *this += text.view(); }
    SString& operator+=(const Unit* text) { return *this += ViewOf(text); }

    SString& operator+=(View text) {
        append(text.data(), text.size());
        return *this;
    }

    // The 0 character, and one that is not valid, add nothing.
    SString& operator+=(Traits character) {
        const int size = character.unit() != 0 ? character.size() : 0;
        if (size == 1 && isSoleOwner() && m_data->length + 1 < m_data->capacity) {
            units()[m_data->length] = character.unit();
            setLength(m_data->length + 1);
        } else if (size > 0) {
            append(character.units(), size);
        }
        return *this;
    }

    friend SString operator+(SString a, const SString& b) { return std::move(a += b); }
    friend SString operator+(SString a, Traits b) { return std::move(a += b); }

    // `compare`, and so every operator, follows the locale's collation: texts that differ can be equal.
    int compare(const SString& other) const { return Traits::compare(units(), other.units()); }
    int compareNoCase(const SString& other) const { return Traits::compareNoCase(units(), other.units()); }
    int compareOrdinal(const SString& other) const { return Traits::compareOrdinal(units(), other.units()); }

    friend bool operator==(const SString& a, const SString& b) { return a.compare(b) == 0; }
    friend bool operator==(const SString& a, const Unit* b) {
        return Traits::compare(a.units(), ViewOf(b).data()) == 0;
    }
    friend std::weak_ordering operator<=>(const SString& a, const SString& b) { return a.compare(b) <=> 0; }

    iterator find(Traits character) const { return findFrom(begin(), character); }
    iterator findFrom(iterator from, Traits character) const;
    iterator reverseFind(Traits character) const;
    iterator find(const SString& text) const;
    iterator findNoCase(const SString& text) const;

    SString left(unsigned count) const { return left(iteratorAt(count)); }
    SString left(iterator to) const { return substring(begin(), to); }
    SString right(unsigned count) const;
    SString right(iterator from) const { return substring(from, Advance(from, kAll)); }
    SString mid(unsigned index) const { return right(iteratorAt(index)); }
    SString mid(unsigned index, unsigned count) const { return mid(iteratorAt(index), count); }
    SString mid(iterator from) const { return right(from); }
    SString mid(iterator from, unsigned count) const { return substring(from, Advance(from, count)); }
    SString substring(iterator from, iterator to) const;

    // An iterator that is passed by reference stays at its index.
    void insert(iterator& at, const SString& text);
    void insert(iterator& at, Traits character) { insert(at, SString(character)); }
    void insert(unsigned index, const SString& text);
    void insert(unsigned index, Traits character) { insert(index, SString(character)); }
    void erase(iterator& at, unsigned count = 1);
    void erase(unsigned index, unsigned count = 1);
    void setAt(iterator& at, Traits character);
    void setAt(unsigned index, Traits character);

    void trimLeft();
    void trimRight();
    void trim();
    void makeLower() { assignUnits(Traits::inCase(std::basic_string(view()), LetterCase::Lower)); }
    void makeUpper() { assignUnits(Traits::inCase(std::basic_string(view()), LetterCase::Upper)); }

protected:
    // Gives the string a new, empty block with room for `count` units and the terminator.
    Unit* renew(std::uint64_t count);

    void setLength(unsigned length) {
        m_data->length = length;
        units()[length] = 0;
    }

private:
    static constexpr bool kFixedWidth = Traits::kMaxUnits == 1;
    static constexpr unsigned kAll = UINT32_MAX;

    struct NilBuffer {
        SStringData header;
        Unit terminator;
    };

    // The block of every string that has no text of its own.
    static NilBuffer s_nilBuffer;

    static View ViewOf(const Unit* text) { return text ? text : &s_nilBuffer.terminator; }
    static iterator Advance(iterator from, unsigned count);
    static SString Copy(View text, std::uint64_t room);
    [[gnu::noinline]] static void Free(SStringData* data);

    static bool IsCounted(const SStringData* data) {
        return SInterlockedRead(data->refCount) != SStringData::kNeverCounted;
    }

    static SStringData* Share(SStringData* data) {
        if (IsCounted(data))
            SInterlockedExchangeAdd(data->refCount, 1);
        return data;
    }

    static void Release(SStringData* data) {
        if (IsCounted(data) && SInterlockedExchangeAdd(data->refCount, -1) == 1)
            Free(data);
    }

    Unit* units() const { return reinterpret_cast<Unit*>(m_data + 1); }
    bool isSoleOwner() const { return SInterlockedRead(m_data->refCount) == 1; }

    void shareBuffer(SStringData* data) {
        if (data != m_data)
            Release(std::exchange(m_data, Share(data)));
    }

    void allocate(std::uint64_t count);
    void reallocate(std::uint64_t capacity);
    void makeUnique(std::uint64_t count);
    SString keepIfSourceOf(const void* text) const;
    void assignUnits(View text);
    void splice(iterator& at, unsigned removed, View inserted);

    SStringData* m_data = &s_nilBuffer.header;
};

extern template class SString<WideCharTraits>;
extern template class SString<MbcsCharTraits>;
extern template class SString<AsciiCharTraits>;

}  // namespace MorlundS301
