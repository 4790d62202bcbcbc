// Listens to the library's checks and traces for as long as it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/base/check.h"
#include "morlund/base/locks.h"

class RecordingSink final : public MorlundS301::ReportSink {
public:
    RecordingSink() : m_previous(MorlundS301::SetReportSink(this)) {}
    ~RecordingSink() { MorlundS301::SetReportSink(m_previous); }

    // Hands out the texts that arrived since the last Take or Reported.
    std::vector<std::wstring> Take();

    // Takes the texts, and tells whether one of them contains `fragment`.
    testing::AssertionResult Reported(std::wstring_view fragment);

private:
    bool IsAssertOn() override { return true; }
    bool IsTraceOn(int, const char*) override { return true; }
    void Write(int category, const wchar_t* text) override;

    MorlundS301::SCriticalSection m_lock;
    std::vector<std::wstring> m_texts;
    MorlundS301::ReportSink* m_previous;
};
