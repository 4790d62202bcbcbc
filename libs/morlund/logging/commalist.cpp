/*
 * Splits a text at its commas and joins pieces again. A piece that holds a comma itself does not
 * survive the round trip.
 */
#include "morlund/logging/commalist.h"

#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {

SIArray<SWCharString> SplitAtCommas(const SWCharString& list) {
    SIArray<SWCharString> pieces;
    SStringHelper::Tokenize(list, pieces, L",", false, false);
    return pieces;
}

SWCharString JoinWithCommas(const SIArray<SWCharString>& pieces) {
    SWCharString list;
    // Empty pieces at the front leave no comma.
    for (const SWCharString& piece : pieces)
        list << (list.isEmpty() ? L"" : L",") << piece;
    return list;
}

}  // namespace MorlundS301
