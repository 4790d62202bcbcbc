#include "morlund/logging/symbolengine.h"

namespace MorlundS301 {
namespace {

constexpr DWORD kFarthestLineSearch = 99;

// Some versions of the image help library refuse to start a handler that is running.
HANDLE s_processWithHandler = nullptr;

}  // namespace

bool CSymbolEngine::SymInitialize(HANDLE process, const char* searchPath, bool invade) {
    m_process = process;
    if (process != s_processWithHandler && !::SymInitialize(process, searchPath, invade))
        return false;
    s_processWithHandler = process;
    return true;
}

DWORD CSymbolEngine::SymLoadModule(HANDLE file, const char* imageName, const char* moduleName, DWORD base,
                                   DWORD size) {
    return ::SymLoadModule(m_process, file, imageName, moduleName, base, size);
}

bool CSymbolEngine::SymGetModuleInfo(DWORD address, IMAGEHLP_MODULE& module) {
    module.SizeOfStruct = sizeof module;
    return ::SymGetModuleInfo(m_process, address, &module);
}

bool CSymbolEngine::SymGetSymFromAddr(DWORD address, DWORD& displacement, IMAGEHLP_SYMBOL& symbol) {
    symbol.SizeOfStruct = sizeof symbol;
    return ::SymGetSymFromAddr(m_process, address, &displacement, &symbol);
}

bool CSymbolEngine::SymGetLineFromAddr(DWORD address, DWORD& displacement, IMAGEHLP_LINE& line) {
    line.SizeOfStruct = sizeof line;
    for (DWORD distance = 0; distance <= kFarthestLineSearch; ++distance) {
        if (::SymGetLineFromAddr(m_process, address - distance, &displacement, &line)) {
            if (distance != 0)
                displacement = distance;
            return true;
        }
    }
    return false;
}

}  // namespace MorlundS301
