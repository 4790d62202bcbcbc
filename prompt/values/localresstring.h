// The texts of the DLL's string table, in the language that the resource loader picks.
#pragma once

#include "morlund/text/messagearguments.h"
#include "morlund/text/sstring.h"

// The text as it stands, up to 1023 units. Empty for an id that has none.
MorlundS301::SWCharString LoadResString(int id);

// A message with numbered placeholders (see messagearguments.h). One without an argument is left out.
//
//     LocalResString(IDS_VALUE_OUT_OF_RANGE).AddArg(minimum).AddArg(maximum).GetString()
class LocalResString {
public:
    explicit LocalResString(int id) : m_nId(id), m_sTemplate(LoadResString(id)) {}
    explicit LocalResString(const MorlundS301::SWCharString& pattern) : m_sTemplate(pattern) {}

    // Adds the next argument: a text, a character or a number.
    LocalResString& AddArg(const auto& argument) {
        m_arguments.Add(argument);
        return *this;
    }

    MorlundS301::SWCharString GetString() const;

private:
    MorlundS301::MessageArguments m_arguments;
    int m_nId = 0;
    MorlundS301::SWCharString m_sTemplate;
};
