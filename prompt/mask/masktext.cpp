#include "prompt/mask/masktext.h"

#include <algorithm>

#include "morlund/text/charclass.h"

namespace {

constexpr wchar_t kBlank = L' ';

MaskedText EmptyLayout(const Mask& mask) {
    MaskedText text{.layout = {}, .filled = FilledMarks(mask.Size())};
    for (const MaskPosition& position : mask)
        text.layout += position.EmptyChar();
    return text;
}

// Another program can give the control a text of any length.
void MakeRoom(const Mask& mask, MaskedText& text) {
    text.layout.resize(mask.Size(), kBlank);
    text.filled.resize(mask.Size());
}

// Without a character, the position is emptied.
void Put(const Mask& mask, MaskedText& text, int position, std::optional<wchar_t> character) {
    text.layout[position] = character.value_or(mask[position].EmptyChar());
    text.filled[position] = character.has_value();
}

// A control character in a given text is none that a position takes: it leaves its position unfilled, as it
// does when it is pasted.
std::optional<wchar_t> Given(wchar_t character) {
    return IsControlCharacter(character) ? std::nullopt : std::optional(character);
}

// A given blank leaves its position unfilled, save where that would be refused and a blank is taken, as at
// '&': there it is the user's blank, which the check of the value passed.
bool KeepsBlank(const MaskPosition& position) {
    return position.IsRequired() && position.Accept(kBlank).has_value();
}

bool IsPlaceholder(const MaskedText& text, size_t position) {
    return text.layout[position] == kPromptChar && position < text.filled.size() && !text.filled[position];
}

bool IsSurrogate(wchar_t unit) {
    return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

bool IsLiteralAt(const Mask& mask, int position) {
    return position < mask.Size() && mask[position].IsLiteral();
}

}  // namespace

MaskedText ApplyMaskToText(const Mask& mask, std::wstring_view input) {
    MaskedText text = EmptyLayout(mask);
    int position = mask.SkipLiteralsForward(0);
    for (const wchar_t character : input) {
        if (position == mask.Size())
            break;
        Put(mask, text, position, Given(character));
        position = mask.SkipLiteralsForward(position + 1);
    }
    return text;
}

MaskedText LayOverMask(const Mask& mask, std::wstring_view text) {
    MaskedText laid = EmptyLayout(mask);
    for (int position = 0; position < std::min<int>(mask.Size(), text.size()); ++position) {
        if (!mask[position].IsLiteral() && (text[position] != kBlank || KeepsBlank(mask[position])))
            Put(mask, laid, position, Given(text[position]));
    }
    return laid;
}

std::optional<MaskedText> LayOutNumber(const Mask& mask, std::wstring_view number, wchar_t point) {
    const bool negative = number.starts_with(L'-');
    number.remove_prefix(negative ? 1 : 0);
    const size_t dot = number.find(L'.');
    std::wstring_view whole = number.substr(0, dot);
    const std::wstring_view fraction = dot == number.npos ? L"" : number.substr(dot + 1);
    // Zeros in front are put in as the positions need them.
    whole.remove_prefix(std::min(whole.find_first_not_of(L'0'), whole.size()));
    const auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (!std::ranges::all_of(whole, isDigit) || !std::ranges::all_of(fraction, isDigit))
        return std::nullopt;

    const auto isPoint = [&](const MaskPosition& position) {
        return position.IsLiteral() && position.EmptyChar() == point;
    };
    const int pointAt = std::ranges::find_if(mask, isPoint) - mask.begin();
    std::vector<int> wholePositions, fractionPositions;
    for (int position = 0; position < mask.Size(); ++position) {
        if (!mask[position].IsLiteral())
            (position < pointAt ? wholePositions : fractionPositions).push_back(position);
    }
    const size_t wholeLength = whole.size() + (negative ? 1 : 0);
    if (wholeLength > wholePositions.size() || fraction.size() > fractionPositions.size())
        return std::nullopt;

    std::wstring digits = negative ? L"-" : L"";
    digits.append(wholePositions.size() - wholeLength, L'0').append(whole).append(fraction);
    digits.append(fractionPositions.size() - fraction.size(), L'0');
    std::vector<int> positions = std::move(wholePositions);
    positions.insert(positions.end(), fractionPositions.begin(), fractionPositions.end());

    MaskedText text = EmptyLayout(mask);
    for (size_t index = 0; index < digits.size(); ++index) {
        const std::optional<wchar_t> accepted = mask[positions[index]].Accept(digits[index]);
        if (!accepted)
            return std::nullopt;
        Put(mask, text, positions[index], accepted);
    }
    return text;
}

std::wstring NumberTextOfLayout(const Mask& mask, std::wstring_view layout) {
    std::wstring number;
    bool given = false;  // a character since the last literal
    bool gap = false;    // and empty positions after it
    for (int position = 0; position < std::min<int>(mask.Size(), layout.size()); ++position) {
        const wchar_t character = layout[position];
        if (mask[position].IsLiteral()) {
            number += character;
            given = gap = false;
        } else if (character == kPromptChar || MorlundS301::IsWideSpace(character)) {
            gap = given;
        } else {
            if (gap)
                number += kBlank;
            number += character;
            given = true;
            gap = false;
        }
    }
    return number;
}

std::wstring PadWithSpaces(const Mask& mask, std::wstring_view text) {
    std::wstring padded(text);
    padded.resize(std::max<size_t>(text.size(), mask.Size()), kBlank);
    return padded;
}

std::wstring StripMask(const Mask& mask, const MaskedText& text) {
    std::wstring input;
    for (size_t position = 0; position < text.layout.size(); ++position) {
        if (!IsLiteralAt(mask, position))
            input += IsPlaceholder(text, position) ? kBlank : text.layout[position];
    }
    while (!input.empty() && MorlundS301::IsWideSpace(input.back()))
        input.pop_back();
    return input;
}

std::wstring InsertMaskLiterals(const Mask& mask, std::wstring_view input) {
    std::wstring value;
    auto next = input.begin();
    for (const MaskPosition& position : mask) {
        if (position.IsLiteral())
            value += position.EmptyChar();
        else if (next != input.end())
            value += *next++;
    }
    return value;
}

std::optional<std::wstring> LayoutOfValue(const Mask& mask, std::wstring_view value) {
    // A value holds all the literals, so its length tells how much of it is input.
    int inputLeft = std::ssize(value) - std::ranges::count_if(mask, &MaskPosition::IsLiteral);
    if (inputLeft < 0 || std::ssize(value) > mask.Size())
        return std::nullopt;

    std::wstring layout;
    auto next = value.begin();
    for (const MaskPosition& position : mask) {
        if (position.IsLiteral() && *next != position.EmptyChar())
            return std::nullopt;
        layout += position.IsLiteral() || inputLeft-- > 0 ? *next++ : kBlank;
    }
    return layout;
}

void ClearPositions(const Mask& mask, MaskedText& text, int start, int end) {
    MakeRoom(mask, text);
    for (int position = start; position < std::min(end, mask.Size()); ++position)
        Put(mask, text, position, std::nullopt);
}

int MergeTextAt(const Mask& mask, MaskedText& text, std::wstring_view pasted, int start) {
    MakeRoom(mask, text);
    int position = std::min(start, mask.Size());
    for (; position < mask.Size() && !pasted.empty(); ++position) {
        // A character beyond the basic plane is written whole, or not at all. If it does not fit, it costs
        // one position, as any other character does; a lone half is no character.
        if (IsSurrogate(pasted.front()) && !mask[position].IsLiteral()) {
            const bool whole = pasted.size() > 1 && IsSurrogatePair(pasted[0], pasted[1]);
            if (whole && mask.TakesPairAt(position)) {
                Put(mask, text, position, pasted[0]);
                Put(mask, text, ++position, pasted[1]);
            } else {
                Put(mask, text, position, std::nullopt);
            }
            pasted.remove_prefix(whole ? 2 : 1);
            continue;
        }
        const std::optional<wchar_t> accepted = mask[position].Accept(pasted.front());
        Put(mask, text, position, accepted);
        // Where the text leaves out a literal, its character waits for the next position.
        if (!mask[position].IsLiteral() || accepted == pasted.front())
            pasted.remove_prefix(1);
    }
    return position;
}

void MendSplitPairs(const Mask& mask, const MaskedText& before, MaskedText& text, int& start, int& end) {
    const auto split = [&](int first) {
        return first >= 0 && first + 1 < std::ssize(before.layout) && first + 1 < std::ssize(text.layout) &&
               IsSurrogatePair(before.layout[first], before.layout[first + 1]) &&
               !IsSurrogatePair(text.layout[first], text.layout[first + 1]);
    };
    if (start < end && split(start - 1))
        Put(mask, text, --start, std::nullopt);
    if (start < end && split(end - 1))
        Put(mask, text, end++, std::nullopt);
}
