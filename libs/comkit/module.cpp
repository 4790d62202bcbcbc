#include "comkit/module.h"

#include <atomic>

// The linker's name for the first byte of the binary.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace comkit {
namespace {

std::atomic<long> g_locks = 0;

}  // namespace

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::wstring ModulePath() {
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(ModuleInstance(), path.data(), path.size()));
    return path;
}

std::string_view ResourceBytes(const wchar_t* type, int id) {
    const HRSRC resource = FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(id), type);
    if (!resource)
        return {};
    return {static_cast<const char*>(LockResource(LoadResource(ModuleInstance(), resource))),
            SizeofResource(ModuleInstance(), resource)};
}

void LockModule() {
    ++g_locks;
}

void UnlockModule() {
    --g_locks;
}

bool IsModuleLocked() {
    return g_locks != 0;
}

}  // namespace comkit
