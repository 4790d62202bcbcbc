#include "comkit/module.h"

// The linker's name for the first byte of the binary.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace comkit {

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

}  // namespace comkit
