/*
 * Reads and writes the host's calendar texts and formats OLE dates for the user. A form is a
 * keyword with a run of SYSTEMTIME members, and Parse and Write both walk that run, so they agree
 * on the order of the fields. Split only cuts a text into pieces; what the pieces must look like
 * is decided by Parse and, more strictly, by IsPlainCalendarText. The user's texts take another
 * path, through ToSystemTime to the Windows formatters.
 */
#include "prompt/values/calendartext.h"

#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "morlund/text/neutralstr.h"
#include "morlund/text/sstringconv.h"
#include "prompt/resources/resource.h"
#include "prompt/values/localresstring.h"

using namespace MorlundS301;

namespace {

using Field = WORD SYSTEMTIME::*;

// The order matters: the date form takes the first three members, the time form the last three,
// and the texts list their fields in the same order.
constexpr Field kFields[] = {&SYSTEMTIME::wYear, &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDay,
                             &SYSTEMTIME::wHour, &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond};

struct Form {
    const wchar_t* keyword;
    std::span<const Field> fields;
};

constexpr Form kDateForm = {L"Date", std::span(kFields).first(3)};
constexpr Form kTimeForm = {L"Time", std::span(kFields).last(3)};
constexpr Form kDateTimeForm = {L"DateTime", kFields};

// The trimmed pieces of "keyword( field, field ) rest".
struct Pieces {
    SWCharString keyword;
    std::vector<SWCharString> fields;
    SWCharString rest;
};

SWCharString Trimmed(std::wstring_view piece) {
    SWCharString text(piece);
    text.trim();
    return text;
}

// The last of `maxFields` fields takes all that remains, commas included.
// A null unit, which a host's text may hold, would end the comparison of the keyword and the reading of a
// field: "Date\0x( 2007, 3, 9 )" is no date.
std::optional<Pieces> Split(std::wstring_view text, size_t maxFields = SIZE_MAX) {
    if (text.find(L'\0') != text.npos)
        return std::nullopt;
    const size_t open = text.find(L'(');
    const size_t close = text.find(L')');
    // This covers a missing "(" too, since npos is greater than any position of the ")".
    if (close == text.npos || open > close)
        return std::nullopt;

    Pieces pieces = {Trimmed(text.substr(0, open)), {}, Trimmed(text.substr(close + 1))};
    size_t start = open + 1;
    // With a limit of 3, "Date( 2007, 3, 9, 5 )" gives "2007", "3" and "9, 5". A comma behind the
    // ")" and no comma at all both end the loop, as neither position is below that of the ")".
    for (size_t comma; pieces.fields.size() + 1 < maxFields && (comma = text.find(L',', start)) < close;
         start = comma + 1)
        pieces.fields.push_back(Trimmed(text.substr(start, comma - start)));
    pieces.fields.push_back(Trimmed(text.substr(start, close - start)));
    return pieces;
}

// Sets only the members of the form, so the caller must have filled the others. They are written
// one by one, and a bad third field leaves the first two changed.
bool Parse(const Form& form, const SWCharString& text, SYSTEMTIME& record) {
    const std::optional<Pieces> pieces = Split(text.view(), form.fields.size());
    if (!pieces || pieces->keyword.compareNoCase(form.keyword) != 0 ||
        pieces->fields.size() != form.fields.size())
        return false;

    for (size_t i = 0; i < form.fields.size(); ++i) {
        int number;
        if (!NeutralString::ToInt(pieces->fields[i], number))
            return false;
        // The cast drops the high bits: 65543 is stored as 7.
        record.*form.fields[i] = static_cast<WORD>(number);
    }
    return true;
}

// The digit test turns away signs, points and inner blanks, which the reading of numbers might let
// pass. It says nothing about size, so ToUShort has to judge a field such as 70000.
bool IsPlainField(const SWCharString& field) {
    unsigned short number;
    return !field.isEmpty() && field.view().find_first_not_of(L"0123456789") == std::wstring_view::npos &&
           NeutralString::ToUShort(field, number);
}

bool Write(const Form& form, const SYSTEMTIME& record, SWCharString& text) {
    text = form.keyword;
    const wchar_t* separator = L"( ";
    // The first round takes "( " and leaves ", " behind for all later ones.
    for (Field field : form.fields)
        text << std::exchange(separator, L", ") << record.*field;
    text << L" )";
    return true;
}

// GetDateFormatW and GetTimeFormatW have the same signature, so one pointer type serves both. A
// date that cannot be converted, a refusal by the formatter and a text too long for the buffer all
// give an empty text.
SWCharString FormatForUser(DATE date, decltype(GetDateFormatW)* format, DWORD flags) {
    constexpr int kMaxText = 512;
    const std::optional<SYSTEMTIME> record = ToSystemTime(date);
    wchar_t text[kMaxText];
    return record && format(LOCALE_USER_DEFAULT, flags, &*record, nullptr, text, kMaxText) ? text : L"";
}

}  // namespace

// Clearing first leaves the time at midnight. The day of the week stays 0 whatever the date is.
bool ParseDateValueText(const SWCharString& text, SYSTEMTIME& record) {
    record = {};
    return Parse(kDateForm, text, record);
}

bool ParseTimeValueText(const SWCharString& text, SYSTEMTIME& record) {
    // Supplies the date, which the text does not have. The milliseconds are cleared because they
    // would otherwise come from the clock and differ between two readings of one text.
    GetSystemTime(&record);
    record.wMilliseconds = 0;
    return Parse(kTimeForm, text, record);
}

bool ParseDateTimeValueText(const SWCharString& text, SYSTEMTIME& record) {
    record = {};
    return Parse(kDateTimeForm, text, record);
}

// Looks neither at the keyword nor at the number of fields, so the answer means something only for
// a text that one of the parsers has accepted.
bool IsPlainCalendarText(const SWCharString& text) {
    const std::optional<Pieces> pieces = Split(text.view());
    return pieces && pieces->rest.isEmpty() && std::ranges::all_of(pieces->fields, IsPlainField);
}

bool MakeDateValueText(SYSTEMTIME record, SWCharString& text) {
    return Write(kDateForm, record, text);
}

bool MakeTimeValueText(SYSTEMTIME record, SWCharString& text) {
    return Write(kTimeForm, record, text);
}

bool MakeDateTimeValueText(SYSTEMTIME record, SWCharString& text) {
    return Write(kDateTimeForm, record, text);
}

std::optional<SYSTEMTIME> ToSystemTime(DATE date) {
    SYSTEMTIME record;
    return !std::isnan(date) && VariantTimeToSystemTime(date, &record) ? std::optional(record) : std::nullopt;
}

SWCharString FormatDateText(DATE date) {
    return FormatForUser(date, GetDateFormatW, DATE_SHORTDATE);
}

SWCharString FormatTimeText(DATE date) {
    return FormatForUser(date, GetTimeFormatW, 0);
}

// The date is the first argument and the time the second; the pattern in the string table decides
// where each one stands.
SWCharString FormatDateTimeText(DATE date) {
    return LocalResString(IDS_DATE_AND_TIME)
        .AddArg(FormatDateText(date))
        .AddArg(FormatTimeText(date))
        .GetString();
}
