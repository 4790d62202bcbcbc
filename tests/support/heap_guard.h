// Makes a heap overrun fail the test that made it.
//
// With WINEDEBUG=warn+heap, Wine puts a guard after every block, but looks at it only when asked. So it is
// asked whenever the run-time gives a block back, for whichever module, and after each test for the rest.
#pragma once

#include <gtest/gtest.h>

class HeapGuard : public testing::EmptyTestEventListener {
public:
    HeapGuard();

private:
    void OnTestEnd(const testing::TestInfo&) override;
};
