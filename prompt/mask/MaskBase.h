// The masked-input engine: lets an edit mask govern what is typed into a field, and checks whole values.
// It reaches its control only through the virtual operations, which MaskWindow.h puts on real windows.
//
// Without a mask, and in password mode, the control is left to itself. With one, the text always has the
// mask's layout, and the caret is one selected character, which typing overwrites.
//
// MaskBase.cpp has the mask and the text, MaskBaseEditing.cpp the user's input, and MaskBaseValidation.cpp
// the checks and the value text.
#pragma once

#include <windows.h>

#include <cfloat>
#include <optional>
#include <string>

#include "comkit/message.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"
#include "prompt/mask/masklanguage.h"
#include "prompt/mask/masktext.h"
#include "prompt/mask/selection.h"
#include "prompt/mask/valuecheck.h"

// Asks a masked control for its GetValueText. wParam is the size of a buffer in units and lParam the buffer;
// the result is the number of units written before the terminator. A control that cannot read its text, as
// when memory runs out, answers kValueTextUnread and writes nothing: an empty field writes its terminator.
constexpr UINT WM_GETVALUETEXT = WM_APP + 0x21F;
constexpr LRESULT kValueTextUnread = -1;

class CMaskBase {
public:
    using SWCharString = MorlundS301::SWCharString;

    virtual ~CMaskBase() = default;

    // ---- Settings ----

    // The limits are numbers, OLE dates or the lengths of a string, as the type has it.
    bool m_bRangeLimit = false;
    double m_dMin = 0.0;
    double m_dMax = DBL_MAX;

    void SetType(TzReportVariableValueType type) { m_Type = type; }

    // For an engine that only validates: touches no window.
    void SetMask(const SWCharString& mask);

    // For an engine with a control: lays the control's input into the new mask, or turns on password mode.
    void SetEditMask(const SWCharString& mask);

    bool IsMaskActive() const { return !m_sMask.isEmpty() && !m_bPassword; }
    static bool IsPasswordMask(const SWCharString& mask);

    // ---- The text ----

    // Under a mask, takes a text with its literals at their places, or one that GetValueText gave. A number
    // in the user's form has its digits laid around the mask's decimal point.
    virtual void SetText(const SWCharString& value);
    void ClearText() { SetText({}); }

    // What the control shows. A text that cannot be read throws, so that it never passes for an empty one.
    SWCharString GetCurrentText() const;

    // What the host gets: a neutral number, "True" or "False", or the input with the mask's literals.
    SWCharString GetValueText() const;

    // Whether the text was edited or replaced since SetText, even if it reads the same again.
    bool IsModified() const;

    // ---- Validation ----

    // These check a text in the user's form. The position is that of the character at fault, or -1.
    // ValidateValue writes the message only on failure; Validate writes an empty one for a text that passes.
    // Pointers may be null.
    bool ValidateValue(const SWCharString& text, int& position, SWCharString& message);
    bool Validate(const SWCharString& text, int* position, SWCharString* message);

    // The same as Validate, for a value text of the host.
    bool ValidateText(const SWCharString& valueText, int* position, SWCharString* message);

    // These tell the user what is wrong, and put the focus and the caret there. The first checks what the
    // control shows, the second the value text that the control stands for.
    bool ValidateCurrentText(const wchar_t* caption, UINT type);
    bool ValidateValueText(const SWCharString& valueText, const wchar_t* caption, UINT type);

    // Puts a number or an amount into the user's form, and copies any other text.
    bool NeutralToDisplayText(const SWCharString& valueText, SWCharString& display) const;

    // ---- The control ----

