/*
 * Checks the string classes for wide, multibyte and ASCII text, whose copies share a counted block
 * until one is written to. Many tests run a list of changes on a copy and then compare the copy,
 * the original and the block header that BlockOf finds. Misuse is expected to leave the text
 * alone, and RecordingSink shows whether it was reported. The multibyte results depend on the code
 * page in effect: the Conversions tests expect one that has U+00E9 as the byte E9, the
 * JapaneseString tests code page 932.
 */
#include "morlund/text/sstring.h"

#include <functional>
#include <thread>

#include "morlund/base/containers.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

const SStringData& BlockOf(const auto& string) {
    // The header lies directly in front of the characters, so one SStringData back from the text
    // is the block's own. This holds only for a pointer to the start of a string's text.
    return reinterpret_cast<const SStringData*>(string.getString())[-1];
}

TEST(WideString, EmptyTextsShareTheNilBuffer) {
    SWCharString trimmed = L" \u3000";
    trimmed.trimRight();
    for (const SWCharString& empty :
         {SWCharString(L""), SWCharString(static_cast<wchar_t*>(nullptr)), SWCharString(L'\0'), trimmed})
        EXPECT_EQ(empty.getString(), SWCharString().getString());
    // A count of -1 marks the nil buffer, which is not counted like other blocks. Its 2 bytes are
    // the terminator alone.
    EXPECT_EQ(BlockOf(trimmed).refCount, -1);
    EXPECT_EQ(trimmed.getNBytes(), 2u);
}

// Positions and lengths beyond the text are cut to its end: inserting at 99 appends, and erasing
// 99 characters from 4 removes the two that are left. Position 6 is the terminator, which setAt
// must not overwrite.
TEST(WideString, WritersLeaveTheirCopiesAlone) {
    const std::pair<std::function<void(SWCharString&)>, const wchar_t*> cases[] = {
        {[](auto& s) { s += L'!'; }, L" Ab c !"},
        {[](auto& s) { s.append("xyz", 2); }, L" Ab c xy"},
        {[](auto& s) { s = L"new"; }, L"new"},
        {[](auto& s) { s.assign("narrow", 3); }, L"nar"},
        {[](auto& s) { s.insert(2, L"--"); }, L" A--b c "},
        {[](auto& s) { s.insert(99, L'!'); }, L" Ab c !"},
        {[](auto& s) { s.erase(1, 2); }, L"  c "},
        {[](auto& s) { s.erase(4, 99); }, L" Ab "},
        {[](auto& s) { s.setAt(0, L'_'); }, L"_Ab c "},
        {[](auto& s) { s.setAt(6, L'_'); }, L" Ab c "},
        {[](auto& s) { s.trim(); }, L"Ab c"},
        {[](auto& s) { s.makeUpper(); }, L" AB C "},
        {[](auto& s) { s.makeLower(); }, L" ab c "},
    };
    const SWCharString original = L" Ab c ";
    for (const auto& [change, expected] : cases) {
        SWCharString copy = original;
        ASSERT_EQ(copy.getString(), original.getString());
        change(copy);
        EXPECT_EQ(Text(copy), expected);
        EXPECT_EQ(Text(original), L" Ab c ");
    }
    // Each copy is gone by now, so any other count would mean that a change kept or dropped a
    // reference too many.
    EXPECT_EQ(BlockOf(original).refCount, 1);
}

TEST(WideString, APositionThatAChangeTakesFollowsTheTextIntoItsNewBlock) {
    const std::pair<std::function<void(SWCharString&, SWCharString::iterator&)>, const wchar_t*> cases[] = {
        {[](auto& s, auto& at) { s.insert(at, SWCharString(L"--")); }, L"a--bc"},
        {[](auto& s, auto& at) { s.insert(at, L'-'); }, L"a-bc"},
        {[](auto& s, auto& at) { s.erase(at, 1); }, L"ac"},
        {[](auto& s, auto& at) { s.setAt(at, L'_'); }, L"a_c"},
    };
    const SWCharString original = L"abc";
    for (const auto& [change, expected] : cases) {
        SWCharString copy = original;
        // The position points into the block shared with original. The change moves copy to a new
        // block, so it must also update this iterator, which would otherwise still point into the
        // old text.
        SWCharString::iterator at = copy.iteratorAt(1);
        change(copy, at);
        ASSERT_NE(copy.getString(), original.getString());
        EXPECT_EQ(Text(copy), expected);
        EXPECT_EQ(copy.charIndexOf(at), 1u) << Text(copy);
    }
}

