// Guarded checks and traces on plain pointers.
//
// A failed check never stops the program: it is reported, if anybody listens, and the code goes on along
// its own fallback. The listener is one process-wide sink. The forms that take or build strings are in
// morlund/text/trace.h.
#pragma once

#include <new>

namespace MorlundS301 {

enum TraceCategory : int { kTraceGeneral = 0, kTraceRequests = 1, kTraceWarnings = 2, kTraceSdkCalls = 3 };

// Decides what is reported, and receives the reports. May be called from any thread. The two questions are
// asked before a site builds anything, where an exception would stop the program, so neither may throw.
class ReportSink {
public:
    virtual bool IsAssertOn() = 0;
    virtual bool IsTraceOn(int category, const char* file) = 0;
    virtual void Write(int category, const wchar_t* text) = 0;

    // Follows the text of each assertion report, on the thread whose check failed.
    virtual void AfterAssertion() {}

protected:
    ~ReportSink() = default;
};

// Installs a sink, or none, and returns the one before. A sink must outlive the calls that are under way.
ReportSink* SetReportSink(ReportSink* sink);
ReportSink* GetReportSink();

// Both are false while there is no sink.
bool AssertsEnabled(const char* file);
bool TraceEnabled(int category, const char* file);

// An 8-bit message is in the native multibyte code page.
void ReportAssertion(const char* file, int line, const char* expression);
void ReportAssertion(const char* file, int line, const char* expression, const char* message);
void ReportAssertion(const char* file, int line, const char* expression, const wchar_t* message);

namespace detail {
// Lets a check stand as a statement without a warning about its unused value.
constexpr bool CheckResult(bool passed) {
    return passed;
}

// Runs a report, with the building of its texts. One that finds no memory is lost, so that a report never
// stops the program.
void Quietly(auto report) {
    try {
        report();
    } catch (const std::bad_alloc&) {
    }
}
}  // namespace detail

}  // namespace MorlundS301

// Reports the text `expression` as a failed check. The optional message is built only if somebody listens.
#define MORLUND_REPORT(expression, ...)                                                            \
    (::MorlundS301::AssertsEnabled(__FILE__) ? ::MorlundS301::detail::Quietly([&] {                \
        ::MorlundS301::ReportAssertion(__FILE__, __LINE__, expression __VA_OPT__(, ) __VA_ARGS__); \
    })                                                                                             \
                                             : void())

// The value of `condition`, which is reported, with an optional message, when it is false.
#define MORLUND_CHECK(condition, ...)   \
    ::MorlundS301::detail::CheckResult( \
        (condition) ? true : (MORLUND_REPORT(#condition __VA_OPT__(, ) __VA_ARGS__), false))
