/*
 * Writes a call stack, the current thread's or that of an exception's context, as text. Walk first
 * gathers the frame addresses through StackWalk, then FormatFrame turns each into address, module,
 * symbol and source line. GetModuleBase serves both steps and loads a module's symbols when an
 * address in it first comes up. Walkers on one thread share an engine, found by thread id.
 * s_walkLock is taken again by nested calls, and s_enginesLock may be taken inside it, never the
 * other way round.
 */
#include "morlund/logging/stackwalker.h"

#include <cwchar>
#include <new>
#include <span>
#include <vector>

#include "morlund/base/containers.h"
#include "morlund/base/locks.h"
#include "morlund/base/owner.h"
#include "morlund/logging/filetitle.h"
#include "morlund/text/messageformatter.h"
#include "morlund/text/nativetext.h"

namespace MorlundS301 {
namespace {

constexpr int kMaxFrames = 512;
constexpr unsigned kFrameTextSize = 520;
constexpr DWORD kMaxSymbolName = 260;

// Held around every use of the image help library.
SCriticalSection s_walkLock;

// The engine of each thread that has a walker, by thread id.
SCriticalSection s_enginesLock;
// Plain pointers without a reference: the walker that releases an engine last also removes its
// entry.
SIMap<unsigned long, CSymbolEngine*> s_engines;

CSymbolEngine* FindThreadEngine() {
    const SCriticalSectionLock lock(s_enginesLock);
    CSymbolEngine* engine = nullptr;
    s_engines.Lookup(GetCurrentThreadId(), engine);
    return engine;
}

// The line option has to be set before the engine loads a module, or SymGetLineFromAddr finds no
// lines. The false leaves the process's modules unloaded here; GetModuleBase adds them one by one.
bool StartEngine(CSymbolEngine& engine) {
    const SCriticalSectionLock lock(s_walkLock);
    SymSetOptions(SymGetOptions() | SYMOPT_LOAD_LINES);
    return engine.SymInitialize(GetCurrentProcess(), nullptr, false);
}

void LoadSymbols(CSymbolEngine& engine, HMODULE module) {
    wchar_t path[MAX_PATH + 1] = {};
    char nativePath[MAX_PATH * kMaxNativeCharSize + 1] = {};
    OwnedHandle file;

    // Both buffers are zeroed and hold one character more than the size passed on, so even a cut
    // name stays terminated.
    const bool named = GetModuleFileNameW(module, path, MAX_PATH) != 0;
    if (named) {
        // Without security attributes the handle is not inherited.
        file =
            OwnIfValid(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        WideToNative(path, nativePath, sizeof nativePath - 1);
    }
    engine.SymLoadModule(file.get(), named ? nativePath : nullptr, nullptr, reinterpret_cast<DWORD>(module),
                         0);
}

// RtlCaptureContext follows its caller's frame pointer, so it describes the caller of this function.
[[gnu::noipa]] CONTEXT CaptureOwnContext() {
    CONTEXT context = {};
    RtlCaptureContext(&context);
    context.ContextFlags = CONTEXT_FULL;
    return context;
}

// StackWalk changes the context as it goes. The limit counts skipped frames too: with 1 to skip,
// at most 511 addresses come back.
std::vector<DWORD> ReturnAddresses(CONTEXT& context, int framesToSkip) {
    STACKFRAME frame = {};
    frame.AddrPC = {context.Eip, 0, AddrModeFlat};
    frame.AddrStack = {context.Esp, 0, AddrModeFlat};
    frame.AddrFrame = {context.Ebp, 0, AddrModeFlat};

    std::vector<DWORD> addresses;
    for (int number = 0; number < kMaxFrames; ++number) {
        if (!StackWalk(IMAGE_FILE_MACHINE_I386, GetCurrentProcess(), GetCurrentThread(), &frame, &context,
                       nullptr, SymFunctionTableAccess, CStackWalker::GetModuleBase, nullptr))
            break;
        // Frame 0 is the place the context describes. For DumpCurrentThread that is the function
        // itself, so skipping 1 starts the dump at its caller.
        if (number >= framesToSkip && frame.AddrPC.Offset != 0)
            addresses.push_back(frame.AddrPC.Offset);
    }
    return addresses;
}

// Writes piece after piece into a buffer that is not empty, for as long as there is room.
class FrameText {
public:
    explicit FrameText(std::span<wchar_t> buffer) : m_buffer(buffer) {}

    unsigned GetLength() const { return m_length; }

    void Add(const wchar_t* pattern, auto... arguments) {
        const std::span rest = m_buffer.subspan(m_length);
        FormatToBuffer(rest.data(), rest.size(), pattern, arguments...);
        // Measured, since the text may have been cut. The terminator keeps its place, so with 520
        // characters the length stops at 519 and `rest` is never empty.
        m_length += std::wcslen(rest.data());
    }

    void AddDisplacement(DWORD bytes) {
        if (bytes != 0)
            Add(L" + %d bytes", bytes);
    }

private:
    std::span<wchar_t> m_buffer;
    unsigned m_length = 0;
};

// A module whose name finds no memory is an unknown one.
void AddModule(FrameText& text, CSymbolEngine* engine, DWORD address) {
    IMAGEHLP_MODULE module = {};
    if (engine && engine->SymGetModuleInfo(address, module)) {
        try {
            text.Add(L"%ls: ", FileTitle(ToWideOrQuestionMark(module.ImageName)).getString());
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    text.Add(L"<unknown module>: ");
}

// An address 0x12 past the start of its symbol gives the name and " + 18 bytes", one at the very
// start the name alone. The line has a displacement of its own.
void AddSymbolAndLine(FrameText& text, CSymbolEngine* engine, DWORD address) {
    IMAGEHLP_SYMBOL_PACKAGE symbol = {};
    symbol.sym.MaxNameLength = kMaxSymbolName;
    DWORD displacement = 0;
    if (!engine || !engine->SymGetSymFromAddr(address, displacement, symbol.sym)) {
        text.Add(L"<unknown symbol>");
        return;
    }
    text.Add(L"%hs", symbol.sym.Name);
    text.AddDisplacement(displacement);

    IMAGEHLP_LINE line = {};
    if (engine->SymGetLineFromAddr(address, displacement, line)) {
        text.Add(L"\n\t\t%hs, Line %d", line.FileName, line.LineNumber);
        text.AddDisplacement(displacement);
    }
}

}  // namespace

CStackWalker::CStackWalker() : m_engine(FindThreadEngine()) {
    if (m_engine) {
        m_engine->AddRef();
        return;
    }

    try {
        m_engine = new CSymbolEngine;
        // An engine that fails to start stays with this walker but is not registered, so
        // GetModuleBase does not find it and loads nothing.
        if (StartEngine(*m_engine)) {
            const SCriticalSectionLock lock(s_enginesLock);
            s_engines.SetAt(GetCurrentThreadId(), m_engine);
        }
    } catch (const std::bad_alloc&) {
        // The dump goes without names.
    }
}

CStackWalker::~CStackWalker() {
    // Compared before Release, which may destroy the engine. A walker whose engine was not
    // registered must leave the thread's entry alone.
    const bool registered = m_engine == FindThreadEngine();
    if (m_engine && m_engine->Release() == 0 && registered) {
        const SCriticalSectionLock lock(s_enginesLock);
        s_engines.RemoveKey(GetCurrentThreadId());
    }
}

bool CStackWalker::DumpCurrentThread(SWCharString& text, int framesToSkip) {
    return Walk(text, framesToSkip, CaptureOwnContext());
}

bool CStackWalker::DumpContext(const EXCEPTION_POINTERS* exception, SWCharString& text, int framesToSkip) {
    return exception && exception->ContextRecord && Walk(text, framesToSkip, *exception->ContextRecord);
}

// The context comes by value because the walk changes it, which leaves an exception's record as it
// was. When memory runs out, frames already appended stay in the text.
bool CStackWalker::Walk(SWCharString& text, int framesToSkip, CONTEXT context) try {
    const SCriticalSectionLock lock(s_walkLock);
    for (const DWORD address : ReturnAddresses(context, framesToSkip)) {
        wchar_t frameText[kFrameTextSize];
        text.append(frameText, FormatFrame(address, frameText, kFrameTextSize));
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

unsigned CStackWalker::FormatFrame(DWORD address, wchar_t* buffer, unsigned size) {
    if (size == 0)
        return 0;

    const SCriticalSectionLock lock(s_walkLock);
    // A walk need not have asked for the module of every frame that it finds.
    GetModuleBase(GetCurrentProcess(), address);

    FrameText text({buffer, size});
    text.Add(L"0x%08X ", address);
    AddModule(text, m_engine, address);
    AddSymbolAndLine(text, m_engine, address);
    text.Add(L"\n");
    return text.GetLength();
}

// StackWalk calls this without passing a walker, hence the search by thread. The answer 0 means
// that no base is known.
DWORD CALLBACK CStackWalker::GetModuleBase(HANDLE process, DWORD address) {
    const SCriticalSectionLock lock(s_walkLock);
    CSymbolEngine* engine = FindThreadEngine();
    if (!engine)
        return 0;

    IMAGEHLP_MODULE module = {};
    if (engine->SymGetModuleInfo(address, module))
        return module.BaseOfImage;

    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQueryEx(process, reinterpret_cast<void*>(address), &region, sizeof region) ||
        !region.AllocationBase)
        return 0;
    // The allocation base of a loaded module is also its HMODULE. It is returned even if its
    // symbols could not be loaded.
    LoadSymbols(*engine, static_cast<HMODULE>(region.AllocationBase));
    return reinterpret_cast<DWORD>(region.AllocationBase);
}

}  // namespace MorlundS301
