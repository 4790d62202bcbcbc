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
    if (!block)
        return std::nullopt;

    const auto* units = static_cast<const wchar_t*>(GlobalLock(block));
    if (!units)
        return std::wstring();
    const MorlundS301::Owner<HGLOBAL, GlobalUnlock> lock(block);

    // Whoever wrote the block may have left out the terminator.
    return std::wstring(units, wcsnlen(units, GlobalSize(block) / sizeof(wchar_t)));
}