// Capacities count characters, not bytes. A fresh "12345" has room for 32 more, 5 + 32 and the
// terminator making 38; the 33rd forces a larger block of 44. Leaving a shared block allocates
// anew even for one character, and again with room to spare.
TEST(WideString, GrowsByItsRules) {
    const struct {
        bool shared;
        unsigned appended;
        unsigned capacity;
    } cases[] = {{false, 32, 38}, {false, 33, 44}, {true, 1, 39}, {true, 40, 83}};
    for (const auto& [shared, appended, capacity] : cases) {
        SWCharString text = L"12345";
        // Does nothing but hold a second reference, so that the append meets a shared block.
        const SWCharString other = shared ? text : SWCharString();
        text += std::wstring(appended, L'x');
        EXPECT_EQ(BlockOf(text).capacity, capacity) << appended;
    }
}

TEST(WideString, TakesItsOwnTextAsSource) {
    // The 200 characters are more than the spare room of a block, so growing has to move the text
    // while the source still points into the old block.
    const std::wstring start = L"<" + std::wstring(200, L'x') + L">";
    const std::pair<std::function<void(SWCharString&)>, std::wstring> cases[] = {
        {[](auto& s) { s += s; }, start + start},
        {[](auto& s) { s += s.getString() + 1; }, start + start.substr(1)},
        {[](auto& s) { s.insert(1, s); }, L"<" + start + start.substr(1)},
        {[](auto& s) { s = s.getString() + 1; }, start.substr(1)},
        {[](auto& s) { s.fromOCA(s.getString() + 200, 4); }, L"x>"},
    };
    for (const auto& [change, expected] : cases) {
        SWCharString text(start);
        change(text);
        EXPECT_EQ(Text(text), expected);
    }
}

TEST(WideString, ImpossibleSizesChangeNothing) {
    RecordingSink sink;
    SWCharString text = L"kept";
    // Each character takes two bytes, so these counts come close to 2^32 bytes or pass it, where a
    // 32-bit product would wrap to a small block.
    for (const unsigned size : {0x7FFFFFF0u, 0xFFFFFFE0u, 0xFFFFFFFFu}) {
        EXPECT_THROW(text.getBuffer(size), std::bad_alloc);
        EXPECT_THROW(text.reserve(size), std::bad_alloc);
    }
    EXPECT_THROW(text.extend(0x80000000), std::bad_alloc);
    // With the 4 characters present and a terminator this comes to exactly 2^32, which is 0 in 32
    // bits. Here extend reports and returns null, where the size before it throws.
    EXPECT_EQ(text.extend(0xFFFFFFFB), nullptr);
    EXPECT_TRUE(sink.Reported(L"(0 : no message)"));
    EXPECT_EQ(Text(text), L"kept");
}

TEST(WideString, ForeignPositionsAreReported) {
    RecordingSink sink;
    SWCharString text = L"short";
    const SWCharString other = L"another text";
    SWCharString::iterator foreign = other.begin();
    // A position from another string is answered with the length, 5, as if it were the end.
    // Erasing two characters from there would run past the text, so the erase is reported as well
    // and removes nothing.
    EXPECT_EQ(text.charIndexOf(foreign), 5u);
    EXPECT_TRUE(sink.Reported(L"iter2 == iter"));
    text.erase(foreign, 2);
    EXPECT_TRUE(sink.Reported(L"byteN + nBytesToDelete <= nBytesInString"));
    EXPECT_EQ(Text(text), L"short");
}

TEST(WideString, FindsAndCuts) {
    const SWCharString text = L"Hello WORLD";
    EXPECT_EQ(text.find(L'l') - text.begin(), 2);
    EXPECT_EQ(text.reverseFind(L'l') - text.begin(), 3);
    EXPECT_EQ(text.findNoCase(L"World") - text.begin(), 6);
    EXPECT_EQ(text.find(L""), text.begin());
    for (const auto missing :
         {text.find(L'z'), text.reverseFind(L'z'), text.find(L"World"), text.findNoCase(L"Moon")})
        EXPECT_EQ(missing, text.end());

    EXPECT_EQ(Text(text.left(2) + text.mid(4, 3) + text.right(2) + text.mid(10) + text.mid(99)), L"Heo WLDD");
    // Asking for more than there is returns the whole text, and this shares the block instead of
    // copying it.
    EXPECT_EQ(text.right(99).getString(), text.getString());
}

