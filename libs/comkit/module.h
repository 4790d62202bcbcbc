// The binary that this library is linked into: its handle, its path, its resources and its lock count.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace comkit {

HINSTANCE ModuleInstance();
std::wstring ModulePath();

// The bytes of a resource, in the language that Windows picks. Empty when there is none.
std::string_view ResourceBytes(const wchar_t* type, int id);

// The module may be unloaded only while nothing locks it. Every COM object does.
void LockModule();
void UnlockModule();
bool IsModuleLocked();

}  // namespace comkit
