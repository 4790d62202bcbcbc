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

// Adds 100 to a window's text length, in front of the procedure that the window had.
WNDPROC g_beneath = nullptr;

LRESULT CALLBACK AddHundred(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_beneath, window, id, wParam, lParam);
    return id == WM_GETTEXTLENGTH ? result + 100 : result;
}

TEST(Subclass, AProcedureInstalledLaterKeepsItsPlace) {
    const HWND edit = MakeEdit();
    std::optional<Doubler> doubler(std::in_place);
    ASSERT_TRUE(doubler->SubclassWindow(edit));
    g_beneath = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AddHundred)));
    EXPECT_EQ(Length(edit), 106);

    // The object lets go, while the later procedure still calls the one beneath it.
    doubler.reset();
    EXPECT_EQ(Length(edit), 103);

    // A window has one object at a time.
    Doubler again;
    Doubler other;
    ASSERT_TRUE(again.SubclassWindow(edit));
    EXPECT_FALSE(other.SubclassWindow(edit));
    EXPECT_EQ(Length(edit), 106);

    DestroyWindow(edit);
    EXPECT_EQ(again.Window(), nullptr);
    EXPECT_EQ(other.Window(), nullptr);
}

// Lets go of its window while it handles a text length, and then asks the window for it.
class Leaver : public comkit::SubclassedWindow {
public:
    explicit Leaver(std::optional<Leaver>& self) : m_self(self) {}

private:
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override {
        if (message.id != WM_GETTEXTLENGTH)
            return comkit::kUnhandled;
        m_self.reset();
        return DefaultProcessing(message);
    }

    std::optional<Leaver>& m_self;
};

TEST(Subclass, ObjectMayEndWhileItHandlesAMessage) {
    const HWND edit = MakeEdit();
    std::optional<Leaver> leaver;
    leaver.emplace(leaver);
    ASSERT_TRUE(leaver->SubclassWindow(edit));
    EXPECT_EQ(Length(edit), 3);
    EXPECT_FALSE(leaver);
    EXPECT_EQ(Length(edit), 3);
    DestroyWindow(edit);
}

}  // namespace
