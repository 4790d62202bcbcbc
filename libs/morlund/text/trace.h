// The forms of morlund/base/check.h that take or build strings, and the traces.
#pragma once

#include "morlund/base/check.h"
#include "morlund/text/messageformatter.h"

namespace MorlundS301 {

void ReportAssertionMessage(const char* file, int line, const char* expression, const SWCharString& message);

inline void ReportAssertion(const char* file, int line, const char* expression, const SWCharString& message) {
    ReportAssertionMessage(file, line, expression, message);
}

// A general trace is marked as one, with its place if there is a file and a line. Others go out as they are.
void Trace(int category, const char* file, int line, const SWCharString& text);

// A general trace without a place, from what FormatString takes.
void TraceString(const auto& pattern, const auto&... arguments) {
    Trace(kTraceGeneral, nullptr, 0, FormatString(pattern, arguments...));
}

}  // namespace MorlundS301

// Trace sites. Their texts are built only if somebody listens, and a trace that finds no memory is lost.
#define MORLUND_TRACE(category, text)                                                                        \
    (::MorlundS301::TraceEnabled(category, __FILE__)                                                         \
         ? ::MorlundS301::detail::Quietly([&] { ::MorlundS301::Trace(category, __FILE__, __LINE__, text); }) \
         : void())

#define MORLUND_TRACE_STRING(...)                                                           \
    (::MorlundS301::TraceEnabled(::MorlundS301::kTraceGeneral, __FILE__)                    \
         ? ::MorlundS301::detail::Quietly([&] { ::MorlundS301::TraceString(__VA_ARGS__); }) \
         : void())
