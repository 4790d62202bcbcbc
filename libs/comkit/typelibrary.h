// The module's own type library, resource 1 of type TYPELIB. It is read from the module's file, so it need
// not be registered.
#pragma once

#include <windows.h>

#include <oaidl.h>

namespace comkit {

// The description of an interface or a class. The library is loaded on the first call, from any thread, and
// kept until the module is unloaded.
HRESULT GetModuleTypeInfo(REFGUID id, ITypeInfo** out);

HRESULT RegisterModuleTypeLibrary();
HRESULT UnregisterModuleTypeLibrary();

}  // namespace comkit
