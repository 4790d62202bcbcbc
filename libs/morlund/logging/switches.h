// The switches that say what is reported, and their command-line form:
//
//     -trace [xs|s|m|l|xl]  -reqTrace  -warningTrace  -sdkTrace     the trace categories
//     -noassert  -stackdump  -nativeassert  -nonativeassert  -notraceoutput
#pragma once

#include "morlund/base/check.h"
#include "morlund/system/cparamlineargs.h"

namespace MorlundS301 {

constexpr int kTraceCategoryCount = 4;

constexpr bool IsTraceCategory(int number) {
    return number >= 0 && number < kTraceCategoryCount;
}

// Every switch is off until it is set. The whole is one word, so that it can be read without a lock.
struct LoggingSwitches {
    // Levels 1 to 5 are the sizes of the general trace.
    static constexpr int kNoLevel = 0;
    static constexpr int kSmallestTrace = 1;
    static constexpr int kWarningsOnly = 6;
    static constexpr int kAssertionsOnly = 7;

    static constexpr LoggingSwitches Defaults() {
        return {.assertions = true, .nativeAssertions = true, .traceOutput = true};
    }

    bool Has(int category) const { return IsTraceCategory(category) && (categories >> category & 1); }

    // The general trace takes in the requests and the warnings.
    bool IsTraceOn(int category) const {
        return Has(category) ||
               (Has(kTraceGeneral) && (category == kTraceRequests || category == kTraceWarnings));
    }

    // Adds what `args` asks for to what is set already, and works the level out anew.
    void ReadFrom(const CParamLineArgs& args);
    void WriteTo(CParamLineArgs& args) const;

    unsigned categories : kTraceCategoryCount = 0;  // a bit for each
    unsigned traceLevel : 3 = kNoLevel;
    unsigned assertions : 1 = false;
    unsigned stackDump : 1 = false;
    unsigned nativeAssertions : 1 = false;
    unsigned traceOutput : 1 = false;
};

}  // namespace MorlundS301
