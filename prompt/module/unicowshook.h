// The hook by which the Unicode layer, on a system without the wide Windows API, finds its DLL.
#pragma once

#include <windows.h>

// Loads "unicows.dll" from the product's folder of common files. Null lets the layer search on its own.
extern "C" HMODULE WINAPI LoadUnicowsHook();
