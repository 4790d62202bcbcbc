/*
 * Turns the host's boolean texts into the user's words and back. Both parsers try true and then
 * false against the text that the matching function gives, and only the one for the user's words
 * ignores case.
 */
#include "prompt/values/booleantext.h"

#include "prompt/resources/resource.h"
#include "prompt/values/localresstring.h"

using namespace MorlundS301;

namespace {

SWCharString InLowerCase(SWCharString text) {
    text.makeLower();
    return text;
}

// The comparisons end at a null unit, which a host's text may hold: "True\0x" is no boolean.
bool HoldsNull(const SWCharString& text) {
    return text.view().find(L'\0') != std::wstring_view::npos;
}

}  // namespace

std::optional<bool> ParseBooleanValueText(const SWCharString& text) {
    if (HoldsNull(text))
        return std::nullopt;
    for (bool value : {true, false}) {
        if (text == BooleanValueText(value))
            return value;
    }
    return std::nullopt;
}

SWCharString BooleanWord(bool value) {
    return LoadResString(value ? IDS_TRUE : IDS_FALSE);
}

std::optional<bool> ParseBooleanWord(const SWCharString& text) {
    if (HoldsNull(text))
        return std::nullopt;
    for (bool value : {true, false}) {
        // Both sides are lowered, since the word from the string table may have capitals of its
        // own.
        if (InLowerCase(text) == InLowerCase(BooleanWord(value)))
            return value;
    }
    return std::nullopt;
}

// The host's spelling must match exactly: "true" is not recognized and comes back as "true".
SWCharString LocalizeBoolean(const SWCharString& valueText) {
    const std::optional<bool> value = ParseBooleanValueText(valueText);
    return value ? BooleanWord(*value) : valueText;
}
