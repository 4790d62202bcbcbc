#include "prompt/panel/entrylist.h"

#include <algorithm>

#include "comkit/gdi.h"

using comkit::ComPtr;
using MorlundS301::SWCharString;

static_assert(EntryList::kNone == LB_ERR);

LRESULT EntryList::Send(UINT message, WPARAM index, const void* data) const {
    return SendMessageW(m_window, message, index, reinterpret_cast<LPARAM>(data));
}

ISReportParameterValue* EntryList::ItemData(int index) const {
    const LRESULT data = index >= 0 ? Send(LB_GETITEMDATA, index) : kNone;
    return data == kNone ? nullptr : reinterpret_cast<ISReportParameterValue*>(data);
}

int EntryList::Count() const {
    return Send(LB_GETCOUNT);
}

int EntryList::Selection() const {
    return Send(LB_GETCURSEL);
}

void EntryList::Select(int index) {
    Send(LB_SETCURSEL, index);
}

ComPtr<ISReportParameterValue> EntryList::ValueAt(int index) const {
    return ItemData(index);
}

std::vector<int> EntryList::FindAll(const SWCharString& text) const {
    std::vector<int> found;
    // The search starts after the given entry, and goes round to the first.
    for (int last = kNone, next; (next = Send(LB_FINDSTRINGEXACT, last, text.getString())) > last;
         last = next)
        found.push_back(next);
    return found;
}

int EntryList::Add(const SWCharString& text, ISReportParameterValue* value) {
    const int index = Send(LB_ADDSTRING, 0, text.getString());
    if (index < 0)
        return kNone;
    Send(LB_SETITEMDATA, index, ComPtr<ISReportParameterValue>(value).Detach());
    return index;
}

void EntryList::AddAll(std::span<const Entry> entries) {
    if (entries.empty())
        return;
    // A list that may draw itself works out its scroll bar after every entry.
    const comkit::PausedDrawing paused(m_window);
    for (const Entry& entry : entries)
        Add(entry.text, entry.value.Get());
}

void EntryList::Remove(int index) {
    const ComPtr<ISReportParameterValue> held = comkit::Adopt(ItemData(index));
    if (index >= 0)
        Send(LB_DELETESTRING, index);
}

void EntryList::Clear() {
    // The host's code runs at a release, and must not meet entries whose values are gone. A list box tells
    // its owner of every entry with item data that goes, by a message that passes the combo box and the panel
    // on its way, so the entries give up their values first.
    std::vector<ComPtr<ISReportParameterValue>> held(std::max(Count(), 0));
    for (size_t index = 0; index < held.size(); ++index) {
        held[index] = comkit::Adopt(ItemData(index));
        Send(LB_SETITEMDATA, index, nullptr);
    }
    Send(LB_RESETCONTENT);
}
