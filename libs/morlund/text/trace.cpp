/*
 * Turns failed assertions and traces into wide text for the current report sink. The
 * ReportAssertion overloads differ in the type of their message and meet in
 * ReportAssertionMessage, while Trace builds its own line; without a sink, neither writes.
 */
#include "morlund/text/trace.h"

namespace MorlundS301 {

void ReportAssertion(const char* file, int line, const char* expression) {
    ReportAssertionMessage(file, line, expression, L"no message");
}

void ReportAssertion(const char* file, int line, const char* expression, const char* message) {
    ReportAssertionMessage(file, line, expression, ToWideOrQuestionMark(message));
}

void ReportAssertion(const char* file, int line, const char* expression, const wchar_t* message) {
    ReportAssertionMessage(file, line, expression, message);
}

void ReportAssertionMessage(const char* file, int line, const char* expression, const SWCharString& message) {
    ReportSink* sink = GetReportSink();
    if (!sink)
        return;

    // The four places are filled in the order of the << calls below.
    SMessageFormatter report(L"assert failure: (%1:%2). (%3 : %4).");
    report << ToWideOrQuestionMark(file) << line << ToWideOrQuestionMark(expression) << message;
    sink->Write(kTraceGeneral, report.Format().getString());
    sink->AfterAssertion();
}

void Trace(int category, const char* file, int line, const SWCharString& text) {
    ReportSink* sink = GetReportSink();
    if (!sink)
        return;

    SWCharString trace;
    if (category == kTraceGeneral) {
        if (file && line != 0)
            trace << L"(" << ToWideOrQuestionMark(file) << L":" << line << L"): ";
        trace << L"trace message: ";
    }
    trace << text;
    sink->Write(category, trace.getString());
}

}  // namespace MorlundS301