TEST(WideString, AppendPadsAfterAZeroUnit) {
    SWCharString text = L"a";
    // The length asked for is kept, but nothing after the zero unit is copied: the c becomes
    // another zero.
    text.append(L"b\0c", 3);
    EXPECT_EQ(Text(text), std::wstring(L"ab\0\0", 4));
}

template <class Key>
std::wstring InKeyOrder() {
    SISet<Key> set;
    // The order of adding matters for the key class that ignores case: "A" comes before "a", so
    // the set keeps "A" and drops the later one as equal.
    for (const wchar_t* key : {L"b", L"A", L"C", L"a"})
        set.Add(key);
    std::wstring order;
    for (const Key& key : set)
        order += key.view();
    return order;
}

TEST(WideString, EachKeyClassHasItsOwnOrder) {
    EXPECT_EQ(InKeyOrder<SWCharString>(), L"aAbC");
    EXPECT_EQ(InKeyOrder<SWCharStringCI>(), L"AbC");
    // Ordered by code unit, capitals come before small letters.
    EXPECT_EQ(InKeyOrder<SStringBinary>(), L"ACab");
}

TEST(WideString, CopiesMayChangeOnOtherThreads) {
    const SWCharString shared = L"shared";
    const auto work = [&] {
        for (int i = 0; i < 20000; ++i)
            SWCharString(shared) += L'!';
    };
    { std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work)}; }
    EXPECT_EQ(Text(shared), L"shared");
    // The threads were joined at the end of their block. A single lost update of the count would
    // leave it at something other than 1.
    EXPECT_EQ(BlockOf(shared).refCount, 1);
}

TEST(Conversions, CallersBufferMustHoldTheTerminator) {
    const SWCharString wide = L"a\u00E9";
    const SMbcsString native(wide.getString());
    char bytes[3];
    wchar_t units[3];
    // Sizes are given in bytes and must include the terminator: two characters need 3 bytes as
    // multibyte text but 6 as wide text, so 5 is one too few. The result counts characters with
    // the terminator, hence 3 in both forms.
    EXPECT_EQ(wide.toMBCS(bytes, 2), -1);
    EXPECT_EQ(wide.toASCII(bytes, 2), -1);
    EXPECT_EQ(native.toMBCS(bytes, 2), -1);
    EXPECT_EQ(wide.toWChar(units, 5), -1);
    EXPECT_EQ(native.toWChar(units, 5), -1);
    EXPECT_EQ(wide.toMBCS(nullptr, 9), -1);

    EXPECT_EQ(wide.toMBCS(bytes, 3), 3);
    EXPECT_STREQ(bytes, "a\xE9");
    EXPECT_EQ(wide.toASCII(bytes, 3), 3);
    EXPECT_STREQ(bytes, "a?");
    EXPECT_EQ(native.toWChar(units, native.getNBytesForWChar()), 3);
    EXPECT_STREQ(units, L"a\u00E9");
}

TEST(Conversions, WhatTheCodePageLacksBecomesAQuestionMark) {
    EXPECT_EQ(Text(SMbcsString(L"a\u65E5b")), "a?b");
    // Three characters and the terminator; the replacement takes one byte.
    EXPECT_EQ(SWCharString(L"a\u65E5b").getNBytesForMBCS(), 4u);
}

TEST(AsciiString, RefusesOtherTextsAndKeepsItsOwn) {
    RecordingSink sink;
    SAsciiString text(L"en_US");
    EXPECT_FALSE(text.assign(L"\u00E9"));
    EXPECT_TRUE(sink.Reported(L"Not a valid ASCII string in OCA"));
    EXPECT_FALSE(text.fromMBCS("\xE9"));
    EXPECT_TRUE(sink.Reported(L"Not a valid ASCII string in MBCS"));
    EXPECT_FALSE(text.fromWChar(nullptr));
    // The upper-case result also proves that the three refusals before it left "en_US" in place.
    text.makeUpper();
    EXPECT_EQ(Text(text), "EN_US");
}

