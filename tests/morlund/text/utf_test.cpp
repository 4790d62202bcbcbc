/*
 * Checks the conversions between UTF-8, UTF-16, UTF-32 and the Windows code pages from the bottom
 * up. The raw routines come first, driven by Convert, which turns their moving pointers into a
 * comparable Conversion. Above them stand UTFConverter with its holder, the string classes and the
 * code set functions. The layers differ in what a failure leaves behind: some keep the earlier
 * text, some clear it and some give a substitute, so the tests check the output after a failure as
 * well as the returned value.
 */
#include <string>
#include <utility>

#include "morlund/text/UTFConverter.h"
#include "morlund/text/mbcscodesetconverter.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;
using namespace std::literals;
using enum UtfMode;
using enum UtfResult;

namespace {

// What one call of a raw routine did. Comparing all three members at once also shows where the
// routine stopped, not just that it failed.
template <class Target>
struct Conversion {
    UtfResult result;
    // Source units consumed; on an error this is normally the index of the offending sequence.
    int read;
    std::basic_string<Target> written;

    bool operator==(const Conversion&) const = default;

    // Found by googletest through the argument's type. The text is cut to 20 units because the
    // test of all scalar values compares millions.
    friend void PrintTo(const Conversion& conversion, std::ostream* out) {
        *out << "result " << static_cast<int>(conversion.result) << " after " << conversion.read
             << " units: " << testing::PrintToString(conversion.written.substr(0, 20));
    }
};

using ToUtf8 = Conversion<char>;
using ToUtf16 = Conversion<wchar_t>;
using ToUtf32 = Conversion<char32_t>;

// `std::type_identity_t` keeps `text` out of the deduction, so Source and Target follow from the
// routine alone and literals or strings convert to the view.
template <class Source, class Target>
Conversion<Target> Convert(UtfResult (*routine)(const Source*&, const Source*, Target*&, Target*, UtfMode),
                           std::type_identity_t<std::basic_string_view<Source>> text, UtfMode mode,
                           std::size_t room = 16) {
    std::basic_string<Target> written(room, 0);
    const Source* source = text.data();
    Target* target = written.data();
    const UtfResult result = routine(source, source + text.size(), target, target + room, mode);
    // The routine has moved `target` behind the last unit written; the unused room is cut off.
    written.resize(target - written.data());
    return {result, source - text.data(), written};
}

TEST(UtfRanges, AgreeWithTheSystemOnEveryScalarValue) {
    std::u32string utf32;
    // Jumps from D7FF to E000, as surrogates are not scalar values and strict conversion would
    // stop at them.
    for (char32_t value = 0; value <= 0x10FFFF; value = value == 0xD7FF ? 0xE000 : value + 1)
        utf32 += value;

    // The system knows no UTF-32, but it tells whether both of our forms spell the same characters.
    const std::string utf8 = Convert(Utf32ToUtf8, utf32, Strict, 4 * utf32.size()).written;
    std::wstring utf16(2 * utf32.size(), 0);
    // With MB_ERR_INVALID_CHARS a malformed sequence makes the call return 0, so the size check
    // below also proves that our UTF-8 is well formed.
    utf16.resize(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8.size(), utf16.data(),
                                     utf16.size()));
    // One unit for each of the 0x10000 - 0x800 values below 0x10000 and two for each of the
    // 0x100000 above: 2,160,640 units.
    ASSERT_EQ(utf16.size(), 0x10000 - 0x800 + 2 * 0x100000u);

    // The room is exactly the expected size, so a routine that asks for more than it writes fails
    // with TargetExhausted.
    const auto expectWhole = [](auto routine, const auto& source, const auto& expected) {
        const auto actual = Convert(routine, source, Strict, expected.size());
        EXPECT_EQ(actual, (decltype(actual){Complete, std::ssize(source), expected}));
    };
    // `utf16` came from Windows, so this closes the circle: both of our UTF-32 conversions must
    // spell the same characters.
    expectWhole(Utf32ToUtf16, utf32, utf16);
    expectWhole(Utf16ToUtf32, utf16, utf32);
    expectWhole(Utf8ToUtf16, utf8, utf16);
    expectWhole(Utf16ToUtf8, utf16, utf8);
    expectWhole(Utf8ToUtf32, utf8, utf32);
}

