/*
 * Drives a date-time picker through its messages and keeps no value of its own, so each read asks
 * the window. Show sets a value and then reads it back through Get to learn whether it was taken.
 * Restart lifts the limits before it sets the present moment, which limits left from before could
 * refuse.
 */
#include "prompt/panel/picker.h"

#include <commctrl.h>

#include <tuple>

#include "comkit/keyboard.h"

namespace {

// Leaves out the day of the week and the milliseconds, so that a difference in these alone does
// not count as a refusal in Show.
auto ToTheSecond(const SYSTEMTIME& time) {
    return std::tuple(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

}  // namespace

std::optional<SYSTEMTIME> Picker::Get() const {
    SYSTEMTIME value{};
    return Window() && DateTime_GetSystemtime(Window(), &value) == GDT_VALID ? std::optional(value)
                                                                             : std::nullopt;
}

void Picker::FinishTyping() {
    if (!comkit::HoldsFocus(Window()))
        return;
    SetFocus(nullptr);
    SetFocus(Window());
}

bool Picker::Show(const SYSTEMTIME& value) {
    // Not every picker admits that it has passed over a value outside its limits.
    const std::optional<SYSTEMTIME> shown =
        DateTime_SetSystemtime(Window(), GDT_VALID, &value) ? Get() : std::nullopt;
    return shown && ToTheSecond(*shown) == ToTheSecond(value);
}

void Picker::LimitToDays(SYSTEMTIME first, SYSTEMTIME last) {
    first.wHour = first.wMinute = first.wSecond = first.wMilliseconds = 0;
    // With 5 May as the last day, 18:00 on 5 May still passes, because the upper limit becomes
    // 23:59:59.
    last.wHour = 23;
    last.wMinute = last.wSecond = 59;
    const SYSTEMTIME limits[] = {first, last};
    DateTime_SetRange(Window(), GDTR_MIN | GDTR_MAX, limits);
}

void Picker::RemoveLimits() {
    // No limit is named, but not every picker does without the array.
    const SYSTEMTIME unused[2] = {};
    DateTime_SetRange(Window(), 0, unused);
}

void Picker::Restart() {
    RemoveLimits();
    SYSTEMTIME now;
    GetLocalTime(&now);
    DateTime_SetSystemtime(Window(), GDT_VALID, &now);
}
