#include "prompt/panel/entrylist.h"

#include <algorithm>

using comkit::ComPtr;
using MorlundS301::SWCharString;

static_assert(CB_ERR == EntryList::kNone && LB_ERR == EntryList::kNone);

struct EntryList::Messages {
    UINT count, getSelection, setSelection, getData, setData, findExact, add, remove, clear;
};

EntryList EntryList::OfComboBox(HWND window) {
    static constexpr Messages kMessages = {CB_GETCOUNT,    CB_GETCURSEL,    CB_SETCURSEL,
                                           CB_GETITEMDATA, CB_SETITEMDATA,  CB_FINDSTRINGEXACT,
                                           CB_ADDSTRING,   CB_DELETESTRING, CB_RESETCONTENT};
    return {window, kMessages};
}

EntryList EntryList::OfListBox(HWND window) {
    static constexpr Messages kMessages = {LB_GETCOUNT,    LB_GETCURSEL,    LB_SETCURSEL,
                                           LB_GETITEMDATA, LB_SETITEMDATA,  LB_FINDSTRINGEXACT,
                                           LB_ADDSTRING,   LB_DELETESTRING, LB_RESETCONTENT};
    return {window, kMessages};
}

LRESULT EntryList::Send(UINT message, WPARAM index, const void* data) const {
    return SendMessageW(m_window, message, index, reinterpret_cast<LPARAM>(data));
}

ISReportParameterValue* EntryList::ItemData(int index) const {
    const LRESULT data = index >= 0 ? Send(m_messages.getData, index) : kNone;
    return data == kNone ? nullptr : reinterpret_cast<ISReportParameterValue*>(data);
}

int EntryList::Count() const {
    return Send(m_messages.count);
}

int EntryList::Selection() const {
    return Send(m_messages.getSelection);
}

void EntryList::Select(int index) {
    Send(m_messages.setSelection, index);
}

ComPtr<ISReportParameterValue> EntryList::ValueAt(int index) const {
    return ItemData(index);
}

std::vector<int> EntryList::FindAll(const SWCharString& text) const {
    std::vector<int> found;
    // The search starts after the given entry, and goes round to the first.
    for (int last = kNone, next; (next = Send(m_messages.findExact, last, text.getString())) > last;
         last = next)
        found.push_back(next);
    return found;
}

int EntryList::Add(const SWCharString& text, ISReportParameterValue* value) {
    const int index = Send(m_messages.add, 0, text.getString());
    if (index < 0)
        return kNone;
    Send(m_messages.setData, index, ComPtr<ISReportParameterValue>(value).Detach());
    return index;
}

void EntryList::Remove(int index) {
    const ComPtr<ISReportParameterValue> held = comkit::Adopt(ItemData(index));
    if (index >= 0)
        Send(m_messages.remove, index);
}

void EntryList::Clear() {
    // The host's code runs at a release, and must not meet entries whose values are gone.
    std::vector<ComPtr<ISReportParameterValue>> held(std::max(Count(), 0));
    for (size_t index = 0; index < held.size(); ++index)
        held[index] = comkit::Adopt(ItemData(index));
    Send(m_messages.clear);
}
