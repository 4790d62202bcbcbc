#include "morlund/system/cparamlineargs.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "morlund/base/check.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kQuote = L'"';
constexpr wchar_t kWhiteSpace[] = L" \t\r\n";  // what separates the arguments of a text
constexpr wchar_t kBackslash = L'\\';
constexpr auto kNowhere = std::wstring_view::npos;

bool IsSwitch(const SWCharString& argument) {
    return argument.view().starts_with(L'-');
}

// An argument of nothing but dashes keeps them.
SWCharString SwitchName(const SWCharString& argument) {
    const auto start = argument.view().find_first_not_of(L'-');
    return start == kNowhere ? argument : SWCharString(argument.mid(start));
}

SWCharString Unquoted(const SWCharString& text) {
    return text;
}

// So that Parse reads it back as one argument. It cannot read a quote, which no quoting keeps.
SWCharString QuotedIfSpaced(const SWCharString& text) {
    if (text.view().find_first_of(kWhiteSpace) == kNowhere || text.view().starts_with(kQuote))
        return text;
    return L"\"" + text + L"\"";
}

// A child's run-time reads a quote as a plain character after an odd number of backslashes, and halves the
// backslashes that stand before a quote. Other backslashes are plain characters.

bool IsOneQuotedArgument(std::wstring_view text) {
    if (!text.starts_with(kQuote))
        return false;

    bool escaped = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == kQuote && !escaped)
            return i == text.size() - 1;
        escaped = text[i] == kBackslash && !escaped;
    }
    return false;
}

SWCharString QuotedForChild(const SWCharString& text) {
    if (text.view().find_first_of(L" \t\r\n\"") == kNowhere || IsOneQuotedArgument(text.view()))
        return text;

    std::wstring quoted(1, kQuote);
    std::size_t backslashes = 0;
    for (const wchar_t unit : text.view()) {
        if (unit == kQuote)
            quoted.append(backslashes + 1, kBackslash);
        backslashes = unit == kBackslash ? backslashes + 1 : 0;
        quoted += unit;
    }
    quoted.append(backslashes, kBackslash);
    quoted += kQuote;
    return quoted.c_str();
}

}  // namespace

void CParamLineArgs::Parse(int /*argc*/, const char* const* argv) {
    SIArray<SWCharString> arguments;
    for (; *argv; ++argv)
        arguments.Add(ToWideOrQuestionMark(*argv));
    ParseArguments(arguments);
}

void CParamLineArgs::Parse(int /*argc*/, const wchar_t* const* argv) {
    SIArray<SWCharString> arguments;
    for (; *argv; ++argv)
        arguments.Add(*argv);
    ParseArguments(arguments);
}

void CParamLineArgs::Parse(const SWCharString& commandLine) {
    if (commandLine.isEmpty())
        return;

    SIArray<SWCharString> tokens;
    SStringHelper::Tokenize(commandLine, tokens, kWhiteSpace, /*quotes=*/true, /*keepDelimiters=*/false);
    ParseArguments(tokens);
    MORLUND_CHECK(!m_programName.isEmpty());
}

void CParamLineArgs::ParseArguments(const SIArray<SWCharString>& arguments) {
    RemoveAll();
    if (!arguments.IsEmpty())
        m_programName = arguments[0];

    for (int i = 1; i < arguments.GetSize(); ++i) {
        if (!IsSwitch(arguments[i]))
            continue;
        const bool hasValue = i < arguments.GetUpperBound() && !IsSwitch(arguments[i + 1]);
        SetSwitch(SwitchName(arguments[i]), hasValue ? arguments[i + 1] : SWCharString());
    }
}

int CParamLineArgs::FindSwitch(const SWCharString& name) const {
    const auto found = std::ranges::find_if(
        m_switches, [&](const Switch& candidate) { return candidate.name.compareNoCase(name) == 0; });
    return found == m_switches.end() ? -1 : found - m_switches.begin();
}

bool CParamLineArgs::GetValue(const SWCharString& name, SWCharString& value) const {
    const int index = FindSwitch(name);
    if (index >= 0)
        value = m_switches[index].value;
    return index >= 0;
}

void CParamLineArgs::SetSwitch(const SWCharString& name, const SWCharString& value) {
    RemoveSwitch(name);
    m_switches.Add({name, value});
}

bool CParamLineArgs::RemoveSwitch(const SWCharString& name) {
    const int index = FindSwitch(name);
    if (index >= 0)
        m_switches.RemoveAt(index);
    return index >= 0;
}

SWCharString CParamLineArgs::GetCommandLine() const {
    SWCharString line = QuotedIfSpaced(m_programName);
    for (const auto& [name, value] : m_switches) {
        line << L" -" << name;
        if (!value.isEmpty())
            line << L" " << QuotedIfSpaced(value);
    }
    return line;
}

void CParamLineArgs::GetArguments(SIArray<SWCharString>& args) const {
    AddArguments(args, Unquoted);
}

void CParamLineArgs::GetQuotedArguments(SIArray<SWCharString>& args) const {
    AddArguments(args, QuotedForChild);
}

void CParamLineArgs::AddArguments(SIArray<SWCharString>& args, Quoting quote) const {
    MORLUND_CHECK(args.GetSize() == 0);
    MORLUND_CHECK(!m_programName.isEmpty());

    args.Add(quote(m_programName));
    for (const auto& [name, value] : m_switches) {
        args.Add(L"-" + name);
        if (!value.isEmpty())
            args.Add(quote(value));
    }
}

}  // namespace MorlundS301
