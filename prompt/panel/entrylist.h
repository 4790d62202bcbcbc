// The entries of a list box, which may be that of a combo box. Each holds a reference to one of the host's
// values as its item data, and only this class takes and releases those references.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "comkit/comptr.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

class EntryList {
public:
    static constexpr int kNone = -1;

    struct Entry {
        MorlundS301::SWCharString text;
        comkit::ComPtr<ISReportParameterValue> value;
    };

    explicit EntryList(HWND listBox) : m_window(listBox) {}

    int Count() const;
    int Selection() const;
    void Select(int index);

    // Null for an index that has no entry.
    comkit::ComPtr<ISReportParameterValue> ValueAt(int index) const;

    // The entries that have this text, without regard to case.
    std::vector<int> FindAll(const MorlundS301::SWCharString& text) const;

    // Returns the index of the new, last entry, or kNone.
    int Add(const MorlundS301::SWCharString& text, ISReportParameterValue* value);
    // Adds them in order, and draws the list once.
    void AddAll(std::span<const Entry> entries);
    void Remove(int index);
    void Clear();

private:
    LRESULT Send(UINT message, WPARAM index = 0, const void* data = nullptr) const;
    ISReportParameterValue* ItemData(int index) const;

    HWND m_window;
};
