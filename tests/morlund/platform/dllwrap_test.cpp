/*
 * Checks DllWrap with a function that kernel32 exports, one that it lacks, and a DLL that cannot
 * be loaded.
 */
#include "morlund/platform/DllWrap.h"

#include "support/recording_sink.h"

using namespace MorlundS301;

int WINAPI NoSuchFunction(int);

namespace {

namespace Bound {
MORLUND_DLL_FUNCTION(MulDiv);
MORLUND_DLL_FUNCTION(NoSuchFunction);
}  // namespace Bound

using Wrap = DllWrap<Bound::MulDiv, Bound::NoSuchFunction>;

TEST(DllWrap, CallsThroughAndTracesWhatIsMissing) {
    RecordingSink sink;
    Wrap kernel(nullptr, "kernel32.dll");
    EXPECT_EQ(kernel.MulDiv(6, 7, 2), 21);
    EXPECT_EQ(kernel.NoSuchFunction(1), 0);
    EXPECT_TRUE(sink.Reported(L"Unable to locate function NoSuchFunction in kernel32.dll\n"));
}

TEST(DllWrap, HandlerAnswersForAMissingDll) {
    // The handler's result becomes the call's: "MulDiv" has six letters, so the answer is 6 and
    // not 21.
    Wrap missing([](const char* function, const char*) { return lstrlenA(function); }, "no-such.dll");
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.MulDiv(6, 7, 2), 6);
}

}  // namespace
