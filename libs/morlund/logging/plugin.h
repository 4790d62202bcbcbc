// The contract of a logging plug-in: a DLL named log_xn_*.dll that exports these nine functions by these
// names. Unless it is said otherwise, 0 is success. The logging manager never enters it on two threads at
// once.
#pragma once

namespace MorlundS301::LoggingPlugin {

// What GetParamList may answer instead of an empty list.
constexpr int kNoParameters = 1;

extern "C" {

// Terminate is called only if Initialize succeeded.
int __cdecl Initialize(const wchar_t* commandLine);
int __cdecl Terminate();

int __cdecl Trace(int category, const wchar_t* text);

// `parameters` is null when there are none.
int __cdecl Log(int level, int category, unsigned long messageNumber, int count,
                const wchar_t* const* parameters);

// The plug-in allocates the texts that it hands out, and gets them back through FreeString.
// The names in a list are separated by commas.
int __cdecl SetParam(const wchar_t* name, const wchar_t* value);
int __cdecl GetParam(const wchar_t* name, wchar_t** value);
int __cdecl GetParamList(wchar_t** names);
void __cdecl FreeString(wchar_t* text);

// Any number that the plug-in likes.
int __cdecl GetDLLVersion();

}  // extern "C"
}  // namespace MorlundS301::LoggingPlugin
