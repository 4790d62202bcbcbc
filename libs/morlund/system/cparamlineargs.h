// A parsed command line: the program name and an ordered list of switches, each with an optional value.
//
// A switch is an argument that begins with '-'; the argument after it, unless that is a switch too, is its
// value. Other arguments are dropped. Names are kept without their dashes and compared without regard to
// case.
#pragma once

// GetCommandLine is a macro of this header, and must mean the same in every source.
#include <windows.h>

#include "morlund/base/containers.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

class CParamLineArgs {
public:
    CParamLineArgs() = default;
    CParamLineArgs(int argc, const char* const* argv) { Parse(argc, argv); }
    CParamLineArgs(int argc, const wchar_t* const* argv) { Parse(argc, argv); }
    explicit CParamLineArgs(const SWCharString& commandLine) { Parse(commandLine); }
    virtual ~CParamLineArgs() = default;

    // Each replaces the program name and the switches. A vector ends at its first null pointer, whatever
    // `argc` says. An empty text changes nothing.
    void Parse(int argc, const char* const* argv);
    void Parse(int argc, const wchar_t* const* argv);
    void Parse(const SWCharString& commandLine);

    // The index of the switch, or -1.
    int FindSwitch(const SWCharString& name) const;

    // Leaves `value` alone when the switch is absent.
    bool GetValue(const SWCharString& name, SWCharString& value) const;

    SWCharString GetProgramName() const { return m_programName; }
    void SetProgramName(const SWCharString& name) { m_programName = name; }

    // A switch that is set again moves to the end. An empty value is no value.
    void SetSwitch(const SWCharString& name, const SWCharString& value);
    bool RemoveSwitch(const SWCharString& name);
    void RemoveAll() { m_switches.RemoveAll(); }

    // The text for Parse and for people. It is not safe to start a program with: see GetQuotedArguments.
    // Parse reads it back as it was, unless a value holds a double quote or begins with '-', a switch's name
    // is empty, begins with '-' or holds white space, or the program name is empty or holds a quote: the text
    // has no way to write those.
    SWCharString GetCommandLine() const;

    // Fills an empty array with the program name, the switches and their values.
    void GetArguments(SIArray<SWCharString>& args) const;

    // The same, quoted so that each value reaches a child process as exactly one argument. A value that is
    // properly quoted already stays as it is.
    void GetQuotedArguments(SIArray<SWCharString>& args) const;

private:
    struct Switch {
        SWCharString name;
        SWCharString value;
    };
    using Quoting = SWCharString (*)(const SWCharString&);

    void ParseArguments(const SIArray<SWCharString>& arguments);
    void AddArguments(SIArray<SWCharString>& args, Quoting quote) const;

    SIArray<Switch> m_switches;
    SWCharString m_programName;
};

}  // namespace MorlundS301
