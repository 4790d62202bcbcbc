#include "comkit/subclass.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Counts a window's text twice, and throws at a new text.
class Doubler : public comkit::SubclassedWindow {
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override {
        if (message.id == WM_SETTEXT)
            throw std::runtime_error("handler failed");
        if (message.id == WM_GETTEXTLENGTH)
            return 2 * DefaultProcessing(message);
        return comkit::kUnhandled;
    }
};

HWND MakeEdit() {
    return CreateWindowW(L"EDIT", L"abc", 0, 0, 0, 50, 20, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

LRESULT Length(HWND window) {
    return SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
}

TEST(Subclass, EitherSideMayEndFirst) {
    std::optional<Doubler> doubler(std::in_place);
    const HWND first = MakeEdit();
    ASSERT_TRUE(doubler->SubclassWindow(first));
    DestroyWindow(first);
    EXPECT_EQ(doubler->Window(), nullptr);
    EXPECT_FALSE(doubler->SubclassWindow(first));

    const HWND second = MakeEdit();
    ASSERT_TRUE(doubler->SubclassWindow(second));
    SetWindowTextW(second, L"dropped");
    EXPECT_EQ(Length(second), 6);
    doubler.reset();
    EXPECT_EQ(Length(second), 3);
    DestroyWindow(second);
}

}  // namespace
