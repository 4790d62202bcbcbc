#include "morlund/text/sstringtemplate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "morlund/base/badallocation.h"
#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

constexpr unsigned kSpareUnits = 32;

// Sizes arrive in 64 bits, so that none of the sums that lead here can wrap round.
SStringData* ResizeBlock(SStringData* block, std::uint64_t capacity, std::size_t unitSize) {
    const std::uint64_t bytes = sizeof(SStringData) + capacity * unitSize;
    block = bytes <= PTRDIFF_MAX ? static_cast<SStringData*>(std::realloc(block, bytes)) : nullptr;
    if (!block)
        throw BadAllocation();
    block->capacity = capacity;
    return block;
}

}  // namespace

template <class Traits>
constinit typename SString<Traits>::NilBuffer SString<Traits>::s_nilBuffer = {
    {SStringData::kNeverCounted, 0, kAll}, 0};

// Blocks

template <class Traits>
void SString<Traits>::Free(SStringData* data) {
    std::free(data);
}

// `count` includes the terminator. Only for a string that has no block yet.
template <class Traits>
void SString<Traits>::allocate(std::uint64_t count) {
    m_data = ResizeBlock(nullptr, count + kSpareUnits, sizeof(Unit));
    m_data->refCount = 1;
    setLength(0);
}

template <class Traits>
void SString<Traits>::reallocate(std::uint64_t capacity) {
    m_data = ResizeBlock(m_data, capacity, sizeof(Unit));
}

// A string with the text in a new block that has room for `room` units and the terminator.
template <class Traits>
SString<Traits> SString<Traits>::Copy(View text, std::uint64_t room) {
    SString copy;
    copy.allocate(room + 1);
    std::ranges::copy(text, copy.units());
    copy.setLength(text.size());
    return copy;
}

template <class Traits>
auto SString<Traits>::renew(std::uint64_t count) -> Unit* {
    *this = Copy({}, count);
    return units();
}

template <class Traits>
void SString<Traits>::makeUnique(std::uint64_t count) {
    const std::uint64_t room = std::max<std::uint64_t>(count, m_data->length);
    if (!isSoleOwner())
        *this = Copy(view(), room);
    else if (room + 1 > m_data->capacity)
        reallocate(room + 1 + kSpareUnits);
}

// A writer whose source lies in its own block holds the result while it works. The block is then shared,
// so it is neither moved nor overwritten.
template <class Traits>
SString<Traits> SString<Traits>::keepIfSourceOf(const void* text) const {
    const std::less<const void*> before;
    return before(text, units()) || before(end().get(), text) ? SString() : *this;
}

// Construction and assignment

template <class Traits>
SString<Traits>::SString(View text) {
    if (!text.empty())
        *this = Copy(text, text.size());
}

template <class Traits>
SString<Traits>::SString(Traits character) {
    if (character.unit() != 0 && character.size() > 0)
        *this = Copy(View(character.units(), character.size()), Traits::kMaxUnits);
}

template <class Traits>
void SString<Traits>::assignUnits(View text) {
    if (text.empty())
        return clear();
    const SString source = keepIfSourceOf(text.data());
    makeUnique(text.size());
    std::ranges::copy(text, units());
    setLength(text.size());
}

template <class Traits>
SString<Traits>& SString<Traits>::operator=(const Unit* text) {
    if (text != units())
        assignUnits(ViewOf(text));
    return *this;
}

template <class Traits>
SString<Traits>& SString<Traits>::assign(const char* text, int count) {
    const auto bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = text ? strnlen(text, count < 0 ? PTRDIFF_MAX : count) : 0;
    assignUnits(std::basic_string<Unit>(bytes, bytes + length));
    return *this;
}

// Positions

template <class Traits>
unsigned SString<Traits>::getNChars() const {
    if constexpr (kFixedWidth)
        return m_data->length;
    else
        return _mbstrlen(units());
}

template <class Traits>
auto SString<Traits>::Advance(iterator from, unsigned count) -> iterator {
    for (; count > 0 && !from.atEnd(); --count)
        ++from;
    return from;
}

template <class Traits>
unsigned SString<Traits>::charIndexOf(iterator iter) const {
    unsigned index = 0;
    iterator iter2 = begin();
    for (; iter2 != iter && !iter2.atEnd(); ++iter2)
        ++index;
    MORLUND_CHECK(iter2 == iter);
    return index;
}

// Appending

template <class Traits>
auto SString<Traits>::extend(unsigned count) -> Unit* {
    if (count == 0)
        return nullptr;

    const unsigned length = m_data->length;
    const std::uint64_t needed = std::uint64_t{length} + count + 1;
    const bool grows = needed > m_data->capacity;
    const bool soleOwner = isSoleOwner();
    // Doubling keeps a run of appends linear.
    const std::uint64_t capacity = grows ? needed + length : needed;
    if ((soleOwner ? capacity : needed) > UINT32_MAX) {
        MORLUND_REPORT("0");
        return nullptr;
    }

    if (!soleOwner)
        *this = Copy(view(), capacity - 1);
    else if (grows)
        reallocate(capacity);
    setLength(length + count);
    return units() + length;
}

