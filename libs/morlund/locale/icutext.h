// ICU's strings as the library's. For the sources of this folder only.
#pragma once

#include <unicode/unistr.h>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

inline SWCharString FromIcu(const icu::UnicodeString& text) {
    return SWCharString(std::wstring_view(reinterpret_cast<const wchar_t*>(text.getBuffer()), text.length()));
}

}  // namespace MorlundS301
