// The mask language: which positions a mask such as "(000) 000-0000" or ">LL-0000" has, and what each takes.
//
//     required  optional
//        0         9       a digit
//                  #       a digit or a sign
//        L         ?       a letter
//        A         a       a letter or a digit
//        &         C       any character but a control ('&' takes no '_', the prompt character)
//
// '>' and '<' make the letters that follow upper and lower case, and a backslash makes the next character a
// literal. Every other character is a literal: it is shown as itself and takes no input.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Shown at an input position that is still to be filled.
constexpr wchar_t kPromptChar = L'_';

// The two halves of a character beyond the basic plane.
constexpr bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsSurrogatePair(wchar_t first, wchar_t second) {
    return IsHighSurrogate(first) && IsLowSurrogate(second);
}

// The controls: those below the blank, DEL, and those from U+0080 to U+009F. None is part of a line of text,
// so no way into a field takes one, not even a tab or a line break. A value of the host may hold those that
// are white space where a position takes white space, as its checks judge white space.
constexpr bool IsControlCharacter(wchar_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

enum DirectiveFlags { mdNone = 0, mdUpperCase = 2, mdLowerCase = 4 };

struct MaskRule;

class MaskPosition {
public:
    explicit MaskPosition(wchar_t literal) : m_literal(literal) {}
    MaskPosition(const MaskRule& rule, DirectiveFlags flags) : m_rule(&rule), m_flags(flags) {}

    bool IsLiteral() const { return m_rule == nullptr; }

    // Whether the position takes any character but a control, as '&' and 'C' do. '&' takes no prompt
    // character.
    bool TakesAnyCharacter() const;

    // Whether a value must fill the position.
    bool IsRequired() const;

    // What the position shows without input.
    wchar_t EmptyChar() const { return IsLiteral() ? m_literal : kPromptChar; }

    // What a typed or pasted character becomes here, or nothing if it is refused. A literal position makes
    // its literal of any character.
    std::optional<wchar_t> Accept(wchar_t character) const;

    // The id of the message that refuses the character as part of a whole value, if there is one. What the
    // position takes when typed passes; a control that is not white space never does, nor the prompt
    // character in a required position.
    std::optional<int> Objection(wchar_t character) const;

private:
    const MaskRule* m_rule = nullptr;
    DirectiveFlags m_flags = mdNone;
    wchar_t m_literal = 0;
};

class Mask {
public:
    Mask() = default;
    explicit Mask(std::wstring_view text);

    int Size() const { return m_positions.size(); }
    const MaskPosition& operator[](int position) const { return m_positions[position]; }
    auto begin() const { return m_positions.begin(); }
    auto end() const { return m_positions.end(); }

    // What a character typed at `position` becomes, or nothing if it is refused there or lies past the end.
    std::optional<wchar_t> IsValidCharAt(wchar_t character, int position) const {
        return position < Size() ? m_positions[position].Accept(character) : std::nullopt;
    }

    // Whether a character beyond the basic plane, which is two units of UTF-16, can stand at `position`: it
    // takes the position and the next, and both must take any character.
    bool TakesPairAt(int position) const {
        return position >= 0 && position + 1 < Size() && m_positions[position].TakesAnyCharacter() &&
               m_positions[position + 1].TakesAnyCharacter();
    }

    // The first input position at or after `position`; failing that, the end.
    int SkipLiteralsForward(int position) const;

    // The last input position at or before `position`; failing that, the first of the mask.
    int SkipLiteralsBackward(int position) const;

private:
    std::vector<MaskPosition> m_positions;
};
