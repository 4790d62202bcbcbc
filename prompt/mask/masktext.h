// The three forms of a masked text, and the ways between them. Under the mask "999-999":
//
//     input     "12"        what the user gave
//     layout    "12_-___"   what the field shows: one character for each position
//     value     "12-"       what the host gets: the input with all the literals, and no padding
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prompt/mask/masklanguage.h"

// A mark for each position that was given a character. It tells a typed '_' from the prompt character.
using FilledMarks = std::vector<bool>;

struct MaskedText {
    std::wstring layout;
    FilledMarks filled;
};

// The layout of an input. Input that finds no position is dropped, and a control character leaves its
// position unfilled.
MaskedText ApplyMaskToText(const Mask& mask, std::wstring_view input);

// Lays a text over the positions one to one. Literals win, and a control character leaves its position
// unfilled, as a blank does where an empty position passes or a blank is refused.
MaskedText LayOverMask(const Mask& mask, std::wstring_view text);

// The layout of a neutral number, whose digits stand around the mask's decimal point, the first literal that
// is `point`: the whole part to the right of its positions, after its sign and zeros, and the fraction to the
// left of its own, before zeros. Nothing if the number does not fit or a position refuses a character.
std::optional<MaskedText> LayOutNumber(const Mask& mask, std::wstring_view number, wchar_t point);

// What a number under the mask is read from: the literals and the characters given, without the positions
// that hold a prompt character or a blank at either end of a run of input positions. So "_12_.5_" under
// "9999.99" gives "12.5", while a gap between two characters given stays a blank: "1_2" gives "1 2".
std::wstring NumberTextOfLayout(const Mask& mask, std::wstring_view layout);

// Makes a text at least as long as the mask.
std::wstring PadWithSpaces(const Mask& mask, std::wstring_view text);

// The input of a layout, with blanks for the unfilled positions within it.
std::wstring StripMask(const Mask& mask, const MaskedText& text);

// The value of an input.
std::wstring InsertMaskLiterals(const Mask& mask, std::wstring_view input);

// The layout that a value came from, with blanks where it was unfilled. Nothing if no input gives this value.
std::optional<std::wstring> LayoutOfValue(const Mask& mask, std::wstring_view value);

// Empties the positions from `start` up to `end`.
void ClearPositions(const Mask& mask, MaskedText& text, int start, int end);

// Writes pasted characters, with or without their literals, from `start` on. One that is refused leaves its
// position unfilled. Returns the position after the last one written. A character beyond the basic plane
// needs two positions that take any character.
int MergeTextAt(const Mask& mask, MaskedText& text, std::wstring_view pasted, int start);

// An edit of the positions from `start` up to `end` may have cut a character beyond the basic plane in two;
// empties the half that is left outside, and widens the range to take it in.
void MendSplitPairs(const Mask& mask, const MaskedText& before, MaskedText& text, int& start, int& end);
