// Changes to the surroundings of the process, each of which lasts as long as its object.
#pragma once

#include <filesystem>

#include "morlund/platform/splat.h"
#include "morlund/text/sstring.h"

// Makes a folder the current one.
class WorkingIn {
public:
    explicit WorkingIn(const MorlundS301::SWCharString& path) { std::filesystem::current_path(path.view()); }
    ~WorkingIn() { std::filesystem::current_path(m_previous); }

private:
    const std::filesystem::path m_previous = std::filesystem::current_path();
};

// Sets an environment variable.
class ScopedVariable {
public:
    ScopedVariable(const MorlundS301::SWCharString& name, const MorlundS301::SWCharString& value)
        : m_restore(name + L"=" + MorlundS301::SPlat::GetEnv(name)) {
        MorlundS301::SPlat::PutEnv(name + L"=" + value);
    }
    ~ScopedVariable() { MorlundS301::SPlat::PutEnv(m_restore); }

private:
    const MorlundS301::SWCharString m_restore;
};
