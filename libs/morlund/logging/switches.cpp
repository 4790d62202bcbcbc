#include "morlund/logging/switches.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kTrace[] = L"trace";
constexpr wchar_t kNoAssert[] = L"noassert";
constexpr wchar_t kStackDump[] = L"stackdump";
constexpr wchar_t kNativeAssert[] = L"nativeassert";
constexpr wchar_t kNoNativeAssert[] = L"nonativeassert";
constexpr wchar_t kNoTraceOutput[] = L"notraceoutput";

struct CategorySwitch {
    TraceCategory category;
    const wchar_t* name;
};

constexpr CategorySwitch kCategorySwitches[] = {
    {kTraceGeneral, kTrace},
    {kTraceRequests, L"reqTrace"},
    {kTraceSdkCalls, L"sdkTrace"},
    {kTraceWarnings, L"warningTrace"},
};

struct TraceSize {
    int level;
    const wchar_t* name;
};

constexpr TraceSize kTraceSizes[] = {{1, L"xs"}, {2, L"s"}, {3, L"m"}, {4, L"l"}, {5, L"xl"}};

int TraceLevelFor(const LoggingSwitches& switches, const SWCharString& sizeName) {
    for (const TraceSize& size : kTraceSizes) {
        if (sizeName.compareNoCase(size.name) == 0)
            return size.level;
    }
    if (switches.Has(kTraceGeneral))
        return LoggingSwitches::kSmallestTrace;
    if (switches.Has(kTraceWarnings))
        return LoggingSwitches::kWarningsOnly;
    return switches.assertions ? LoggingSwitches::kAssertionsOnly : LoggingSwitches::kNoLevel;
}

// The smallest size goes without saying.
const wchar_t* TraceSizeName(int level) {
    for (const TraceSize& size : kTraceSizes) {
        if (size.level == level && level != LoggingSwitches::kSmallestTrace)
            return size.name;
    }
    return L"";
}

}  // namespace

void LoggingSwitches::ReadFrom(const CParamLineArgs& args) {
    const auto given = [&](const wchar_t* name) { return args.FindSwitch(name) >= 0; };

    for (const auto& [category, name] : kCategorySwitches) {
        if (given(name))
            categories |= 1 << category;
    }
    assertions = assertions && !given(kNoAssert);
    stackDump = stackDump || given(kStackDump);
    nativeAssertions = (nativeAssertions || given(kNativeAssert)) && !given(kNoNativeAssert);
    traceOutput = traceOutput && !given(kNoTraceOutput);

    SWCharString sizeName;
    args.GetValue(kTrace, sizeName);
    traceLevel = TraceLevelFor(*this, sizeName);
}

void LoggingSwitches::WriteTo(CParamLineArgs& args) const {
    for (const auto& [category, name] : kCategorySwitches) {
        if (Has(category))
            args.SetSwitch(name, category == kTraceGeneral ? TraceSizeName(traceLevel) : L"");
    }
    if (!assertions)
        args.SetSwitch(kNoAssert, L"");
    if (stackDump)
        args.SetSwitch(kStackDump, L"");
    args.SetSwitch(nativeAssertions ? kNativeAssert : kNoNativeAssert, L"");
    if (!traceOutput)
        args.SetSwitch(kNoTraceOutput, L"");
}

}  // namespace MorlundS301
