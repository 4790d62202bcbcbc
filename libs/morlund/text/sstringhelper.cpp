#include "morlund/text/sstringhelper.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <string_view>

#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

using View = std::wstring_view;

// Takes up to `count` units off the front of the text.
View Take(View& text, std::size_t count) {
    const View taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

struct PathParts {
    View drive, dir, fname, ext;
};

// Splits as the run-time does, but without its limits on length.
PathParts PartsOf(View path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == L':')
        parts.drive = Take(path, 2);
    if (const std::size_t separator = path.find_last_of(L"\\/"); separator != View::npos)
        parts.dir = Take(path, separator + 1);
    parts.fname = Take(path, path.rfind(L'.'));
    parts.ext = path;
    return parts;
}

void AssignIfPresent(SWCharString& target, View part) {
    if (!part.empty())
        target = SWCharString(part);
}

void WriteIfItFits(wchar_t* buffer, std::size_t size, View part) {
    if (buffer && size > 0)
        buffer[part.size() < size ? part.copy(buffer, size) : 0] = L'\0';
}

SWCharString WithoutTrailingSeparator(SWCharString path, wchar_t sep) {
    SStringHelper::RemoveTrailingSeparator(path, sep);
    return path;
}

SWCharString Normalized(SWCharString path) {
    SStringHelper::ConvertSeparators(path, L'\\');
    path.trim();
    return path;
}

SIArray<SWCharString> PiecesOf(View path) {
    SIArray<SWCharString> pieces;
    SStringHelper::Tokenize(SWCharString(path), pieces, L"\\");
    return pieces;
}

// Hands `skip` the text after each occurrence of `marker`, to take from it what is to go with the marker,
// and puts `replacement` in the place of both.
void ReplaceEach(SWCharString& s, View marker, View replacement, auto skip) {
    if (marker.empty())
        return;
    SWCharString result;
    View rest = s.view();
    for (std::size_t found; (found = rest.find(marker)) != View::npos;) {
        result += Take(rest, found);
        result += replacement;
        rest.remove_prefix(marker.size());
        skip(rest);
    }
    s = result += rest;
}

void AddEachUnit(SIArray<SWCharString>& strings, View units) {
    for (const wchar_t unit : units)
        strings.Add(SWCharString(unit));
}

constexpr View kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.";
constexpr int kLetterBits = 6;
constexpr int kNoLetter = -1;

constexpr auto kLetterValues = [] {
    std::array<signed char, 130> values;
    values.fill(kNoLetter);
    for (std::size_t value = 0; value < kAlphabet.size(); ++value)
        values[kAlphabet[value]] = value;
    return values;
}();

int LetterValue(wchar_t unit) {
    if (unit < kLetterValues.size())
        return kLetterValues[unit];
    MORLUND_REPORT("0");
    return kNoLetter;
}

unsigned DecodedSize(const SWCharString& text) {
    return std::uint64_t{text.getNChars()} * kLetterBits / CHAR_BIT;
}

// Regroups bits, the most significant first.
class BitQueue {
public:
    int size() const { return m_count; }

    void Push(unsigned bits, int count) {
        m_bits = m_bits << count | bits;
        m_count += count;
    }

    unsigned Pop(int count) {
        m_count -= count;
        return m_bits >> m_count & ((1u << count) - 1);
    }

private:
    unsigned m_bits = 0;
    int m_count = 0;
};

}  // namespace

// Paths

bool IsAbsolutePath(const SWCharString& path) {
    return path.view().starts_with(L'\\') || !PartsOf(path.view()).drive.empty();
}

SWCharString SStringHelper::MakePath(const SWCharString& drive, const SWCharString& dir,
                                     const SWCharString& fname, const SWCharString& ext) {
    SWCharString path = drive.isEmpty() ? dir : SWCharString(drive.left(1) + L':' + dir);
    if (!dir.isEmpty() && !dir.view().ends_with(L'/'))
        AddTrailingChar(path, L'\\');
    path += fname;
    if (!ext.isEmpty() && !ext.view().starts_with(L'.'))
        path += L'.';
    return path << ext;
}

