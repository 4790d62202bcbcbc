// The entry point of every test program.

#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/heap_guard.h"

int main(int argc, char** argv) {
    // The run-time follows the user's locale, as it does inside the DLL.
    std::setlocale(LC_ALL, "");

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    tests.listeners().Append(new HeapGuard);

    const int result = RUN_ALL_TESTS();
    if (tests.test_to_run_count() == 0) {
        std::puts("No test matches the filter.");
        return 1;
    }
    return result;
}
