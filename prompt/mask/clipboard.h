// Reading the clipboard.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Nothing if the clipboard is busy or holds no text.
std::optional<std::wstring> ReadClipboardText(HWND reader);

// The text in a block of global memory, whose writer may have left out the terminator. Empty if the block
// cannot be locked.
std::wstring ReadTextBlock(HGLOBAL block);
