// What the conversions of a date-time into other forms have in common.
#pragma once

#include "morlund/base/check.h"
#include "morlund/time/stime.h"

// Whether there is a date-time, and a valid one. A macro, so that the report names the conversion's source.
#define MORLUND_CHECK_CONVERTIBLE(dateTime) \
    MORLUND_CHECK(dateTime && dateTime->IsValid(), "Input SDateTime value is NULL or not valid")
