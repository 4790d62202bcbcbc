#include "morlund/platform/errortext.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "morlund/base/owner.h"

namespace MorlundS301 {
namespace {

constexpr std::size_t kErrnoTextSize = 1024;

std::optional<SWCharString> TakeErrorDescription() {
    Microsoft::WRL::ComPtr<IErrorInfo> error;
    BSTR description = nullptr;
    if (FAILED(GetErrorInfo(0, &error)) || !error || FAILED(error->GetDescription(&description)))
        return std::nullopt;
    return SWCharString(Owner<BSTR, SysFreeString>(description).get());
}

}  // namespace

SWCharString GetSystemErrorText(DWORD code, LANGID language) {
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    wchar_t* text = nullptr;
    FormatMessageW(kFlags, nullptr, code == kLastError ? GetLastError() : code, language,
                   reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    return Owner<wchar_t*, LocalFree>(text).get();
}

SWCharString GetComErrorText(HRESULT code) {
    const std::optional<SWCharString> description = TakeErrorDescription();
    return description ? *description : GetSystemErrorText(code);
}

SWCharString ErrnoText(int errorNumber) {
    char text[kErrnoTextSize];
    StrError(text, sizeof text, errorNumber);
    return ToWideOrQuestionMark(text);
}

int StrError(char* buffer, std::size_t size, int errorNumber) {
    if (!buffer || size == 0)
        return errno = EINVAL;

    std::strncpy(buffer, std::strerror(errorNumber), size - 1);
    buffer[size - 1] = '\0';
    return 0;
}

}  // namespace MorlundS301
