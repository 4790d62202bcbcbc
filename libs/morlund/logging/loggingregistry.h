// The logging registry key, and the settings that the switches take from it when they are not given.
#pragma once

#include "morlund/system/cparamlineargs.h"

namespace MorlundS301 {

// The text of a value of the logging registry key; empty if there is none.
SWCharString ReadLoggingRegistry(const wchar_t* valueName);

// The value of a switch or, if the switch is absent, of its counterpart in the logging registry key.
SWCharString ReadLoggingSetting(const CParamLineArgs& args, const wchar_t* switchName,
                                const wchar_t* valueName);

}  // namespace MorlundS301