TEST(CharClasses, FollowTheTable) {
    const std::pair<wchar_t, unsigned> cases[] = {{L'a', kClassAlpha | kClassLower},
                                                  {L'\n', kClassSpace},
                                                  {0x85, 0},
                                                  {0xA0, kClassSpace},
                                                  {0xA7, 0},
                                                  {0xAA, kClassAlpha | kClassLower},
                                                  {0xAD, kClassPunct},
                                                  {0x01C5, kClassAlpha | kClassLower | kClassUpper},
                                                  {0x03F4, kClassAlpha | kClassUpper},
                                                  {0x0661, kClassDigit},
                                                  {0x200B, kClassSpace},
                                                  {0x2028, 0},
                                                  {0x4E00, kClassAlpha},
                                                  {0x4E01, 0},
                                                  {0xFFDC, kClassAlpha},
                                                  {0xFFFF, 0}};
    for (const auto& [unit, classes] : cases) {
        // Puts the separate answers back into one mask, so a row fails for a class too many as
        // well as for one missing.
        EXPECT_EQ(IsWideAlpha(unit) * kClassAlpha | IsWideLower(unit) * kClassLower |
                      IsWideUpper(unit) * kClassUpper | IsWideSpace(unit) * kClassSpace |
                      IsWidePunct(unit) * kClassPunct | IsWideDigit(unit) * kClassDigit,
                  classes)
            << int{unit};
    }

    int classified = 0;
    // The counter is an int because a 16-bit wchar_t would wrap to 0 after 0xFFFF and never end
    // the loop. The total covers the units that the rows above leave out.
    for (int unit = 0; unit <= 0xFFFF; ++unit)
        classified += HasWideClass(unit, ~0u);
    EXPECT_EQ(classified, 7222);
}

// In code page 932, U+8868 is 95 5C: its second byte is that of a backslash.
TEST(JapaneseString, StepsByCharacters) {
    SMbcsString text(L"\u8868\u65E5a");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the a is one.
    ASSERT_EQ(Text(text),
              "\x95\x5C\x93\xFA"
              "a");
    EXPECT_EQ(text.getNChars(), 3u);
    // The byte 5C is present, but only as the second half of a character, so a search by bytes
    // would wrongly find it.
    EXPECT_EQ(text.find('\\'), text.end());
    EXPECT_EQ(text.find("\\"), text.end());
    // The difference counts bytes, two for each of the characters before the a.
    EXPECT_EQ(text.findNoCase("A") - text.begin(), 4);
    EXPECT_EQ(Text(text.right(2)),
              "\x93\xFA"
              "a");

    // Positions count characters, though the sizes change: this replaces one byte by two, and the
    // next call two by one. Erasing U+65E5 and trimming the wide space then leaves x and U+FF41,
    // which makeUpper turns into X and U+FF21.
    text.setAt(2, MbcsCharTraits(L'\uFF41'));
    text.setAt(0, 'x');
    text.erase(1);
    text += MbcsCharTraits(L'\u3000');
    text.trimRight();
    text.makeUpper();
    EXPECT_EQ(Text(ToWideOrQuestionMark(text.getString())), L"X\uFF21");
}

TEST(JapaneseString, LoneLeadByteIsNoCharacter) {
    RecordingSink sink;
    SMbcsString text = "a\x95";
    // The last byte announces a second one that never comes. Stepping must stop at the end instead
    // of jumping over the terminator.
    EXPECT_EQ(text.iteratorAt(9), text.end());
    EXPECT_EQ(Text(ToWideOrQuestionMark(text.getString())), L"a?");

    // Neither call may put half a character into the text, so the lone byte is reported and the
    // text stays the same.
    text += '\x95';
    text.setAt(0, '\x95');
    EXPECT_TRUE(sink.Reported(L"c is not a valid character in this locale"));
    text.makeUpper();
    EXPECT_TRUE(sink.Reported(L"MakeUpperCaseChar: Fail to convert to wchar_t"));
    // Only the a could be converted; the lone byte is kept as it was.
    EXPECT_EQ(Text(text), "A\x95");
}

}  // namespace
