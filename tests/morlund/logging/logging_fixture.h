// What the logging tests share: a scratch folder as the current directory, a registry of their own, and no
// manager left running.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlund/logging/loggingmanager.h"
#include "morlund/system/registry.h"
#include "support/environment.h"
#include "support/private_machine_key.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

class LoggingFixture : public testing::Test {
protected:
    ~LoggingFixture() override { StopLogging(); }

    static MorlundS301::CParamLineArgs Args(const MorlundS301::SWCharString& switches) {
        return MorlundS301::CParamLineArgs(MorlundS301::SWCharString(L"app " + switches));
    }

    static void StartLogging(const MorlundS301::SWCharString& switches) {
        ASSERT_TRUE(MorlundS301::InitLogging(Args(switches), false));
    }

    static void StopLogging() {
        while (MorlundS301::LoggingManager::Get())
            MorlundS301::TermLogging();
    }

    static void SetRegistryValue(const wchar_t* name, const MorlundS301::SWCharString& value) {
        ASSERT_TRUE(MorlundS301::LoggingRegistry().WriteValue(name, value));
    }

    static std::vector<std::wstring> Texts(const MorlundS301::SIArray<MorlundS301::SWCharString>& strings) {
        std::vector<std::wstring> texts;
        for (const MorlundS301::SWCharString& string : strings)
            texts.push_back(Text(string));
        return texts;
    }

    const ScratchFolder m_folder;

private:
    const PrivateMachineKey m_registry;
    const WorkingIn m_here{m_folder.Path()};
};
