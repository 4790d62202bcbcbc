#include "prompt/mask/clipboard.h"

#include <cwchar>

#include "morlund/base/owner.h"

namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND reader) : m_open(OpenClipboard(reader)) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (m_open)
            CloseClipboard();
    }

    HANDLE Data(UINT format) const { return m_open ? GetClipboardData(format) : nullptr; }

private:
    bool m_open;
};

}  // namespace

std::optional<std::wstring> ReadClipboardText(HWND reader) {
    const OpenedClipboard clipboard(reader);
    const HANDLE block = clipboard.Data(CF_UNICODETEXT);
    return block ? std::optional(ReadTextBlock(block)) : std::nullopt;
}

std::wstring ReadTextBlock(HGLOBAL block) {
    const auto* units = static_cast<const wchar_t*>(GlobalLock(block));
    if (!units)
        return {};
    const MorlundS301::Owner<HGLOBAL, GlobalUnlock> lock(block);
    return {units, wcsnlen(units, GlobalSize(block) / sizeof(wchar_t))};
}
