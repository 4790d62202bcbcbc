// Gives this process an empty HKEY_LOCAL_MACHINE, which test programs running beside it cannot see.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "morlund/system/registrykey.h"

class PrivateMachineKey {
public:
    PrivateMachineKey() {
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());  // a run that was killed may have had our id
        MorlundS301::OwnedKey key;
        EXPECT_EQ(MorlundS301::RegistryKey::Create(HKEY_CURRENT_USER, m_path.c_str(), key), ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, key.get()), ERROR_SUCCESS);
    }

    ~PrivateMachineKey() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str()), ERROR_SUCCESS);
    }

private:
    const std::wstring m_path = L"Software\\MorlundTestMachine" + std::to_wstring(GetCurrentProcessId());
};
