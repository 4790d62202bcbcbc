// Owners for what Windows and the run-time hand out, so that nothing is released by hand.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace MorlundS301 {

template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

// Owns a pointer-like resource that is null when absent: Owner<HKEY, RegCloseKey>.
template <class Resource, auto Release>
using Owner = std::unique_ptr<std::remove_pointer_t<Resource>, Releaser<Release>>;

using OwnedHandle = Owner<HANDLE, CloseHandle>;
using OwnedModule = Owner<HMODULE, FreeLibrary>;

// Owns a block of the run-time's allocator.
template <class T>
using MallocPtr = Owner<T*, std::free>;

// Takes over the result of a call that signals failure by INVALID_HANDLE_VALUE.
template <class HandleOwner = OwnedHandle>
HandleOwner OwnIfValid(HANDLE handle) {
    return HandleOwner(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace MorlundS301
