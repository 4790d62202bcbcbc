// Tab stops and mnemonics within one dialog window, for a control whose container runs the message loop.
#pragma once

#include <windows.h>

#include <vector>

namespace comkit {

bool IsKeyDown(int virtualKey);

// These go by the child's own style, so that they also hold before the dialog is shown.
bool IsShown(HWND child);
bool IsUsable(HWND child);  // shown and enabled

// Touches only a child whose state changes.
void SetEnabled(HWND child, bool enable);

// Leaves a hidden child disabled, because the dialog manager would still pass it its mnemonic.
void EnableIfShown(HWND child, bool enable);

// Whether the window, or one within it, has the focus.
bool HoldsFocus(HWND window);

// The visible, enabled tab stop that follows or precedes `child`; the first or last for no child. Null when
// there is none that way.
HWND AdjacentTabStop(HWND dialog, HWND child, bool backwards);

// The child of the dialog that is, or contains, the window with the focus.
HWND FocusedChild(HWND dialog);

// Moves the focus as the Tab key does, which selects the text of an edit box.
void FocusChild(HWND dialog, HWND child);

// Alt and a letter, for each label and button that underlines one.
std::vector<ACCEL> MnemonicKeys(HWND dialog);

// Presses the button, or goes to the field after the label, that has the key as its mnemonic. The key is a
// character or a virtual key. False if no visible, enabled child has it.
bool TriggerMnemonic(HWND dialog, const MSG& key);

}  // namespace comkit