TEST(UtfRanges, StopAtMalformedUtf8) {
    // Among these are overlong forms (C0 80 for U+0000, E0 9F BF for U+07FF) and a value past the
    // end (F4 90 80 80 for U+110000). The length is checked before the bytes: FC announces six
    // bytes and five are there, so the source counts as exhausted although "z" could never
    // continue it.
    const std::pair<std::string, UtfResult> cases[] = {
        {"\x80", SourceIllegal},
        {"\xBF", SourceIllegal},
        {"\xC0\x80", SourceIllegal},
        {"\xC1\xBF", SourceIllegal},
        {"\xC3z", SourceIllegal},
        {"\xE0\x9F\xBF", SourceIllegal},
        {"\xE2\x82\xC0", SourceIllegal},
        {"\xF0\x8F\xBF\xBF", SourceIllegal},
        {"\xF4\x90\x80\x80", SourceIllegal},
        {"\xF5\x80\x80\x80", SourceIllegal},
        {"\xF8\x88\x80\x80\x80", SourceIllegal},
        {"\xFF\x80\x80\x80\x80\x80", SourceIllegal},
        {"\xE2\x82", SourceExhausted},
        {"\xFCzzzz", SourceExhausted},
    };
    for (const auto& [bytes, result] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        // Lenient mode excuses none of this. The "a" is written, and the source pointer stays at
        // the start of the bad sequence.
        EXPECT_EQ(Convert(Utf8ToUtf16, "a" + bytes, Lenient), (ToUtf16{result, 1, L"a"}));
        EXPECT_FALSE(IsLegalUtf8(bytes.data(), bytes.size()));
        EXPECT_FALSE(IsLegalUtf8Sequence(bytes.data(), bytes.data() + bytes.size()));
    }

    // The three bytes spell U+D800, which both checks accept. IsLegalUtf8Sequence takes the length
    // from the first byte and ignores the "z", while IsLegalUtf8 must be given exactly 3.
    const char surrogate[] = "\xED\xA0\x80z";
    EXPECT_TRUE(IsLegalUtf8Sequence(surrogate, surrogate + 4));
    for (int length = 0; length <= 4; ++length)
        EXPECT_EQ(IsLegalUtf8(surrogate, length), length == 3);
}

TEST(UtfRanges, LoneSurrogatesPassOnlyWhenLenient) {
    EXPECT_EQ(Convert(Utf16ToUtf32, L"a\xD800z", Strict), (ToUtf32{SourceIllegal, 1, U"a"}));
    EXPECT_EQ(Convert(Utf16ToUtf32, L"a\xD800z", Lenient), (ToUtf32{Complete, 3, U"a\xD800z"}));
    EXPECT_EQ(Convert(Utf16ToUtf8, L"a\xDC00", Strict), (ToUtf8{SourceIllegal, 1, "a"}));
    EXPECT_EQ(Convert(Utf32ToUtf8, U"\xDFFF", Strict), (ToUtf8{SourceIllegal, 0, ""}));
    EXPECT_EQ(Convert(Utf32ToUtf16, U"\xD800z", Strict), (ToUtf16{SourceIllegal, 0, L""}));
    EXPECT_EQ(Convert(Utf8ToUtf16, "\xED\xA0\x80", Strict), (ToUtf16{SourceIllegal, 0, L""}));
    EXPECT_EQ(Convert(Utf8ToUtf16, "\xED\xA0\x80", Lenient), (ToUtf16{Complete, 3, L"\xD800"}));

    // The two exceptions: a high surrogate that ends the source, and UTF-8 to UTF-32.
    EXPECT_EQ(Convert(Utf16ToUtf8, L"\xD800", Strict), (ToUtf8{Complete, 1, "\xED\xA0\x80"}));
    EXPECT_EQ(Convert(Utf8ToUtf32, "\xED\xA0\x80", Strict), (ToUtf32{Complete, 3, U"\xD800"}));
}

