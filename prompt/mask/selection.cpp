#include "prompt/mask/selection.h"

#include <algorithm>

Selection ExtendLeft(Selection selection) {
    auto [start, end, caret] = selection;
    if (caret <= 0)
        return selection;

    // Once only the anchor is left, the caret is at its start again.
    if (--caret == start + 1 && selection.Length() == 2)
        --caret;
    return caret < start ? Selection{start - 1, end, caret} : Selection{start, std::max(end - 1, 0), caret};
}

Selection ExtendRight(Selection selection, int nPositions) {
    auto [start, end, caret] = selection;

    // The anchor is selected already, so the first step goes past it.
    if (++caret == end && selection.Length() == 1)
        ++caret;
    return caret < end ? Selection{start + 1, end, std::min(caret, nPositions)}
                       : Selection{start, end + 1, std::min(caret, nPositions)};
}

Selection ExtendToHome(Selection selection) {
    const bool anchorIsAtStart = selection.caret != selection.start;
    return {0, anchorIsAtStart ? selection.start + 1 : selection.end, 0};
}

Selection ExtendToEnd(Selection selection, int nPositions) {
    const bool anchorIsAtEnd = selection.caret != selection.end;
    return {anchorIsAtEnd ? std::max(selection.end - 1, 0) : selection.start, nPositions, nPositions - 1};
}
