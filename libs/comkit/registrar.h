// Runs registry scripts. A script is a tree of keys under HKCR, HKCU or HKLM:
//
//     HKCR {
//         NoRemove CLSID {
//             ForceRemove {…} = s 'The default value' {
//                 InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Apartment' }
//             }
//         }
//     }
//
// Words are parted by white space, and a quote within quotes is doubled. Registration replaces a ForceRemove
// key with all that was in it. Removal deletes every key that is not marked NoRemove.
#pragma once

#include <windows.h>

#include <string_view>

namespace comkit {

enum class ScriptMode { Register, Remove };

// Puts `modulePath` in place of %MODULE%. A malformed script gives E_INVALIDARG and changes nothing.
HRESULT RunRegistryScript(std::string_view script, std::wstring_view modulePath, ScriptMode mode);

}  // namespace comkit