TEST(UtfRanges, ValuesBeyondUnicode) {
    // Unlike a surrogate, such a value does not stop the strict routine: it is left out, the rest
    // is converted, and the result still says SourceIllegal.
    EXPECT_EQ(Convert(Utf32ToUtf16, U"a\x110000z", Strict), (ToUtf16{SourceIllegal, 3, L"az"}));
    EXPECT_EQ(Convert(Utf32ToUtf16, U"a\x110000z", Lenient), (ToUtf16{Complete, 3, L"a\uFFFDz"}));
    // Towards UTF-8 the limit is 0x200000, not 0x110000. Values below it take four bytes, others
    // become U+FFFD, and neither counts as an error.
    EXPECT_EQ(Convert(Utf32ToUtf8, U"\x110000\x200000", Strict),
              (ToUtf8{Complete, 2, "\xF4\x90\x80\x80\xEF\xBF\xBD"}));
}

TEST(UtfRanges, NeverWriteHalfACharacter) {
    // After "a" one unit is left, but the emoji needs two; below, three bytes are left and it
    // needs four. The source stays in front of the character, so the call can be repeated with
    // fresh room.
    EXPECT_EQ(Convert(Utf8ToUtf16, "a\U0001F600", Strict, 2), (ToUtf16{TargetExhausted, 1, L"a"}));
    EXPECT_EQ(Convert(Utf16ToUtf8, L"a\U0001F600", Strict, 4), (ToUtf8{TargetExhausted, 1, "a"}));
}

// One character for each UTF-8 length from 1 to 4 bytes: 10 bytes, 5 UTF-16 units or 4 UTF-32
// units, each without the terminator. The narrow literal must be compiled as UTF-8.
constexpr char kSample8[] = "aé€\U0001F600";
constexpr wchar_t kSample16[] = L"aé€\U0001F600";
constexpr char32_t kSample32[] = U"aé€\U0001F600";

TEST(UtfConverter, ReadsWholeTextsOrNothing) {
    SWCharString text;
    EXPECT_TRUE(UTFConverter::FromUtf8(kSample8, text));
    // The source ends inside a character. Though "good" could be converted, the text keeps the
    // former result.
    EXPECT_FALSE(UTFConverter::FromUtf8("good\xE2\x82", text));
    EXPECT_EQ(Text(text), kSample16);
    EXPECT_TRUE(UTFConverter::FromUtf8(nullptr, text));
    EXPECT_EQ(Text(text), L"");

    EXPECT_TRUE(UTFConverter::FromUcs4(U"\U0001F600\U0001F601", text));
    EXPECT_EQ(Text(text), L"\U0001F600\U0001F601");
    EXPECT_TRUE(UTFConverter::FromUcs4(nullptr, text));
    EXPECT_EQ(Text(text), L"");
}

TEST(UtfConverter, Utf8ResultsCountTheirTerminator) {
    // Used for all rows, so that each assignment must replace an earlier and possibly longer
    // result.
    Utf8Text both(L"earlier");
    const std::pair<const wchar_t*, std::string> cases[] = {{kSample16, kSample8}, {L"€€", "€€"}, {L"", ""}};
    for (const auto& [text, utf8] : cases) {
        SSimpleBuffer buffer;
        EXPECT_TRUE(UTFConverter::ToUtf8Buffer(text, buffer));
        EXPECT_EQ(Bytes(buffer), utf8 + '\0');

        char* chars = nullptr;
        const unsigned size = UTFConverter::ToUtf8Chars(text, &chars);
        // The caller owns the memory; MallocPtr takes it over before the comparison can fail.
        EXPECT_EQ(std::string(MallocPtr<char>(chars).get(), size), utf8 + '\0');

        both = text;
        EXPECT_EQ(std::string(both.GetBytes(), both.GetSize()), utf8 + '\0');
    }
    // Both sizes exceed the 11 bytes that the text really takes, because the surrogate pair counts
    // as 7 here and as 6 below. They serve to reserve room, not as lengths.
    EXPECT_EQ(UTFConverter::Utf8Size(kSample16), 1 + 2 + 3 + 7 + 1u);
    EXPECT_EQ(UTFConverter::Utf8SizeByUnit(kSample16), 1 + 2 + 3 + 6 + 1u);
}

