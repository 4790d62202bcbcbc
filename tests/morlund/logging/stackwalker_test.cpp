/*
 * Checks the stack dumps of CStackWalker against frames whose names are known in advance. Outer
 * calls Inner, which takes the dump, so tests can compare the names that Functions picks out of
 * the text with that chain. FrameText formats a single address instead, for the details of one
 * frame. The later tests go below the text, to the line lookup of the symbol engine and to how
 * long a thread keeps that engine.
 */
#include "morlund/logging/stackwalker.h"

#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "support/no_memory.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

using Names = std::vector<std::wstring>;

// Names the line of the DumpCurrentThread call, three lines further down. A line put in between
// shifts the number and fails the test that looks for it in the dump.
constexpr int kLineOfInnerCall = __LINE__ + 3;
// With 0 frames skipped the dump starts at DumpCurrentThread itself, with 1 at Inner and with 2 at
// Outer.
std::wstring Inner(int framesToSkip) {
    SWCharString text;
    CStackWalker().DumpCurrentThread(text, framesToSkip);
    return Text(text);
}

std::wstring Outer(int framesToSkip) {
    return Inner(framesToSkip);
}

// The first `count` functions of this program that a dump names.
Names Functions(const std::wstring& dump, std::size_t count) {
    // Only frames in this program's own module match, so frames of system DLLs in between are
    // passed over.
    const std::wregex frame(L"0x[0-9A-F]{8} morlund_logging: (\\w+)");
    Names names;
    for (std::wsregex_iterator match(dump.begin(), dump.end(), frame), end; match != end; ++match)
        names.push_back((*match)[1]);
    // Pads a short dump with empty names, so that it fails the comparison, and drops names past
    // `count`.
    names.resize(count);
    return names;
}

std::wstring FrameText(const void* address, unsigned size = 520) {
    // The filler proves that the terminator checked below was written by FormatFrame, and at()
    // throws if the length lies outside the buffer.
    std::vector<wchar_t> buffer(size, L'#');
    const unsigned length = CStackWalker().FormatFrame(reinterpret_cast<DWORD>(address), buffer.data(), size);
    EXPECT_EQ(buffer.at(length), L'\0');
    return {buffer.data(), length};
}

const void* const kStartOfOuter = reinterpret_cast<const void*>(&Outer);

TEST(StackDump, ListsTheCallersFromTheFirstFrameNotSkipped) {
    EXPECT_EQ(Functions(Outer(0), 4), (Names{L"DumpCurrentThread", L"Inner", L"Outer", L"TestBody"}));
    EXPECT_EQ(Functions(Outer(2), 2), (Names{L"Outer", L"TestBody"}));
    // Skipping more frames than the stack holds gives an empty text, not an error.
    EXPECT_EQ(Outer(600), L"");
}

TEST(StackDump, GivesModuleFunctionFileAndLine) {
    const std::wstring dump = Outer(1);
    // The offset after the line is optional, as an address may fall on the first byte of its line.
    // The closing 0x shows that the next frame follows directly.
    const std::wregex firstFrame(
        L"^0x[0-9A-F]{8} morlund_logging: Inner \\+ \\d+ bytes\n"
        L"\t\t.*stackwalker_test.cpp, Line " +
        std::to_wstring(kLineOfInnerCall) + L"( \\+ \\d+ bytes)?\n0x");
    EXPECT_TRUE(std::regex_search(dump, firstFrame)) << dump;
    // Threads start in kernel32, so its name shows that the walk got down to the bottom of the
    // stack.
    EXPECT_NE(dump.find(L" kernel32: "), dump.npos) << dump;
}

TEST(StackDump, LaterDumpsAndThoseOfOtherThreadsAreAsComplete) {
    std::wstring dumps[2];
    // Both dumps come from one call site, since two sites would have different return addresses
    // and so different texts.
    for (std::wstring& dump : dumps)
        dump = Outer(1);
    EXPECT_EQ(dumps[0], dumps[1]);

    {
        // The two threads may dump at the same time, and both are joined at the end of the block,
        // before the dumps are read.
        const std::jthread first([&] { dumps[0] = Outer(1); });
        const std::jthread second([&] { dumps[1] = Outer(1); });
    }
    for (const std::wstring& dump : dumps) {
        EXPECT_EQ(Functions(dump, 2), (Names{L"Inner", L"Outer"}));
        EXPECT_NE(dump.find(L"stackwalker_test.cpp, Line "), dump.npos) << dump;
    }
}

// Global because a vectored handler is passed nothing but the exception.
SWCharString s_exceptionDump;

LONG CALLBACK DumpException(EXCEPTION_POINTERS* exception) {
    EXPECT_TRUE(CStackWalker().DumpContext(exception, s_exceptionDump, 0));
    // Resumes after RaiseException, so Raise returns normally and the test goes on.
    return EXCEPTION_CONTINUE_EXECUTION;
}

