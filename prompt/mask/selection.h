// How Shift with a caret key changes the selection of a masked field. The field's caret is itself a selected
// character, which stays selected as the anchor while the selection grows to either side of it.
#pragma once

struct Selection {
    int start;
    int end;    // exclusive
    int caret;  // the end that moves

    int Length() const { return end - start; }
};

Selection ExtendLeft(Selection selection);
Selection ExtendRight(Selection selection, int nPositions);
Selection ExtendToHome(Selection selection);
Selection ExtendToEnd(Selection selection, int nPositions);