void SStringHelper::SplitPath(SWCharString path, SWCharString& dir, SWCharString& fname, SWCharString& ext) {
    const PathParts parts = PartsOf(path.view());
    AssignIfPresent(dir, parts.drive);
    dir += parts.dir;
    AssignIfPresent(fname, parts.fname);
    AssignIfPresent(ext, parts.ext);
}

void SStringHelper::SplitPathRaw(const SWCharString& path, wchar_t* drive, std::size_t driveSize,
                                 wchar_t* dir, std::size_t dirSize, wchar_t* fname, std::size_t fnameSize,
                                 wchar_t* ext, std::size_t extSize) {
    const PathParts parts = PartsOf(path.view());
    WriteIfItFits(drive, driveSize, parts.drive);
    WriteIfItFits(dir, dirSize, parts.dir);
    WriteIfItFits(fname, fnameSize, parts.fname);
    WriteIfItFits(ext, extSize, parts.ext);
}

void SStringHelper::AddTrailingChar(SWCharString& s, wchar_t c) {
    if (!s.isEmpty() && !s.view().ends_with(c))
        s += c;
}

void SStringHelper::RemoveLeadingChar(SWCharString& s, wchar_t c) {
    if (s.getNChars() > 1 && s.view().starts_with(c))
        s = s.mid(1);
}

void SStringHelper::RemoveTrailingSeparator(SWCharString& s, wchar_t sep) {
    const View path = s.view();
    const bool trailing =
        sep == L'\\' ? path.ends_with(sep) && !path.ends_with(L":\\") : path.ends_with(L'/');
    if (trailing && path.size() > 1)
        s = s.left(path.size() - 1);
}

void SStringHelper::ConvertSeparators(SWCharString& s, wchar_t sep) {
    ReplaceAll(s, sep == L'/' ? L"\\" : L"/", SWCharString(sep));
}

SWCharString SStringHelper::StripLastComponent(const SWCharString& path, wchar_t sep) {
    const SWCharString bare = WithoutTrailingSeparator(path, sep);
    const auto last = bare.reverseFind(sep);
    return last.atEnd() ? SWCharString() : SWCharString(bare.left(last));
}

SWCharString SStringHelper::GetLastComponent(const SWCharString& path, wchar_t sep) {
    const SWCharString bare = WithoutTrailingSeparator(path, sep);
    auto last = bare.reverseFind(sep);
    return last.atEnd() ? path : SWCharString(bare.right(++last));
}

bool SStringHelper::MakeAbsolutePath(const SWCharString& startingDir, const SWCharString& relativePath,
                                     SWCharString& result) {
    MORLUND_CHECK(!IsAbsolutePath(relativePath));
    MORLUND_CHECK(IsAbsolutePath(startingDir));

    const SWCharString start = Normalized(startingDir);
    const PathParts parts = PartsOf(start.view());
    if (parts.drive.empty())
        return false;

    SIArray<SWCharString> pieces = PiecesOf(parts.dir);
    for (const SWCharString& step : PiecesOf(Normalized(relativePath).view())) {
        if (step.view() == L"..") {
            if (!pieces.IsEmpty())
                pieces.RemoveAt(pieces.GetUpperBound());
        } else if (step.view() != L".") {
            pieces.Add(step);
        }
    }
    if (pieces.IsEmpty())
        return false;

    result = SWCharString(parts.drive);
    for (const SWCharString& pathPiece : pieces) {
        MORLUND_CHECK(!pathPiece.isEmpty());
        result << L"\\" << pathPiece;
    }
    return true;
}

// Text

void SStringHelper::ReplaceAll(SWCharString& s, const SWCharString& from, const SWCharString& to) {
    ReplaceEach(s, from.view(), to.view(), [](View&) {});
}

bool SStringHelper::ReplaceSuffix(SWCharString& s, const SWCharString& suffix,
                                  const SWCharString& replacement) {
    const unsigned length = suffix.getNChars();
    if (length == 0 || length > s.getNChars() || s.right(length) != suffix)
        return false;
    s = s.left(s.getNChars() - length) + replacement;
    return true;
}