void Raise() {
    RaiseException(0xE0000001, 0, 0, nullptr);
}

TEST(StackDump, OfAnExceptionStartsWhereItWasRaised) {
    s_exceptionDump = L"so far:";
    void* handler = AddVectoredExceptionHandler(TRUE, DumpException);
    Raise();
    RemoveVectoredExceptionHandler(handler);

    // The text that was there before is kept, so DumpContext appends.
    EXPECT_TRUE(s_exceptionDump.view().starts_with(L"so far:0x"));
    // The walk starts from the context of the exception, so the handler's own frames do not
    // appear.
    EXPECT_EQ(Functions(Text(s_exceptionDump), 2), (Names{L"Raise", L"TestBody"}));
    EXPECT_FALSE(CStackWalker().DumpContext(nullptr, s_exceptionDump, 0));
}

TEST(StackDump, FrameLeavesOutWhatIsZeroAndMarksWhatIsUnknown) {
    // At the first byte of a function both offsets are zero, and neither is printed.
    EXPECT_TRUE(std::regex_search(FrameText(kStartOfOuter), std::wregex(L": Outer\n\t\t.*, Line \\d+\n$")));
    // The handle is the module's base address, which lies in the module but before its functions.
    // The first ten characters, 0x and eight digits, are cut off because they vary.
    EXPECT_EQ(FrameText(GetModuleHandleW(L"kernel32")).substr(10), L" kernel32: <unknown symbol>\n");
    EXPECT_EQ(FrameText(reinterpret_cast<void*>(0xAB)), L"0x000000AB <unknown module>: <unknown symbol>\n");

    const int onTheStack = 0;
    EXPECT_EQ(FrameText(&onTheStack).substr(10), L" <unknown module>: <unknown symbol>\n");
}

TEST(StackDump, ModuleWhoseNameFindsNoMemoryIsUnknown) {
    CStackWalker walker;
    wchar_t buffer[520];
    const DWORD address = reinterpret_cast<DWORD>(kStartOfOuter);
    unsigned length = walker.FormatFrame(address, buffer, std::size(buffer));
    EXPECT_TRUE(std::regex_search(std::wstring(buffer, length),
                                  std::wregex(L"^0x[0-9A-F]{8} morlund_logging: Outer")));
    {
        // The block ends before the check builds its string and its regex, which need memory
        // themselves.
        const NoMemory noMemory;
        length = walker.FormatFrame(address, buffer, std::size(buffer));
    }
    EXPECT_TRUE(std::regex_search(std::wstring(buffer, length),
                                  std::wregex(L"^0x[0-9A-F]{8} <unknown module>: Outer")));
}

TEST(StackDump, FrameIsCutToItsBuffer) {
    const std::wstring whole = FrameText(kStartOfOuter);
    // Size 1 leaves room for the terminator alone, 12 for the address and a space, and 31 ends
    // inside the function's name, after "Ou". The last size loses just the final line break.
    for (const unsigned size : {1u, 12u, 31u, unsigned{whole.size()}})
        EXPECT_EQ(FrameText(kStartOfOuter, size), whole.substr(0, size - 1));
}

TEST(StackDump, AddressWithoutALineTakesTheNearestBeforeIt) {
    const CSmartRefCountPtr engine(new CSymbolEngine);
    ASSERT_TRUE(engine->SymInitialize(GetCurrentProcess(), nullptr, false));
    FrameText(kStartOfOuter);  // loads this program's lines

    IMAGEHLP_LINE line = {};
    line.SizeOfStruct = sizeof line;
    DWORD displacement = 0;
    const auto hasLine = [&](DWORD address) {
        return SymGetLineFromAddr(GetCurrentProcess(), address, &displacement, &line);
    };
    DWORD last = reinterpret_cast<DWORD>(kStartOfOuter);
    // Stops where none of the next three bytes has a line. As the loop moves one byte at a time,
    // `last` still has one, and a lookup from last + 3 must step back 3 bytes.
    while (hasLine(last + 1) || hasLine(last + 2) || hasLine(last + 3))
        ++last;

    EXPECT_TRUE(engine->SymGetLineFromAddr(last + 3, displacement, line));
    EXPECT_EQ(displacement, 3u);
}

TEST(StackDump, ThreadKeepsItsEngineUntilItsLastWalkerGoes) {
    const auto base = [] {
        return CStackWalker::GetModuleBase(GetCurrentProcess(), reinterpret_cast<DWORD>(kStartOfOuter));
    };
    {
        const CStackWalker outer;
        { const CStackWalker nested; }
        EXPECT_EQ(base(), reinterpret_cast<DWORD>(GetModuleHandleW(nullptr)));
        // The temporary thread is joined at the end of this statement, while `outer` still lives,
        // yet it finds no engine of its own.
        std::jthread([&] { EXPECT_EQ(base(), 0u); });
    }
    EXPECT_EQ(base(), 0u);
}

}  // namespace
