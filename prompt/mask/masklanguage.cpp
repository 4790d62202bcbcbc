#include "prompt/mask/masklanguage.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "morlund/text/charclass.h"
#include "prompt/resources/resource.h"

using MorlundS301::IsWideSpace;

enum class MaskCharType { Required, Optional };

struct MaskRule {
    wchar_t symbol;
    MaskCharType type;
    bool (*acceptsTyped)(wchar_t);
    bool (*passesInValue)(wchar_t);  // besides what typing gives; an optional position also passes when empty
    int objection;
};

namespace {

constexpr wchar_t kUpperCaseDirective = L'>';
constexpr wchar_t kLowerCaseDirective = L'<';
constexpr wchar_t kEscapeDirective = L'\\';

bool IsSign(wchar_t c) {
    return c == L'+' || c == L'-';
}

// Typing goes by the character classes of Windows.
namespace typed {

constexpr auto Letter = [](wchar_t c) { return IsCharAlphaW(c) != FALSE; };
constexpr auto LetterOrDigit = [](wchar_t c) { return IsCharAlphaNumericW(c) != FALSE; };
constexpr auto Digit = [](wchar_t c) { return LetterOrDigit(c) && !Letter(c); };
constexpr auto DigitOrBlank = [](wchar_t c) { return Digit(c) || c == L' '; };
constexpr auto DigitBlankOrSign = [](wchar_t c) { return DigitOrBlank(c) || IsSign(c); };
constexpr auto AnyButControl = [](wchar_t c) { return !IsControlCharacter(c); };

}  // namespace typed

// Whole values go by those of the run-time, and take whatever typing gives as well (MaskPosition::Objection).
namespace value {

constexpr auto Letter = [](wchar_t c) { return std::iswalpha(c) != 0; };
constexpr auto Digit = [](wchar_t c) { return std::iswdigit(c) != 0; };
constexpr auto LetterOrDigit = [](wchar_t c) { return Letter(c) || Digit(c); };
constexpr auto DigitOrSign = [](wchar_t c) { return Digit(c) || IsSign(c); };
constexpr auto Printable = [](wchar_t c) { return std::iswgraph(c) || IsWideSpace(c); };

}  // namespace value

using enum MaskCharType;

// clang-format off
constexpr MaskRule kMaskRules[] = {
    {L'0', Required, typed::Digit,            value::Digit,         IDS_EXPECT_DIGIT},
    {L'9', Optional, typed::DigitOrBlank,     value::Digit,         IDS_EXPECT_DIGIT_OR_SPACE},
    {L'#', Optional, typed::DigitBlankOrSign, value::DigitOrSign,   IDS_EXPECT_DIGIT_SPACE_OR_SIGN},
    {L'L', Required, typed::Letter,           value::Letter,        IDS_EXPECT_LETTER},
    {L'?', Optional, typed::Letter,           value::Letter,        IDS_EXPECT_LETTER},
    {L'A', Required, typed::LetterOrDigit,    value::LetterOrDigit, IDS_EXPECT_LETTER_OR_DIGIT},
    {L'a', Optional, typed::LetterOrDigit,    value::LetterOrDigit, IDS_EXPECT_LETTER_OR_DIGIT},
    {L'&', Required, typed::AnyButControl,    value::Printable,     IDS_VALUE_REQUIRED},
    {L'C', Optional, typed::AnyButControl,    value::Printable,     IDS_VALUE_REQUIRED},
};
// clang-format on

MaskPosition PositionOf(wchar_t symbol, DirectiveFlags flags) {
    const MaskRule* rule = std::ranges::find(kMaskRules, symbol, &MaskRule::symbol);
    return rule != std::end(kMaskRules) ? MaskPosition(*rule, flags) : MaskPosition(symbol);
}

// What typing makes of a character under the case directive in force. Only letters change.
wchar_t InDemandedCase(wchar_t character, DirectiveFlags flags) {
    if (!typed::Letter(character))
        return character;
    if (flags == mdUpperCase)
        CharUpperBuffW(&character, 1);
    else if (flags == mdLowerCase)
        CharLowerBuffW(&character, 1);
    return character;
}

// A letter is in the demanded case when typing would leave it as it is, so that whatever typing gives passes.
// One that has no form in the other case, as "ß" or "日", is in either case.
std::optional<int> CaseObjection(wchar_t letter, DirectiveFlags flags) {
    if (InDemandedCase(letter, flags) == letter)
        return std::nullopt;
    return flags == mdUpperCase ? IDS_EXPECT_UPPER_CASE : IDS_EXPECT_LOWER_CASE;
}

}  // namespace

std::optional<wchar_t> MaskPosition::Accept(wchar_t character) const {
    if (IsLiteral())
        return m_literal;
    // In a value, the prompt character cannot be told from a position left empty, which a required position
    // refuses; so it does not take one in the first place.
    if (!m_rule->acceptsTyped(character) || (IsRequired() && character == kPromptChar))
        return std::nullopt;
    return InDemandedCase(character, m_flags);
}

bool MaskPosition::IsRequired() const {
    return !IsLiteral() && m_rule->type == Required;
}

bool MaskPosition::TakesAnyCharacter() const {
    return !IsLiteral() && m_rule->acceptsTyped == +typed::AnyButControl;
}

std::optional<int> MaskPosition::Objection(wchar_t character) const {
    if (IsLiteral())
        return character == m_literal ? std::nullopt : std::optional(IDS_MASKED_VALUE_REQUIRED);
    // Nothing that the user does puts a control here. A host's value with a tab or a line break is judged as
    // white space, which is refused only where white space is; the field stands for the value as given.
    if (IsControlCharacter(character) && !IsWideSpace(character))
        return m_rule->objection;
    // The prompt character stands for a position that is not filled.
    if (character == kPromptChar)
        return IsRequired() ? std::optional(m_rule->objection) : std::nullopt;
    if (m_rule->type == Optional && IsWideSpace(character))
        return std::nullopt;
    if (m_rule->passesInValue(character))
        return value::Letter(character) ? CaseObjection(character, m_flags) : std::nullopt;
    // Whatever a user can type or paste here can be saved, in the case that typing gives it. Half of a
    // character beyond the basic plane is typed only with the other half, and the whole text is judged in
    // pairs.
    if (m_rule->acceptsTyped(character) && !IsHighSurrogate(character) && !IsLowSurrogate(character))
        return CaseObjection(character, m_flags);
    return m_rule->objection;
}

Mask::Mask(std::wstring_view text) {
    DirectiveFlags flags = mdNone;
    bool escaped = false;
    for (const wchar_t symbol : text) {
        if (std::exchange(escaped, false))
            m_positions.emplace_back(symbol);
        else if (symbol == kEscapeDirective)
            escaped = true;
        else if (symbol == kUpperCaseDirective)
            flags = mdUpperCase;
        else if (symbol == kLowerCaseDirective)
            flags = mdLowerCase;
        else
            m_positions.push_back(PositionOf(symbol, flags));
    }
}

int Mask::SkipLiteralsForward(int position) const {
    position = std::clamp(position, 0, Size());
    while (position < Size() && m_positions[position].IsLiteral())
        ++position;
    return position;
}

int Mask::SkipLiteralsBackward(int position) const {
    for (position = std::min(position, Size() - 1); position >= 0; --position) {
        if (!m_positions[position].IsLiteral())
            return position;
    }
    return SkipLiteralsForward(0);
}
