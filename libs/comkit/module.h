// The binary that this library is linked into.
#pragma once

#include <windows.h>

namespace comkit {

// The handle by which its resources are loaded.
HINSTANCE ModuleInstance();

}  // namespace comkit
