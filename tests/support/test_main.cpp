// The entry point of every test program.

#include <windows.h>

#include <malloc.h>

#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Blames a heap overrun on the test that made it.
class HeapCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (HANDLE heap : {reinterpret_cast<HANDLE>(_get_heap_handle()), GetProcessHeap()})
            EXPECT_TRUE(HeapValidate(heap, 0, nullptr)) << "the heap is damaged";
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The run-time follows the user's locale, as it does inside the DLL.
    std::setlocale(LC_ALL, "");

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    tests.listeners().Append(new HeapCheck);

    const int result = RUN_ALL_TESTS();
    if (tests.test_to_run_count() == 0) {
        std::puts("No test matches the filter.");
        return 1;
    }
    return result;
}
