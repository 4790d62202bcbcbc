// Lists of names in one text, separated by commas, as the switches and the plug-ins write them.
#pragma once

#include "morlund/base/containers.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// The pieces of a text between its commas, without the empty ones.
SIArray<SWCharString> SplitAtCommas(const SWCharString& list);

SWCharString JoinWithCommas(const SIArray<SWCharString>& pieces);

}  // namespace MorlundS301
