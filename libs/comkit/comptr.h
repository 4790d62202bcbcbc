// The owner of an interface pointer.
//
// This toolchain's ComPtr has three traps: Attach adds a reference (use Adopt), a move assignment leaves its
// source filled, and == tells only whether both are null or both are not (compare Get()).
#pragma once

#include <windows.h>

#include <wrl/client.h>

namespace comkit {

using Microsoft::WRL::ComPtr;

// Takes over a reference that the caller holds.
template <class Interface>
ComPtr<Interface> Adopt(Interface* object) {
    ComPtr<Interface> owner;
    *owner.GetAddressOf() = object;
    return owner;
}

// Null when there is no object, or when it lacks the interface.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
    void* answer = nullptr;
    if (!object || FAILED(object->QueryInterface(__uuidof(Interface), &answer)))
        return nullptr;
    return Adopt(static_cast<Interface*>(answer));
}

template <class Interface, class Source>
ComPtr<Interface> Query(const ComPtr<Source>& object) {
    return Query<Interface>(object.Get());
}

}  // namespace comkit
