// Tells a duplicate from a different value that merely looks the same in a list.
#pragma once

#include <windows.h>

#include "prompt/interfaces/kestrin.h"

// Numbers, dates and times compare by what they stand for, texts without regard to case. What stands at the
// open end of a range plays no part. Values that the host will not reveal count as different, but a value
// whose kind the host will not tell is known by the interface that it offers.
bool IsSameValue(TzReportVariableValueType type, ISReportParameterValue* a, ISReportParameterValue* b);
