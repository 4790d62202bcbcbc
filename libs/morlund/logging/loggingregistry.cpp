/*
 * Looks for a setting among the command-line switches first and reads the logging registry key
 * only when the switch has no value there.
 */
#include "morlund/logging/loggingregistry.h"

#include "morlund/system/registry.h"

namespace MorlundS301 {

SWCharString ReadLoggingRegistry(const wchar_t* valueName) {
    return LoggingRegistry().ReadValue(valueName);
}

SWCharString ReadLoggingSetting(const CParamLineArgs& args, const wchar_t* switchName,
                                const wchar_t* valueName) {
    SWCharString value;
    return args.GetValue(switchName, value) ? value : ReadLoggingRegistry(valueName);
}

}  // namespace MorlundS301