TEST(UtfConverter, Ucs4StaysWithinTheCallersBuffer) {
    std::u32string buffer(6, U'#');
    // 5 UTF-16 units and a terminator, one more than the 4 characters and terminator that are
    // written in the end.
    EXPECT_EQ(UTFConverter::ToUcs4Buffer(kSample16, nullptr, 0), 6u);
    // When the room runs out, it is filled with characters and gets no terminator; the "#" behind
    // it must survive.
    EXPECT_EQ(UTFConverter::ToUcs4Buffer(kSample16, buffer.data(), 2), 2u);
    EXPECT_EQ(buffer, U"aé####");
    EXPECT_EQ(UTFConverter::ToUcs4Buffer(kSample16, buffer.data(), 5), 6u);
    EXPECT_EQ(buffer, kSample32 + U"\0#"s);
    // The result 0 is no failure here: the terminator is written all the same.
    EXPECT_EQ(UTFConverter::ToUcs4Buffer(L"", buffer.data(), 1), 0u);
    EXPECT_EQ(buffer[0], U'\0');
}

TEST(ConversionHolder, HoldsATerminatedResult) {
    ConversionHolder holders[4];
    ASSERT_TRUE(UTFConverter::ToUtf8Holder(L"€€", holders[0]));
    ASSERT_TRUE(UTFConverter::Ucs4ToUtf8(U"\U0001F600", holders[1]));
    ASSERT_TRUE(UTFConverter::ToUcs4(L"abcd", holders[2]));
    ASSERT_TRUE(UTFConverter::Utf8ToUcs4(kSample8, holders[3]));
    EXPECT_STREQ(holders[0].GetUtf8(), "€€");
    EXPECT_STREQ(holders[1].GetUtf8(), "\U0001F600");
    // The comparison reads up to the terminator, so a missing one would show as extra characters.
    EXPECT_EQ(holders[2].GetUcs4(), U"abcd"s);
    EXPECT_EQ(holders[3].GetUcs4(), std::u32string(kSample32));
}

TEST(ConversionHolder, TakesOnlyOneResult) {
    ConversionHolder holder;
    // A failed conversion, an empty text and a null pointer all leave the holder without a result,
    // so it can still take one further down.
    EXPECT_FALSE(UTFConverter::Utf8ToUcs4("a\xC0\x80", holder));
    EXPECT_TRUE(UTFConverter::ToUcs4(L"", holder));
    EXPECT_TRUE(UTFConverter::Ucs4ToUtf8(nullptr, holder));
    EXPECT_EQ(holder.GetUtf8(), nullptr);

    RecordingSink sink;
    ASSERT_TRUE(UTFConverter::ToUtf8Holder(L"a", holder));
    // The second result is refused and reported, and the first stays readable.
    EXPECT_FALSE(UTFConverter::ToUtf8Holder(L"a much longer text", holder));
    EXPECT_TRUE(sink.Reported(L"UTFConverter.h"));
    EXPECT_STREQ(holder.GetUtf8(), "a");
}

TEST(UtfConverter, ConversionThatFindsNoMemoryFailsAndChangesNothing) {
    const SWCharString text(kSample16);
    char earlier = 0;
    // Points at a local, not at null, so that any write to it on failure is noticed.
    char* chars = &earlier;
    unsigned size = 0;
    ConversionHolder holder;
    bool held = false;
    WhereverMemoryRunsOut(
        [&] {
            size = UTFConverter::ToUtf8Chars(text, &chars);
            held = UTFConverter::ToUcs4(text, holder);
        },
        [&] {
            // Either call may have failed without the other, so each is judged by its own result.
            // The exchange frees the text and sets the pointer back for another run.
            if (size == 0)
                EXPECT_EQ(chars, &earlier);
            else
                EXPECT_EQ(std::string(MallocPtr<char>(std::exchange(chars, &earlier)).get(), size),
                          kSample8 + "\0"s);
            if (held)
                EXPECT_EQ(std::u32string(holder.GetUcs4()), kSample32);
            else
                EXPECT_EQ(holder.GetUcs4(), nullptr);
            // A holder that is still full would refuse the next conversion.
            holder.Release();
        });
    // Without these, a conversion that fails every time would pass.
    EXPECT_GT(size, 0u);
    EXPECT_TRUE(held);
}

