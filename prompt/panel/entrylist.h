// The entries of a combo box or a list box, each of which holds a reference to one of the host's values as
// its item data. Only this class takes and releases those references.
#pragma once

#include <windows.h>

#include <vector>

#include "comkit/comptr.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

class EntryList {
public:
    static constexpr int kNone = -1;

    static EntryList OfComboBox(HWND window);
    static EntryList OfListBox(HWND window);

    int Count() const;
    int Selection() const;
    void Select(int index);

    // Null for an index that has no entry.
    comkit::ComPtr<ISReportParameterValue> ValueAt(int index) const;

    // The entries that have this text, without regard to case.
    std::vector<int> FindAll(const MorlundS301::SWCharString& text) const;

    // Returns the index of the new, last entry, or kNone.
    int Add(const MorlundS301::SWCharString& text, ISReportParameterValue* value);
    void Remove(int index);
    void Clear();

private:
    struct Messages;

    EntryList(HWND window, const Messages& messages) : m_window(window), m_messages(messages) {}

    LRESULT Send(UINT message, WPARAM index = 0, const void* data = nullptr) const;
    ISReportParameterValue* ItemData(int index) const;

    HWND m_window;
    const Messages& m_messages;
};
