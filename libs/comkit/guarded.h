// Stops C++ exceptions where the caller is COM or the window manager, which cannot pass them on.
#pragma once

#include <windows.h>

#include <new>

namespace comkit {

// Runs the body of a COM method.
HRESULT Guarded(auto&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Runs the body of a window procedure or of another callback, which answers `fallback` after an exception.
template <class Result>
Result GuardedOr(Result fallback, auto&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace comkit
