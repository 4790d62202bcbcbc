// Stack dumps: a thread's return addresses as text, innermost first, with what is known of each:
//
//     0x00401A2C app: main + 26 bytes
//             main.cpp, Line 12 + 5 bytes
//
// Nothing here throws. What cannot be found out is left out of the text or marked as unknown.
#pragma once

#include <windows.h>

#include "morlund/logging/symbolengine.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// Belongs to the thread that made it. The walkers of one thread share a symbol engine.
class CStackWalker {
public:
    CStackWalker();
    ~CStackWalker();
    CStackWalker(const CStackWalker&) = delete;
    CStackWalker& operator=(const CStackWalker&) = delete;

    // Each appends to `text`, and is false if memory runs out. The first frame of DumpCurrentThread is its
    // own.
    bool DumpCurrentThread(SWCharString& text, int framesToSkip);
    bool DumpContext(const EXCEPTION_POINTERS* exception, SWCharString& text, int framesToSkip);
    bool Walk(SWCharString& text, int framesToSkip, CONTEXT context);

    // Cuts the text to fit `size` units with its terminator. Returns its length.
    unsigned FormatFrame(DWORD address, wchar_t* buffer, unsigned size);

    // The base of the module that holds `address`, whose symbols are loaded on the way.
    // It is 0 for an address that is not in use, and on a thread that has no walker.
    static DWORD CALLBACK GetModuleBase(HANDLE process, DWORD address);

private:
    CSymbolEngine* m_engine = nullptr;
};

}  // namespace MorlundS301
