// Helpers on wide strings: Windows paths, replacing, trimming and splitting, and binary data as text.
#pragma once

#include <cstddef>

#include "morlund/base/containers.h"
#include "morlund/text/simplebuffer.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// Whether the path starts with a backslash or a drive.
bool IsAbsolutePath(const SWCharString& path);

// Collects a long text unit by unit, and adds to the string only now and then.
class SWCharStringBuilder {
public:
    void Append(wchar_t unit) {
        if (m_count == kCapacity)
            Flush();
        m_units[m_count++] = unit;
    }

    void Flush() { m_result.append(m_units, std::exchange(m_count, 0)); }

    SWCharString GetString() {
        Flush();
        return m_result;
    }

private:
    static constexpr unsigned kCapacity = 256;

    unsigned m_count = 0;
    wchar_t m_units[kCapacity];
    SWCharString m_result;
};

namespace SStringHelper {

// Paths

// Joins the parts that are not empty, and supplies a missing ':', '\' or '.'.
SWCharString MakePath(const SWCharString& drive, const SWCharString& dir, const SWCharString& fname,
                      const SWCharString& ext);

// `dir` has the drive and the final separator, `ext` the '.'. An output whose part is absent stays as it is,
// and without a drive the directory is appended to `dir`: pass empty strings.
void SplitPath(SWCharString path, SWCharString& dir, SWCharString& fname, SWCharString& ext);

// Sizes are in units. A null buffer is skipped, and one that is too small is left empty.
void SplitPathRaw(const SWCharString& path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                  std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext,
                  std::size_t extSize);

// An empty string stays empty.
void AddTrailingChar(SWCharString& s, wchar_t c);

// Neither removes a string's only unit. With '\' for `sep` the root of a drive keeps its separator; any other
// `sep` stands for '/'.
void RemoveLeadingChar(SWCharString& s, wchar_t c);
void RemoveTrailingSeparator(SWCharString& s, wchar_t sep);

// Turns every '\' into '/' if that is `sep`, and otherwise every '/' into `sep`.
void ConvertSeparators(SWCharString& s, wchar_t sep);

// What lies before and after the last separator that is not a trailing one. A path without one is all
// last component.
SWCharString StripLastComponent(const SWCharString& path, wchar_t sep);
SWCharString GetLastComponent(const SWCharString& path, wchar_t sep);

// Resolves "." and ".." by the text alone. The starting directory counts up to its last separator. False if
// it has no drive, or if nothing but the drive remains.
bool MakeAbsolutePath(const SWCharString& startingDir, const SWCharString& relativePath,
                      SWCharString& result);

// Text

void ReplaceAll(SWCharString& s, const SWCharString& from, const SWCharString& to);

// False if the string does not end or start that way, by the locale's collation.
bool ReplaceSuffix(SWCharString& s, const SWCharString& suffix, const SWCharString& replacement);
bool ReplacePrefix(SWCharString& s, const SWCharString& prefix, const SWCharString& replacement);

// Removes each marker and what follows it up to the next CR LF or, if there is none, the next LF.
void StripToEndOfLine(SWCharString& s, const SWCharString& marker);

// Remove the units that occur in `set`. `removed` gains one string for each.
void TrimLeft(SWCharString& s, const SWCharString& set);
void TrimLeft(SWCharString& s, const SWCharString& set, SIArray<SWCharString>& removed);
void TrimRight(SWCharString& s, const SWCharString& set);
void Trim(SWCharString& s, const SWCharString& set);

// With `quotes`, the text between double quotes is one token. With `keepDelimiters`, so is each delimiter.
void Tokenize(SWCharString text, SIArray<SWCharString>& tokens, const SWCharString& delimiters,
              bool quotes = false, bool keepDelimiters = false);

// Binary data, in the bit layout of base 64 without padding, with '_' and '.' as the last two letters

SWCharString EncodeBinary(const unsigned char* data, unsigned size);
SWCharString EncodeBinary(const SSimpleBuffer& data);

// False for a letter or a length that the encoder does not produce, and if `needed` is above `capacity`.
bool DecodeBinary(const SWCharString& text, SSimpleBuffer& out);
bool DecodeBinary(const SWCharString& input, unsigned char* buffer, unsigned capacity, unsigned& needed);

}  // namespace SStringHelper
}  // namespace MorlundS301
