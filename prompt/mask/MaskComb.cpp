#include "prompt/mask/MaskComb.h"

#include <iterator>

#include "morlund/base/check.h"

namespace {

int CompareClassWithEdit(HWND window) {
    wchar_t name[128] = L"";
    GetClassNameW(window, name, std::size(name));
    return lstrcmpW(name, L"Edit");
}

// Lowers a flag for as long as it lives.
class Lowered {
public:
    explicit Lowered(bool& flag) : m_flag(flag) { m_flag = false; }
    ~Lowered() { m_flag = true; }

private:
    bool& m_flag;
};

}  // namespace

bool CMaskComb::AttachEdit() {
    m_list.Attach();

    // Where the list is a child too, it comes first.
    HWND hwndEdit = GetWindow(Window(), GW_CHILD);
    if (CompareClassWithEdit(hwndEdit) != 0)
        hwndEdit = GetWindow(hwndEdit, GW_HWNDNEXT);

    const int iCmp = CompareClassWithEdit(hwndEdit);
    MORLUND_CHECK(iCmp == 0);
    // clang-format off
    MORLUND_CHECK(::IsWindow( hwndEdit ));
    // clang-format on
    return m_editChild.SubclassWindow(hwndEdit);
}

void CMaskComb::SetReadOnly(bool readOnly) {
    SendMessage(EM_SETREADONLY, readOnly, 0);
}

void CMaskComb::SetText(const SWCharString& value) {
    m_list.NoteSelection();
    const Lowered settingText(m_bNotSettingText);
    CMaskBase::SetText(value);
}

bool CMaskComb::LimitText(int limit) {
    ::SendMessageW(Window(), CB_LIMITTEXT, limit, 0);
    return CMaskBase::LimitText(limit);
}

comkit::Answer CMaskComb::ProcessWindowMessage(const comkit::Message& message) {
    const bool edited = ReportsUsersEdit(message);
    if (!edited && message.id != CB_SETCURSEL)
        return CMaskBase::ProcessWindowMessage(message);

    const LRESULT result = DefaultProcessing(message);
    if (edited)
        m_list.GiveUp();
    else
        m_list.NoteSelection();
    return result;
}

comkit::Answer CMaskComb::ProcessEditMessage(const comkit::Message& message) {
    if (message.id == WM_SETTEXT && m_bBlockSetText && m_bNotSettingText)
        return 0;
    return CMaskBase::ProcessWindowMessage(message);
}

// The edit child tells its parent, the combo box, of every change, but flags only the user's.
bool CMaskComb::ReportsUsersEdit(const comkit::Message& message) const {
    return message.id == WM_COMMAND && HIWORD(message.wParam) == EN_CHANGE && m_bNotSettingText &&
           GetModify();
}
