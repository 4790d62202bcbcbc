// Names the modules, functions and source lines behind addresses, through the image help library.
//
// That library is not thread-safe: the caller sees to it that one thread at a time uses any engine.
#pragma once

#include <windows.h>

#include <imagehlp.h>

#include "morlund/base/refcount.h"

namespace MorlundS301 {

class CSymbolEngine : public CRefCount {
public:
    // A process has one symbol handler, which is never cleaned up. The first engine starts it.
    bool SymInitialize(HANDLE process, const char* searchPath, bool invade);

    // Returns the module's base address, or 0.
    DWORD SymLoadModule(HANDLE file, const char* imageName, const char* moduleName, DWORD base, DWORD size);

    bool SymGetModuleInfo(DWORD address, IMAGEHLP_MODULE& module);
    bool SymGetSymFromAddr(DWORD address, DWORD& displacement, IMAGEHLP_SYMBOL& symbol);

    // An address that has no line takes that of the nearest address before it.
    bool SymGetLineFromAddr(DWORD address, DWORD& displacement, IMAGEHLP_LINE& line);

private:
    HANDLE m_process = nullptr;
};

}  // namespace MorlundS301
