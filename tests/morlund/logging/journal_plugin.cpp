// A logging plug-in that notes every call in a file beside itself: its own name with ".txt" added.
// It fails a start, a trace or a log that is given a text with "refuse" in it.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "morlund/logging/plugin.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr int kFailure = 7;

std::wstring s_colour;

void Note(const std::wstring& call) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    FILE* journal = _wfopen((path + std::wstring(L".txt")).c_str(), L"ab");
    std::fprintf(journal, "%ls\n", call.c_str());
    std::fclose(journal);
}

int NoteAndAnswer(const std::wstring& call) {
    Note(call);
    return call.find(L"refuse") == call.npos ? 0 : kFailure;
}

}  // namespace

namespace MorlundS301::LoggingPlugin {

__declspec(dllexport) int Initialize(const wchar_t* commandLine) {
    return NoteAndAnswer(L"Initialize " + std::wstring(commandLine));
}

__declspec(dllexport) int Terminate() {
    return NoteAndAnswer(L"Terminate");
}

__declspec(dllexport) int Trace(int category, const wchar_t* text) {
    return NoteAndAnswer(L"Trace " + std::to_wstring(category) + L" " + text);
}

__declspec(dllexport) int Log(int level, int category, unsigned long messageNumber, int count,
                              const wchar_t* const* parameters) {
    std::wstring call = L"Log " + std::to_wstring(level) + L" " + std::to_wstring(category) + L" " +
                        std::to_wstring(messageNumber) + (parameters ? L"" : L" null");
    for (int index = 0; index < count; ++index)
        call += L" " + std::wstring(parameters[index]);
    return NoteAndAnswer(call);
}

// It has parameters once it has a colour.
__declspec(dllexport) int SetParam(const wchar_t* name, const wchar_t* value) {
    Note(L"SetParam " + std::wstring(name) + L" " + value);
    if (std::wcscmp(name, L"colour") != 0)
        return kFailure;
    s_colour = value;
    return 0;
}

// Any other parameter is a success without a text.
__declspec(dllexport) int GetParam(const wchar_t* name, wchar_t** value) {
    Note(L"GetParam " + std::wstring(name));
    if (std::wcscmp(name, L"colour") == 0)
        *value = _wcsdup(s_colour.c_str());
    return 0;
}

__declspec(dllexport) int GetParamList(wchar_t** names) {
    Note(L"GetParamList");
    if (s_colour.empty())
        return kNoParameters;
    if (s_colour == L"refuse")
        return kFailure;
    *names = _wcsdup(L"colour,shape,size");
    return 0;
}

#ifndef WITHOUT_FREE_STRING
__declspec(dllexport) void FreeString(wchar_t* text) {
    Note(L"FreeString " + std::wstring(text));
    std::free(text);
}
#endif

__declspec(dllexport) int GetDLLVersion() {
    return 3;
}

}  // namespace MorlundS301::LoggingPlugin
