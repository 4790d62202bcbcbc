#include "prompt/mask/MaskWindow.h"

#include <string>

void CMaskWindow::SetPassword(bool on) {
    SetWindowLongW(EditWindow(), GWL_STYLE, on ? GetStyle() | ES_PASSWORD : GetStyle() & ~ES_PASSWORD);
}

wchar_t CMaskWindow::GetPasswordChar() const {
    return SendMessage(EM_GETPASSWORDCHAR, 0, 0);
}

void CMaskWindow::SetPasswordChar(wchar_t character) {
    SendMessage(EM_SETPASSWORDCHAR, character, 0);
}

// A text that cannot be buffered throws std::bad_alloc: read as empty, it would pass for an empty field.
bool CMaskWindow::GetText(SWCharString& text) const {
    std::wstring buffer(GetWindowTextLengthW(Window()), L'\0');
    GetWindowTextW(Window(), buffer.data(), buffer.size() + 1);
    text = buffer.c_str();
    return !text.isEmpty();
}

void CMaskWindow::SetWindowText(const wchar_t* text) {
    ::SetWindowTextW(Window(), text);
}

bool CMaskWindow::GetModify() const {
    return SendMessage(EM_GETMODIFY, 0, 0) != 0;
}

void CMaskWindow::SetModify(bool modified) {
    SendMessage(EM_SETMODIFY, modified, 0);
}

void CMaskWindow::GetSel(int& start, int& end) const {
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

void CMaskWindow::SetSel(int start, int end, bool noScroll) {
    SendMessage(EM_SETSEL, start, end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET, 0, 0);
}

DWORD CMaskWindow::GetStyle() const {
    return GetWindowLongW(EditWindow(), GWL_STYLE);
}

void CMaskWindow::SetFocus() {
    ::SetFocus(Window());
}

LRESULT CMaskWindow::SendMessage(UINT id, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(EditWindow(), id, wParam, lParam);
}

int CMaskWindow::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    return ::MessageBoxW(Window(), text, caption, type);
}