TEST(Utf8Strings, WideStringIsEmptyAfterMalformedBytes) {
    SWCharString text;
    EXPECT_TRUE(text.fromUTF8(kSample8, 3));
    EXPECT_EQ(Text(text), L"aé");
    // Four bytes cut the euro sign after its first. Unlike UTFConverter::FromUtf8, this clears the
    // earlier text.
    EXPECT_FALSE(text.fromUTF8(kSample8, 4));
    EXPECT_EQ(Text(text), L"");
}

TEST(Utf8Strings, CallersBufferMustHoldTheTerminator) {
    char buffer[sizeof kSample8];
    // 10 bytes hold the text but not its terminator. The count returned on success leaves the
    // terminator out.
    EXPECT_EQ(SWCharString(kSample16).toUTF8(buffer, sizeof buffer - 1), -1);
    EXPECT_EQ(SWCharString().toUTF8(buffer, 0), -1);
    EXPECT_EQ(SWCharString(kSample16).toUTF8(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, kSample8);
}

TEST(Utf8Strings, AsciiStringTakesOnlyAscii) {
    SAsciiString text;
    EXPECT_TRUE(text.fromUTF8("en_US"));
    EXPECT_FALSE(text.fromUTF8("é"));
    // The refused text leaves the earlier one in place, unlike in the wide string.
    EXPECT_EQ(Text(text), "en_US");
}

TEST(JapaneseUtf8, PassesThroughTheCodePage) {
    SMbcsString text;
    EXPECT_TRUE(text.fromUTF8("a日本"));
    EXPECT_EQ(Text(text), "a\x93\xFA\x96\x7B");

    char buffer[8];
    // 1 + 3 + 3 bytes and the terminator, which toUTF8 does not count in its 7.
    ASSERT_EQ(text.getNBytesForUTF8(), sizeof buffer);
    EXPECT_EQ(text.toUTF8(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "a日本");
    EXPECT_FALSE(text.fromUTF8("\xFF"));
}

TEST(JapaneseCodeSets, EachEncodingHasItsBytes) {
    using namespace MBCSCodesetConverter;
    // The native row expects the bytes of code page 932, so this test needs a process whose native
    // code set is the Japanese one.
    const std::tuple<int, const wchar_t*, std::string> cases[] = {
        {kNative, L"a日", "a\x93\xFA"},
        {kUtf8, L"a日", "a\xE6\x97\xA5"},
        {kCodePage1252, L"é€", "\xE9\x80"},
        {kCodePage932, L"a日", "a\x93\xFA"},
    };
    for (const auto& [encoding, text, bytes] : cases) {
        SCOPED_TRACE(encoding);
        EXPECT_EQ(Text(ToWide(bytes.c_str(), encoding)), text);
        EXPECT_EQ(Bytes(FromWide(text, encoding)), bytes + '\0');
        EXPECT_EQ(Text(ToWide(nullptr, encoding)), L"");
        // An empty text still yields its terminator, so the bytes can be used as a C string.
        EXPECT_EQ(Bytes(FromWide(L"", encoding)), "\0"s);
    }
}

TEST(CodeSets, FailuresStillGiveAResult) {
    using namespace MBCSCodesetConverter;
    constexpr unsigned kNoSuchCodePage = 12345;
    RecordingSink sink;

    EXPECT_EQ(Text(Utf8ToWide("a\xFF")), L"?");
    EXPECT_TRUE(sink.Reported(L"failed UTF8 -> UCS2 conversion"));
    // A character that the code page lacks is replaced singly, whereas a conversion that fails
    // outright turns the whole text into one "?".
    EXPECT_EQ(Bytes(FromWide(L"a日", kCodePage1252)), "a?\0"s);
    EXPECT_EQ(Text(CodePageToWide(kNoSuchCodePage, "a")), L"?");
    EXPECT_EQ(Bytes(WideToCodePage(kNoSuchCodePage, L"a")), "?" + std::string(9, '\0'));

    // 4 is no known encoding. The bytes below come back empty, without even a terminator.
    EXPECT_EQ(Text(ToWide("a", 4)), L"");
    EXPECT_EQ(Bytes(FromWide(L"a", 4)), "");
    // The five calls since the last check leave two reports in all.
    EXPECT_EQ(sink.Take().size(), 2u);
}

}  // namespace