bool SStringHelper::ReplacePrefix(SWCharString& s, const SWCharString& prefix,
                                  const SWCharString& replacement) {
    const unsigned length = prefix.getNChars();
    if (length == 0 || length > s.getNChars() || s.left(length) != prefix)
        return false;
    s = replacement + s.mid(length);
    return true;
}

void SStringHelper::StripToEndOfLine(SWCharString& s, const SWCharString& marker) {
    ReplaceEach(s, marker.view(), {}, [](View& rest) {
        const std::size_t lineEnd = rest.find(L"\r\n");
        Take(rest, lineEnd != View::npos ? lineEnd : rest.find(L'\n'));
    });
}

void SStringHelper::TrimLeft(SWCharString& s, const SWCharString& set) {
    s = s.mid(s.view().find_first_not_of(set.view()));
}

void SStringHelper::TrimLeft(SWCharString& s, const SWCharString& set, SIArray<SWCharString>& removed) {
    const SWCharString whole = s;
    TrimLeft(s, set);
    AddEachUnit(removed, whole.view().substr(0, whole.getNChars() - s.getNChars()));
}

void SStringHelper::TrimRight(SWCharString& s, const SWCharString& set) {
    const std::size_t lastKept = s.view().find_last_not_of(set.view());
    s = s.left(lastKept == View::npos ? 0 : lastKept + 1);
}

void SStringHelper::Trim(SWCharString& s, const SWCharString& set) {
    TrimLeft(s, set);
    TrimRight(s, set);
}

void SStringHelper::Tokenize(SWCharString text, SIArray<SWCharString>& tokens, const SWCharString& delimiters,
                             bool quotes, bool keepDelimiters) {
    constexpr wchar_t kQuote = L'"';
    SWCharString tokenEnds = delimiters;
    if (quotes)
        tokenEnds += kQuote;

    tokens.RemoveAll();
    for (View rest = text.view(); !rest.empty();) {
        if (const View gap = Take(rest, rest.find_first_not_of(delimiters.view())); !gap.empty()) {
            if (keepDelimiters)
                AddEachUnit(tokens, gap);
        } else if (quotes && rest.starts_with(kQuote)) {
            Take(rest, 1);
            tokens.Add(SWCharString(Take(rest, rest.find(kQuote))));
            Take(rest, 1);
        } else {
            tokens.Add(SWCharString(Take(rest, rest.find_first_of(tokenEnds.view()))));
        }
    }
}

// Binary data

SWCharString SStringHelper::EncodeBinary(const unsigned char* data, unsigned size) {
    SWCharStringBuilder text;
    BitQueue bits;
    for (const unsigned char byte : std::span(data, size)) {
        bits.Push(byte, CHAR_BIT);
        while (bits.size() >= kLetterBits)
            text.Append(kAlphabet[bits.Pop(kLetterBits)]);
    }
    if (bits.size() > 0) {
        bits.Push(0, kLetterBits - bits.size());
        text.Append(kAlphabet[bits.Pop(kLetterBits)]);
    }
    return text.GetString();
}

SWCharString SStringHelper::EncodeBinary(const SSimpleBuffer& data) {
    return EncodeBinary(data.getData(), data.getSize());
}

bool SStringHelper::DecodeBinary(const SWCharString& text, SSimpleBuffer& out) {
    unsigned size = DecodedSize(text);
    SSimpleBuffer decoded;
    unsigned char* const pOutput = decoded.getBuffer(size);
    if ((size > 0 && !MORLUND_CHECK(pOutput)) || !DecodeBinary(text, pOutput, size, size))
        return false;
    decoded.setSize(size);
    out = decoded;
    return true;
}

bool SStringHelper::DecodeBinary(const SWCharString& input, unsigned char* buffer, unsigned capacity,
                                 unsigned& needed) {
    needed = DecodedSize(input);
    if (needed > capacity)
        return false;

    BitQueue bits;
    for (const wchar_t letter : input.view()) {
        const int value = LetterValue(letter);
        if (value == kNoLetter)
            return false;
        bits.Push(value, kLetterBits);
        if (bits.size() >= CHAR_BIT)
            *buffer++ = bits.Pop(CHAR_BIT);
    }
    return MORLUND_CHECK((input.getNChars() & 0x3) != 0x1);
}

}  // namespace MorlundS301