    virtual bool AttachEdit() { return true; }
    virtual void SetPassword(bool on) = 0;
    virtual wchar_t GetPasswordChar() const = 0;
    virtual void SetPasswordChar(wchar_t character) = 0;
    virtual bool GetText(SWCharString& text) const = 0;
    virtual void SetWindowText(const wchar_t* text) = 0;
    virtual bool GetModify() const = 0;
    virtual void SetModify(bool modified) = 0;
    virtual int GetLimitText() const { return m_nLimitText; }
    virtual bool LimitText(int limit);
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end, bool noScroll) = 0;
    virtual HWND GetHwnd() const = 0;
    virtual DWORD GetStyle() const = 0;
    virtual void SetFocus() = 0;
    virtual LRESULT SendMessage(UINT id, WPARAM wParam, LPARAM lParam) const = 0;
    virtual int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) = 0;
    virtual bool IsEditable() const { return true; }

protected:
    // Sees the control's messages before the control does.
    comkit::Answer ProcessWindowMessage(const comkit::Message& message);

    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void Copy();

private:
    // The mask and the text
    bool ApplyPasswordMode(const SWCharString& mask);
    void ChangeMask(const SWCharString& mask);
    void LimitToMask();
    MaskedText LayOut(std::wstring_view value) const;
    std::optional<MaskedText> LayOutNumberInMask(double number) const;
    MaskedText GetMaskedText() const;
    void UpdateWindowText(MaskedText text);
    bool HasFocus() const;

    // The caret
    Selection GetSelection() const;
    void Select(Selection selection);
    void SetCaret(int position);
    void EnsureCharSelected();
    void MoveCaretForward(int position);
    void MoveCaretBackward(int position);
    bool IsSecondHalfAt(int position) const;

    // The user's input under an active mask. A handler returns true if it has consumed the message.
    bool OnInput(const comkit::Message& message);
    bool OnKeyDown(UINT key);
    void OnKeyUp(UINT key);
    void OnSetFocus() { EnsureCharSelected(); }
    void OnLeftRight(UINT key, bool shift);
    void OnHomeEnd(UINT key, bool shift);
    void OnLButtonDown(int x) { m_xButtonDown = x; }
    void OnLButtonUp(int x);
    bool OnChar(wchar_t character);
    bool OnUnicodeChar(WPARAM codePoint);
    void InsertChar(wchar_t character);
    std::optional<wchar_t> CheckTypedChar(wchar_t character, int position) const;
    void DeleteSelection(UINT key);
    void Cut();
    void Paste();
    bool TakesInput() const { return IsEditable() && !IsReadOnly(); }
    int Overwrite(Selection selection, std::wstring_view input, int position);

    // Validation and the value text
    // The length limits of a string count the value text, which the caller gives by its length.
    Verdict CheckDisplayText(const SWCharString& text);
    Verdict CheckDisplayText(const SWCharString& text, unsigned valueLength);
    Verdict CheckValueText(const SWCharString& valueText);
    Verdict CheckString(const SWCharString& text, unsigned valueLength);
    std::wstring MaskedValueText(const MaskedText& shown) const;
    unsigned ValueLengthOf(const MaskedText& shown) const;
    bool ClampLengthRange();
    std::optional<Limits> GetLimits() const;
    std::optional<double> ParseDisplayNumber(const SWCharString& text) const;
    std::optional<double> ParseEnteredNumber(const SWCharString& text) const;
    bool TellUser(const Verdict& verdict, const wchar_t* caption, UINT type);
    void ShowMessage(const SWCharString& text, const wchar_t* caption, UINT type);
    LRESULT OnGetValueText(unsigned bufferSize, wchar_t* buffer) const;

    TzReportVariableValueType m_Type = tzRVString;
    bool m_bPassword = false;
    bool m_bSaveMask = false;  // whether the values given to SetText come with their literals
    SWCharString m_sMask;
    Mask m_mask;  // the positions of m_sMask
    int m_nCaret = 0;
    int m_xButtonDown = 0;
    int m_nLimitText = -1;
    FilledMarks m_vecFilled;
    SWCharString m_sTextAsSet;
    wchar_t m_chPendingHigh = 0;  // the first half of a typed character beyond the basic plane
};