template <class Traits>
void SString<Traits>::append(const Unit* text, unsigned count) {
    const SString source = keepIfSourceOf(text);
    Unit* const added = extend(count);
    if (!added)
        return;
    if constexpr (std::is_same_v<Unit, wchar_t>)
        std::wcsncpy(added, text, count);
    else
        std::copy_n(text, count, added);
}

// Searching

template <class Traits>
auto SString<Traits>::findFrom(iterator from, Traits character) const -> iterator {
    while (!from.atEnd() && *from != character)
        ++from;
    return from;
}

template <class Traits>
auto SString<Traits>::reverseFind(Traits character) const -> iterator {
    iterator found = end();
    for (iterator at = find(character); !at.atEnd(); at = findFrom(++at, character))
        found = at;
    return found;
}

template <class Traits>
auto SString<Traits>::find(const SString& text) const -> iterator {
    const Unit* found = text.isEmpty() ? units() : Traits::find(units(), text.units());
    return found ? iterator(found) : Advance(begin(), kAll);
}

template <class Traits>
auto SString<Traits>::findNoCase(const SString& text) const -> iterator {
    SString lowered = *this;
    SString wanted = text;
    lowered.makeLower();
    wanted.makeLower();
    return iteratorAt(lowered.charIndexOf(lowered.find(wanted)));
}

// Pieces

template <class Traits>
SString<Traits> SString<Traits>::right(unsigned count) const {
    const unsigned total = kFixedWidth ? m_data->length : charIndexOf(Advance(begin(), kAll));
    return count >= total ? *this : right(iteratorAt(total - count));
}

template <class Traits>
SString<Traits> SString<Traits>::substring(iterator from, iterator to) const {
    const View piece(from.get(), std::max(to - from, 0));
    return Copy(piece, piece.size());
}

// Changing in place

// Puts `inserted` in the place of `removed` units.
template <class Traits>
void SString<Traits>::splice(iterator& at, unsigned removed, View inserted) {
    const unsigned byteN = at - begin();
    const unsigned nBytesToDelete = removed;
    const unsigned nBytesInString = m_data->length;
    if (byteN + nBytesToDelete < byteN)
        return MORLUND_REPORT("0");
    if (!MORLUND_CHECK(byteN + nBytesToDelete <= nBytesInString))
        return;

    const SString source = keepIfSourceOf(inserted.data());
    const std::uint64_t length = std::uint64_t{nBytesInString} - removed + inserted.size();
    makeUnique(length);

    Unit* const place = units() + byteN;
    std::char_traits<Unit>::move(place + inserted.size(), place + removed, nBytesInString - byteN - removed);
    std::ranges::copy(inserted, place);
    setLength(length);
    at = iterator(place);
}

template <class Traits>
void SString<Traits>::insert(iterator& at, const SString& text) {
    if (!text.isEmpty())
        splice(at, 0, text.view());
}

template <class Traits>
void SString<Traits>::insert(unsigned index, const SString& text) {
    iterator at = iteratorAt(index);
    insert(at, text);
}

template <class Traits>
void SString<Traits>::erase(iterator& at, unsigned count) {
    if (const unsigned removed = Advance(at, count) - at; removed > 0)
        splice(at, removed, {});
}

template <class Traits>
void SString<Traits>::erase(unsigned index, unsigned count) {
    iterator at = iteratorAt(index);
    erase(at, count);
}

template <class Traits>
void SString<Traits>::setAt(iterator& at, Traits character) {
    // The multibyte terminator has no size, so a character that is set there goes in before it.
    if (*at == character || (kFixedWidth && at.atEnd()))
        return;
    if ((*at).size() < 0 || character.size() < 0)
        return MORLUND_REPORT("false",
                              "SString::setAt: Cannot set because c is not a valid character in this locale");
    splice(at, (*at).size(), View(character.units(), character.size()));
}

template <class Traits>
void SString<Traits>::setAt(unsigned index, Traits character) {
    iterator at = iteratorAt(index);
    setAt(at, character);
}

template <class Traits>
void SString<Traits>::trimLeft() {
    iterator first = begin();
    while ((*first).isSpace())
        ++first;
    if (first != begin())
        *this = SString(first.get());
}

template <class Traits>
void SString<Traits>::trimRight() {
    iterator keptEnd = begin();
    iterator at = begin();
    while (!at.atEnd()) {
        const bool space = (*at).isSpace();
        ++at;
        if (!space)
            keptEnd = at;
    }
    if (keptEnd == begin())
        clear();
    else if (keptEnd != at)
        *this = left(keptEnd);
}

template <class Traits>
void SString<Traits>::trim() {
    trimLeft();
    trimRight();
}

template class SString<WideCharTraits>;
template class SString<MbcsCharTraits>;
template class SString<AsciiCharTraits>;

}  // namespace MorlundS301
