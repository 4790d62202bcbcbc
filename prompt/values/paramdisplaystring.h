// The texts by which lists show the host's values: "NULL", "1,234.500 - a description", "[1.000..5.000)".
//
// Long strings and descriptions are cut, so two values can look the same. Whatever the host refuses to tell
// is left out. A missing value gives E_POINTER.
#pragma once

#include <windows.h>

#include "comkit/automation.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

HRESULT MakeSingleValDisplayString(ISReportParameterSingleValue* value, TzReportVariableValueType type,
                                   LCID locale, comkit::Bstr& text);
HRESULT MakeRangeValDisplayString(ISReportParameterRangeValue* range, TzReportVariableValueType type,
                                  LCID locale, comkit::Bstr& text);

// E_INVALIDARG if the value lacks the interface of the kind that it claims to be.
HRESULT MakeParamDisplayString(ISReportParameterValue* value, TzReportVariableValueType type, LCID locale,
                               comkit::Bstr& text);

// The same texts, without a round trip through a BSTR. Empty where the forms above fail.
MorlundS301::SWCharString SingleValDisplayText(ISReportParameterSingleValue* value,
                                               TzReportVariableValueType type, LCID locale);
MorlundS301::SWCharString RangeValDisplayText(ISReportParameterRangeValue* range,
                                              TzReportVariableValueType type, LCID locale);
MorlundS301::SWCharString ParamDisplayText(ISReportParameterValue* value, TzReportVariableValueType type,
                                           LCID locale);
