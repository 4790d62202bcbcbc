// A date or time picker of the panel. It keeps its own behaviour.
#pragma once

#include <windows.h>

#include <optional>

#include "comkit/subclass.h"

class Picker : public comkit::SubclassedWindow {
public:
    std::optional<SYSTEMTIME> Get() const;

    // A picker holds back the digits that were typed into it until their number is complete, or it loses the
    // focus. Neither the Enter key nor a mnemonic takes the focus away.
    void FinishTyping();

    // False if the picker does not show the value afterwards.
    bool Show(const SYSTEMTIME& value);

    // Admits all of both days. A picker compares date and time of day although it shows only one of them.
    void LimitToDays(SYSTEMTIME first, SYSTEMTIME last);
    void RemoveLimits();

    // As a new picker: without limits, at the present moment.
    void Restart();
};
