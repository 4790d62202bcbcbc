// Dates and times as text: the forms in which they travel to and from the host,
//
//     Date( 2007, 3, 9 )    Time( 14, 5, 0 )    DateTime( 2007, 3, 9, 14, 5, 0 )
//
// and the user's own forms, for hints and messages.
#pragma once

#include <windows.h>

#include <optional>

#include "morlund/text/sstring.h"

// The parsers check the form only, so month 13 passes, and they are lenient: case and blanks do not matter,
// a field ends at a '.' or a blank and keeps its low 16 bits, and what follows the ")" is ignored.
// A time is put on today's date in UTC. After a failure the record is of no use. CalendarType::Read takes
// only what a text says.
bool ParseDateValueText(const MorlundS301::SWCharString& text, SYSTEMTIME& record);
bool ParseTimeValueText(const MorlundS301::SWCharString& text, SYSTEMTIME& record);
bool ParseDateTimeValueText(const MorlundS301::SWCharString& text, SYSTEMTIME& record);

// Whether a text that parses says no more than what is read from it: each field is one plain number of
// 16 bits, and only blanks follow the ")".
bool IsPlainCalendarText(const MorlundS301::SWCharString& text);

// The writers always succeed.
bool MakeDateValueText(SYSTEMTIME record, MorlundS301::SWCharString& text);
bool MakeTimeValueText(SYSTEMTIME record, MorlundS301::SWCharString& text);
bool MakeDateTimeValueText(SYSTEMTIME record, MorlundS301::SWCharString& text);

// Nothing for a number that is no OLE date.
std::optional<SYSTEMTIME> ToSystemTime(DATE date);

// An OLE date in the user's short date and time formats. What cannot be formatted is empty.
MorlundS301::SWCharString FormatDateText(DATE date);
MorlundS301::SWCharString FormatTimeText(DATE date);
MorlundS301::SWCharString FormatDateTimeText(DATE date);
