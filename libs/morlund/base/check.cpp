#include "morlund/base/check.h"

#include <atomic>

namespace MorlundS301 {
namespace {

constinit std::atomic<ReportSink*> s_sink = nullptr;

}  // namespace

ReportSink* SetReportSink(ReportSink* sink) {
    return s_sink.exchange(sink);
}

ReportSink* GetReportSink() {
    return s_sink;
}

bool AssertsEnabled(const char*) {
    ReportSink* sink = s_sink;
    return sink && sink->IsAssertOn();
}

bool TraceEnabled(int category, const char* file) {
    ReportSink* sink = s_sink;
    return sink && sink->IsTraceOn(category, file);
}

}  // namespace MorlundS301
