#include "support/import_redirect.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "support/module_image.h"

namespace {

// Where the loader has put the function's address.
void*& ImportSlot(const ModuleImage& image, std::string_view function) {
    for (const IMAGE_IMPORT_DESCRIPTOR& dll : image.Imports()) {
        void** slot = image.At<void*>(dll.FirstThunk);
        for (const DWORD* name = image.At<DWORD>(dll.OriginalFirstThunk); *name; ++name, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                function == image.At<char>(*name + offsetof(IMAGE_IMPORT_BY_NAME, Name)))
                return *slot;
        }
    }
    throw std::runtime_error("the module does not import " + std::string(function));
}

}  // namespace

void* ExchangeImport(HMODULE module, std::string_view function, void* target) {
    void*& slot = ImportSlot(ModuleImage(module), function);
    DWORD protection;
    VirtualProtect(&slot, sizeof slot, PAGE_EXECUTE_READWRITE, &protection);
    void* const previous = std::exchange(slot, target);
    VirtualProtect(&slot, sizeof slot, protection, &protection);
    return previous;
}
