// What the masked edit box and the masked combo box share: the engine's operations on a subclassed control
// whose text is kept by an edit window.
#pragma once

#include <windows.h>

#include "comkit/subclass.h"
#include "prompt/mask/MaskBase.h"

class CMaskWindow : public comkit::SubclassedWindow, public CMaskBase {
public:
    // Shows the mask's empty layout, or no text.
    void ReapplyMask() { ClearText(); }

    void SetPassword(bool on) override;
    wchar_t GetPasswordChar() const override;
    void SetPasswordChar(wchar_t character) override;
    bool GetText(SWCharString& text) const override;
    void SetWindowText(const wchar_t* text) override;
    bool GetModify() const override;
    void SetModify(bool modified) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end, bool noScroll) override;
    HWND GetHwnd() const override { return Window(); }
    DWORD GetStyle() const override;
    void SetFocus() override;
    LRESULT SendMessage(UINT id, WPARAM wParam, LPARAM lParam) const override;
    int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) override;

protected:
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override {
        return CMaskBase::ProcessWindowMessage(message);
    }

private:
    virtual HWND EditWindow() const = 0;
};
