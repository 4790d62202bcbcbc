/*
 * Loads texts from the module's string table and fills arguments into those that are message
 * patterns.
 */
#include "prompt/values/localresstring.h"

#include <windows.h>

#include "comkit/module.h"
#include "morlund/text/trace.h"

using namespace MorlundS301;

namespace {

constexpr int kMaxResString = 1024;

SWCharString MissingArgumentReport(int id) {
    SWCharString report = L"Error printing out correct message for id: ";
    return report << id << L" Check number of variables and /%%i is matched or not.";
}

}  // namespace

SWCharString LoadResString(int id) {
    wchar_t text[kMaxResString];
    return LoadStringW(comkit::ModuleInstance(), id, text, kMaxResString) > 0 ? text : L"";
}

SWCharString LocalResString::GetString() const {
    // A placeholder without an argument is reported, and the rest of the message is still built.
    // The reported id is 0 for a message made from a pattern.
    return m_arguments.FillIn(m_sTemplate, L'%', [this](std::wstring_view) {
        MORLUND_REPORT("false", MissingArgumentReport(m_nId));
        return std::wstring_view(L"");
    });
}
