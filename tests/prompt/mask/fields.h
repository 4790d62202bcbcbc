// A real edit box or combo box with the engine behind it, set up as the panel does it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/base/owner.h"
#include "prompt/mask/MaskComb.h"
#include "prompt/mask/MaskEdit.h"
#include "support/texts.h"
#include "support/user_input.h"

// Puts a real edit box or combo box under the mask engine, so that a test can drive it with keys,
// the clipboard and window messages. Field creates the window, subclasses it and attaches its
// edit; Reset then gives type, mask and text, input goes to the inner edit, and the value is asked
// of the outer window. EachField runs a suite on both kinds.
constexpr wchar_t kPhoneMask[] = L"(000) 000-0000";
constexpr wchar_t kDateMask[] = L"00/00/0000";

enum class Kind { EditBox, ComboBox };

class Field : public testing::Test {
protected:
    // Members are built in the order of their declaration: frame before window, its child; window
    // before edit; both engine objects before control, which refers to one of them.
    explicit Field(Kind kind)
        : window(kind == Kind::ComboBox ? AddChild(L"ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL)
                                        : AddChild(L"Edit", ES_AUTOHSCROLL)),
          edit(kind == Kind::ComboBox ? EditOfCombo(window) : window),
          control(kind == Kind::ComboBox ? static_cast<CMaskWindow&>(combo) : editBox) {
        combo.SetBlockSetText(true);
        EXPECT_TRUE(control.SubclassWindow(window));
        EXPECT_TRUE(control.AttachEdit());
        SetFocus(window);
    }

    // Type and mask go in before the text because they decide how it is laid out: 12.500 as a
    // number under 999.99 becomes 012.50. Home then lets typing start at the front.
    void Reset(const std::wstring& mask, const std::wstring& text = L"",
               TzReportVariableValueType type = tzRVString) {
        control.SetType(type);
        control.SetEditMask(mask.c_str());
        control.ReapplyMask();
        control.SetText(text.c_str());
        Press(VK_HOME);
    }

    void Press(int key, std::initializer_list<int> modifiers = {}) { PressKey(edit, key, modifiers); }
    void Type(std::wstring_view text) { TypeText(edit, text); }
    void Select(int start, int end) { SendMessageW(edit, EM_SETSEL, start, end); }

    void Paste(std::wstring_view text) {
        SetClipboardText(text);
        Press('V', {VK_CONTROL});
    }

    // The text, with the selection in brackets.
    std::wstring Shown() const {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return WindowText(edit).insert(end, L"]").insert(start, L"[");
    }

    // The question marks show that the terminator was really written. A negative answer becomes a
    // huge size_t, for which at() throws.
    static std::wstring ValueTextOf(HWND asked, size_t bufferSize = 65536) {
        std::vector<wchar_t> buffer(bufferSize, L'?');
        const size_t length =
            SendMessageW(asked, WM_GETVALUETEXT, bufferSize, reinterpret_cast<LPARAM>(buffer.data()));
        EXPECT_EQ(buffer.at(length), L'\0');
        return {buffer.data(), length};
    }

    std::wstring ValueText() const { return ValueTextOf(window); }

    HWND AddChild(const wchar_t* windowClass, DWORD style) {
        return CreateWindowW(windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 280, 100, frame.get(),
                             nullptr, nullptr, nullptr);
    }

    // Destroying the frame destroys its children too, so window and edit are plain handles.
    const MorlundS301::Owner<HWND, DestroyWindow> frame{CreateWindowW(
        L"Static", L"", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr, nullptr, nullptr)};
    const HWND window;
    const HWND edit;
    CMaskEdit editBox;
    CMaskComb combo;
    CMaskWindow& control;
};

// A suite that runs once on each kind of field.
class EachField : public testing::WithParamInterface<Kind>, public Field {
protected:
    EachField() : Field(GetParam()) {}
};

// The name is chosen by index and must follow the order in testing::Values.
#define RUN_ON_EACH_FIELD(suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(Kind::EditBox, Kind::ComboBox), \
                             [](const auto& run) { return run.index == 0 ? "EditBox" : "ComboBox"; })
