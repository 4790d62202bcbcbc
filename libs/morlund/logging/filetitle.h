// The short name by which logs and dumps call a program or module.
#pragma once

#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {

// The name without its directory and extension.
inline SWCharString FileTitle(const SWCharString& path) {
    SWCharString directory, title, extension;
    SStringHelper::SplitPath(path, directory, title, extension);
    return title;
}

}  // namespace MorlundS301
