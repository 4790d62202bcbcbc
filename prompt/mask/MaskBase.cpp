// The engine's mask, its text and its caret.

#include "prompt/mask/MaskBase.h"

#include <algorithm>
#include <utility>

#include "morlund/locale/slocale.h"
#include "morlund/text/neutralstr.h"

using namespace MorlundS301;

namespace {

constexpr wchar_t kPasswordChar = L'*';
constexpr int kNoLimit = 0;
constexpr int kDefaultLimit = 32767;

}  // namespace

bool CMaskBase::IsPasswordMask(const SWCharString& mask) {
    return mask.compareNoCase(L"Password") == 0 || mask.view() == L"*";
}

void CMaskBase::SetMask(const SWCharString& mask) {
    m_mask = Mask(mask.getString());
    m_sMask = mask;
    m_bPassword = IsPasswordMask(mask);
}

void CMaskBase::SetEditMask(const SWCharString& mask) {
    const bool wasPassword = m_bPassword;
    m_bSaveMask = !ApplyPasswordMode(mask);
    if (!m_bPassword && mask.view() != m_sMask.view()) {
        const int caret = GetSelection().start;
        ChangeMask(mask);
        LimitToMask();
        if (HasFocus())
            SetCaret(caret);
    } else if (m_bPassword || wasPassword) {
        // Password mode keeps the mask text, but not its limit: a password can be longer than the mask.
        LimitToMask();
    }
}

void CMaskBase::LimitToMask() {
    LimitText(IsMaskActive() ? m_mask.Size() : kNoLimit);
}

bool CMaskBase::ApplyPasswordMode(const SWCharString& mask) {
    m_bPassword = IsPasswordMask(mask);
    SetPassword(m_bPassword);
    SetPasswordChar(m_bPassword ? kPasswordChar : 0);
    return m_bPassword;
}

void CMaskBase::ChangeMask(const SWCharString& mask) {
    const std::wstring input = StripMask(m_mask, GetMaskedText());
    SetMask(mask);
    UpdateWindowText(ApplyMaskToText(m_mask, input));
}

bool CMaskBase::LimitText(int limit) {
    m_nLimitText = limit == kNoLimit ? kDefaultLimit : limit;
    return true;
}

// The combo box passes its focus on to its edit child.
bool CMaskBase::HasFocus() const {
    const HWND window = GetHwnd();
    return window && (GetFocus() == window || IsChild(window, GetFocus()));
}

// ---- The text ----

void CMaskBase::SetText(const SWCharString& value) {
    if (IsMaskActive())
        UpdateWindowText(LayOut(value.getString()));
    else
        SetWindowText(value.getString());
    SetModify(false);
    m_sTextAsSet = GetCurrentText();
}

MaskedText CMaskBase::LayOut(std::wstring_view value) const {
    if (!m_bSaveMask || value.empty())
        return ApplyMaskToText(m_mask, value);
    if (const std::optional<double> number = ParseDisplayNumber(SWCharString(value))) {
        if (std::optional<MaskedText> digits = LayOutNumberInMask(*number))
            return std::move(*digits);
    }
    const std::optional<std::wstring> layout = LayoutOfValue(m_mask, value);
    return LayOverMask(m_mask, layout ? *layout : value);
}

// A number in the user's form has its own decimals and grouping, which need not be those of the mask:
// "12.500" laid one to one under "999.99" reads "12..00". Its digits go around the mask's decimal point
// instead, as they are typed, as long as the field then reads the same number.
std::optional<MaskedText> CMaskBase::LayOutNumberInMask(double number) const {
    const bool currency = m_Type == tzRVCurrency;
    const SWCharString point = SLocale::GetDecimalSymbol(LOCALE_USER_DEFAULT, currency);
    if (point.getNChars() != 1)
        return std::nullopt;
    std::optional<MaskedText> laid =
        LayOutNumber(m_mask, NeutralString::NumberToString(number).view(), point.view().front());
    if (!laid || ParseDisplayNumber(SWCharString(laid->layout)) != number)
        return std::nullopt;
    return laid;
}

SWCharString CMaskBase::GetCurrentText() const {
    SWCharString text;
    GetText(text);
    return text;
}

MaskedText CMaskBase::GetMaskedText() const {
    return {GetCurrentText().getString(), m_vecFilled};
}

// The marks change only along with the text.
void CMaskBase::UpdateWindowText(MaskedText text) {
    const bool changed = text.layout != GetCurrentText().view();
    m_vecFilled = std::move(text.filled);
    if (changed)
        SetWindowText(text.layout.c_str());
    EnsureCharSelected();
}

// The control's flag misses a text that was set from outside, as an accessibility aid does it.
bool CMaskBase::IsModified() const {
    return GetModify() || GetCurrentText().view() != m_sTextAsSet.view();
}

// ---- The caret ----

Selection CMaskBase::GetSelection() const {
    Selection selection{0, 0, m_nCaret};
    GetSel(selection.start, selection.end);
    return selection;
}

void CMaskBase::Select(Selection selection) {
    SetSel(selection.start, selection.end, false);
    m_nCaret = selection.caret;
}

void CMaskBase::SetCaret(int position) {
    if (IsMaskActive()) {
        position = std::clamp(position, 0, m_mask.Size());
        Select({position, std::min(position + 1, m_mask.Size()), position});
        return;
    }

    const int length = GetCurrentText().getNChars();
    position = std::min(position, length);
    SetSel(std::max(position, 0), position < 0 ? length : position + 1, false);
}

void CMaskBase::EnsureCharSelected() {
    if (!GetHwnd() || !IsMaskActive())
        return;
    if (const Selection selection = GetSelection(); selection.Length() == 0)
        SetCaret(selection.start);
}

// The caret steps over a character beyond the basic plane as over one character: it stands on its first half.
void CMaskBase::MoveCaretForward(int position) {
    position = m_mask.SkipLiteralsForward(position);
    SetCaret(IsSecondHalfAt(position) ? m_mask.SkipLiteralsForward(position + 1) : position);
}

void CMaskBase::MoveCaretBackward(int position) {
    position = m_mask.SkipLiteralsBackward(position - 1);
    SetCaret(IsSecondHalfAt(position) ? m_mask.SkipLiteralsBackward(position - 1) : position);
}

bool CMaskBase::IsSecondHalfAt(int position) const {
    const SWCharString text = GetCurrentText();
    const std::wstring_view units = text.view();
    return position > 0 && position < std::ssize(units) &&
           IsSurrogatePair(units[position - 1], units[position]);
}
