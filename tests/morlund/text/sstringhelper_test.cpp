/*
 * Checks the string helpers against literal texts and, for splitting paths, against the C run time
 * too. Helpers that change a string in place run through After, so one table row holds input,
 * arguments and result, while TextsOf makes arrays comparable. For MakeAbsolutePath and
 * DecodeBinary the output is filled beforehand, which shows that a refusal leaves it as it was.
 */
#include "morlund/text/sstringhelper.h"

#include <tuple>

#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;
using namespace SStringHelper;

namespace {

Texts TextsOf(const SIArray<SWCharString>& strings) {
    Texts texts;
    for (const SWCharString& string : strings)
        texts.push_back(Text(string));
    return texts;
}

// The text as `change` leaves it.
std::wstring After(auto change, SWCharString text, auto... arguments) {
    // `text` came by value, so the caller's string stays as it was; what `change` returns is
    // dropped.
    change(text, arguments...);
    return Text(text);
}

TEST(Paths, AreSplitAndJoinedAsByTheRunTime) {
    for (const wchar_t* path : {L"C:\\dir\\name.txt", L"C:name", L"a.b/c", L"\\\\host\\share\\.rc",
                                L"x.tar.gz", L"dir\\", L"..", L"C:", L""}) {
        // The longest path here has 16 units, so 20 hold any part with its terminator.
        wchar_t ours[4][20], theirs[4][_MAX_PATH];
        SplitPathRaw(path, ours[0], 20, ours[1], 20, ours[2], 20, ours[3], 20);
        _wsplitpath(path, theirs[0], theirs[1], theirs[2], theirs[3]);
        EXPECT_EQ(Texts(ours, ours + 4), Texts(theirs, theirs + 4));
        // The parts keep their own colon, backslashes and dot, so joining must not add a second
        // one.
        EXPECT_EQ(Text(MakePath(ours[0], ours[1], ours[2], ours[3])), path);
    }
    // Bare parts get the missing marks, but no backslash follows the drive: the path stays
    // relative to the drive's current directory.
    EXPECT_EQ(Text(MakePath(L"C", L"dir", L"name", L"txt")), L"C:dir\\name.txt");
}

TEST(Paths, MayHaveAnyLength) {
    // 600 units exceed _MAX_PATH, which is 260, so a fixed buffer of that size inside the helpers
    // would fail here.
    const std::wstring name(600, L'x');
    const SWCharString path = MakePath(L"C:", name.c_str(), name.c_str(), name.c_str());
    SWCharString dir, fname, ext;
    SplitPath(path, dir, fname, ext);
    EXPECT_EQ(TextsOf({dir, fname, ext}), (Texts{L"C:" + name + L"\\", name, L"." + name}));

    // "C:" and its terminator just fit into 3 units. "name" needs 5, and with 4 the output becomes
    // empty instead of being cut short. Null outputs are skipped.
    wchar_t fits[3] = L"##", tooSmall[4] = L"###";
    SplitPathRaw(L"C:\\dir\\name.txt", fits, 3, nullptr, 0, tooSmall, 4, nullptr, 0);
    EXPECT_STREQ(fits, L"C:");
    EXPECT_STREQ(tooSmall, L"");
}

TEST(Paths, AbsentPartsLeaveTheirOutputsAlone) {
    // `dir` is appended to, not replaced, so a caller who wants the bare directory must pass an
    // empty string.
    SWCharString dir = L"old\\", fname = L"name", ext = L".ext";
    SplitPath(L"sub\\", dir, fname, ext);
    EXPECT_EQ(TextsOf({dir, fname, ext}), (Texts{L"old\\sub\\", L"name", L".ext"}));
}

TEST(Paths, AbsoluteOnesStartWithABackslashOrADrive) {
    // A drive is enough, even without a backslash after it; a leading forward slash does not
    // count.
    for (const wchar_t* path : {L"\\share", L"C:\\x", L"C:x"})
        EXPECT_TRUE(IsAbsolutePath(path)) << path;
    for (const wchar_t* path : {L"/x", L"x\\y", L""})
        EXPECT_FALSE(IsAbsolutePath(path)) << path;
}

TEST(Paths, SeparatorsComeAndGo) {
    // An empty text gets no separator, since that would turn it into the root. One leading
    // character goes per call, and a lone one stays. The roots "C:\" and "\" keep their backslash.
    const std::tuple<void (*)(SWCharString&, wchar_t), const wchar_t*, wchar_t, const wchar_t*> cases[] = {
        {AddTrailingChar, L"", L'\\', L""},
        {AddTrailingChar, L"a", L'\\', L"a\\"},
        {AddTrailingChar, L"a\\", L'\\', L"a\\"},
        {RemoveLeadingChar, L"//a", L'/', L"/a"},
        {RemoveLeadingChar, L"/", L'/', L"/"},
        {RemoveTrailingSeparator, L"C:\\a\\", L'\\', L"C:\\a"},
        {RemoveTrailingSeparator, L"C:\\", L'\\', L"C:\\"},
        {RemoveTrailingSeparator, L"\\", L'\\', L"\\"},
        {RemoveTrailingSeparator, L"a/", L'\\', L"a/"},
        {RemoveTrailingSeparator, L"C:/", L'|', L"C:"},
        {ConvertSeparators, L"a/b\\c/", L'\\', L"a\\b\\c\\"},
        {ConvertSeparators, L"a/b\\c", L'/', L"a/b/c"},
    };
    for (const auto& [change, text, separator, expected] : cases)
        EXPECT_EQ(After(change, text, separator), expected);
}

TEST(Paths, HaveALastComponent) {
    // The separator at the end is passed over, so "C:\a\b\" still yields "b". Without an earlier
    // separator the whole text is the last component, its own separator included.
    const wchar_t* const cases[][3] = {
        {L"C:\\a\\b\\", L"C:\\a", L"b"}, {L"C:\\", L"C:", L""}, {L"name\\", L"", L"name\\"}, {L"", L"", L""}};
    for (const auto& [path, before, last] : cases) {
        EXPECT_EQ(Text(StripLastComponent(path, L'\\')), before);
        EXPECT_EQ(Text(GetLastComponent(path, L'\\')), last);
    }
}

TEST(Paths, RelativeOnesAreResolved) {
    // Serves as the preset result and as the mark of a row that must fail.
    const std::wstring refused = L"untouched";
    // A start without a final backslash ends in a file name, which is dropped: "C:\a\b" counts as
    // "C:\a\", and "..\c\.\d" then leads to "C:\c\d".
    const std::tuple<const wchar_t*, const wchar_t*, std::wstring> cases[] = {
        {L"C:\\a\\b\\", L"..\\c\\.\\d", L"C:\\a\\c\\d"},
        {L"C:\\a\\b", L"..\\c\\.\\d", L"C:\\c\\d"},
        {L" C:/a/ ", L" ../../b//c/ ", L"C:\\b\\c"},
        {L"C:\\", L"..", refused},
        {L"\\a\\", L"b", refused},
    };
    for (const auto& [start, relative, expected] : cases) {
        SWCharString result = refused.c_str();
        EXPECT_EQ(MakeAbsolutePath(start, relative, result), expected != refused);
        EXPECT_EQ(Text(result), expected);
    }
}

TEST(TextHelpers, ReplaceWithoutLookingBack) {
    // The search goes on behind the inserted text. Otherwise replacing "a" by "aa" would never
    // end.
    EXPECT_EQ(After(ReplaceAll, L"aaa", L"aa", L"b"), L"ba");
    EXPECT_EQ(After(ReplaceAll, L"a-a", L"a", L"aa"), L"aa-aa");
    EXPECT_EQ(After(ReplaceAll, L"abc", L"", L"x"), L"abc");

    SWCharString text = L"one.txt";
    EXPECT_TRUE(ReplaceSuffix(text, L".txt", L".h"));
    EXPECT_TRUE(ReplacePrefix(text, L"one", L"three"));
    // By now the text is "three.h": "e." occurs in its middle only, and "three.hh" is one unit
    // longer than the text.
    for (const wchar_t* absent : {L"", L"e.", L"three.hh"}) {
        EXPECT_FALSE(ReplaceSuffix(text, absent, L"x"));
        EXPECT_FALSE(ReplacePrefix(text, absent, L"x"));
    }
    EXPECT_EQ(Text(text), L"three.h");
}

TEST(TextHelpers, StripUpToTheLineEnd) {
    EXPECT_EQ(After(StripToEndOfLine, L"a//x\r\nb//y\nc//z", L"//"), L"a\r\nb\nc");
    // The next "\r\n" ends the strip even if a lone "\n" comes first, so "#x\nb" goes as a whole.
    // A lone "\n" counts when no "\r\n" follows, as behind "//y" above.
    EXPECT_EQ(After(StripToEndOfLine, L"a#x\nb\r\nc", L"#"), L"a\r\nc");
    EXPECT_EQ(After(StripToEndOfLine, L"a\nb", L""), L"a\nb");
}

TEST(TextHelpers, TrimBySet) {
    EXPECT_EQ(After(Trim, L"-+a-b+-", L"+-"), L"a-b");
    EXPECT_EQ(After(Trim, L"-+", L"+-"), L"");
    EXPECT_EQ(After(TrimRight, L"-+", L"+-"), L"");

    SWCharString text = L"-+a-";
    SIArray<SWCharString> removed{L"earlier"};
    TrimLeft(text, L"+-", removed);
    EXPECT_EQ(Text(text), L"a-");
    // Each character removed becomes an entry of its own, appended in text order behind what the
    // array held.
    EXPECT_EQ(TextsOf(removed), (Texts{L"earlier", L"-", L"+"}));
}

TEST(TextHelpers, Tokenize) {
    const struct {
        const wchar_t* text;
        bool quotes, keepDelimiters;
        Texts expected;
    } cases[] = {
        {L" a \tb ", false, false, {L"a", L"b"}},
        {L"a \tb ", false, true, {L"a", L" ", L"\t", L"b", L" "}},
        {L"\"y z\"", false, false, {L"\"y", L"z\""}},
        {L"x \"y z\" \"\" w", true, false, {L"x", L"y z", L"", L"w"}},
        {L"a\"b\"c \"d e", true, false, {L"a", L"b", L"c", L"d e"}},
        {L"", true, true, {}},
    };
    // Shared by the rows and not cleared between them, so Tokenize must drop earlier tokens; the
    // last row, which expects none, would show leftovers.
    SIArray<SWCharString> tokens;
    for (const auto& [text, quotes, keepDelimiters, expected] : cases) {
        Tokenize(text, tokens, L" \t", quotes, keepDelimiters);
        EXPECT_EQ(TextsOf(tokens), expected);
    }
}

TEST(BinaryText, GoesBothWays) {
    // The alphabet has "_" for 62 and "." for 63, and there is no padding: FB F0 splits into the
    // six-bit values 62, 63 and 0, hence "_.A".
    std::pair<std::string, std::wstring> cases[] = {
        {"abc", L"YWJj"}, {"\xFF", L".w"}, {"\xFB\xF0", L"_.A"}, {"", L""}, {"", L""}};
    // Long enough to fill the builder more than once.
    for (int i = 0; i < 200; ++i) {
        cases[4].first += "abc";
        cases[4].second += L"YWJj";
    }
    SSimpleBuffer decoded;
    for (const auto& [bytes, text] : cases) {
        EXPECT_TRUE(DecodeBinary(text.c_str(), decoded));
        EXPECT_EQ(Bytes(decoded), bytes);
        EXPECT_EQ(Text(EncodeBinary(decoded)), text);
    }
}

TEST(BinaryText, RefusesWhatNoEncoderWrote) {
    RecordingSink sink;
    SSimpleBuffer out("old", 3);
    // A length of 4n + 1 leaves six bits over, less than a byte. The low byte of U+0141 is that of
    // "A", so narrowing the unit before the lookup would accept it.
    for (const wchar_t* text : {L"YWJjZ", L"Y", L"YW+j", L"YQ==", L"YW\u0141j"})
        EXPECT_FALSE(DecodeBinary(text, out)) << text;
    EXPECT_TRUE(sink.Reported(L"(input.getNChars() & 0x3) != 0x1"));
    EXPECT_EQ(Bytes(out), "old");

    unsigned char tooSmall[2];
    // Receives the size required even though the call fails, so a caller can allocate and try
    // again.
    unsigned needed = 0;
    EXPECT_FALSE(DecodeBinary(L"YWJj", tooSmall, sizeof tooSmall, needed));
    EXPECT_EQ(needed, 3u);
}

}  // namespace
