// Booleans as the host has them, "True" and "False", and as the user reads them, in the user's language.
#pragma once

#include <optional>

#include "morlund/text/sstring.h"

constexpr const wchar_t* BooleanValueText(bool value) {
    return value ? L"True" : L"False";
}

// Nothing for any other text, or another spelling.
std::optional<bool> ParseBooleanValueText(const MorlundS301::SWCharString& text);

MorlundS301::SWCharString BooleanWord(bool value);

// Takes the user's words in any case. Nothing for any other text.
std::optional<bool> ParseBooleanWord(const MorlundS301::SWCharString& text);

// The user's word for a value text. Any other text stays as it is.
MorlundS301::SWCharString LocalizeBoolean(const MorlundS301::SWCharString& valueText);
