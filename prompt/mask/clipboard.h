// Reading the clipboard.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Nothing if the clipboard is busy or holds no text.
std::optional<std::wstring> ReadClipboardText(HWND reader);
