// Loggers that are plug-in DLLs (see plugin.h), and the search for them.
#pragma once

#include "morlund/logging/logger.h"
#include "morlund/logging/plugin.h"
#include "morlund/system/csharedlibrary.h"

namespace MorlundS301 {

class LoggingManager;

// Every operation is false until Load has succeeded.
class LoggingDLL : public ILogger {
public:
    ~LoggingDLL() override { Unload(); }

    // False for a file that does not load, or lacks one of the exports. Throws std::bad_alloc if memory
    // runs out, so that a plug-in that was left out for want of memory is not taken for one that is missing.
    bool Load(const SWCharString& path) override;
    bool Initialize(const CParamLineArgs& args) override;
    bool IsInitialized() const override { return m_initialized; }

    bool GetParamList(SIArray<SWCharString>& names) override;
    bool SetParam(const SWCharString& name, const SWCharString& value) override;
    bool GetParam(const SWCharString& name, SWCharString& value) override;

    bool Trace(int category, const SWCharString& text) override;
    bool Log(int level, int category, unsigned long messageNumber,
             const SIArray<SWCharString>& parameters) override;

private:
    // All there, or all null.
    struct EntryPoints {
        decltype(&LoggingPlugin::Initialize) initialize;
        decltype(&LoggingPlugin::Terminate) terminate;
        decltype(&LoggingPlugin::Trace) trace;
        decltype(&LoggingPlugin::Log) log;
        decltype(&LoggingPlugin::SetParam) setParam;
        decltype(&LoggingPlugin::GetParam) getParam;
        decltype(&LoggingPlugin::GetParamList) getParamList;
        decltype(&LoggingPlugin::FreeString) freeString;
    };

    void Unload();
    SWCharString TakeText(wchar_t* text) const;

    CSharedLibrary m_library;
    EntryPoints m_plugin = {};
    int m_version = 0;
    bool m_initialized = false;
};

// Adds the plug-ins of `directory`, if one is given, then those of the "pellion" folder of Windows and of the
// system folder. The first of a name wins, and one that does not load is passed over. Throws std::bad_alloc
// if memory runs out, for then a plug-in may be missing that is there.
bool LoadPlugins(LoggingManager& manager, const SWCharString& directory, const CParamLineArgs& args);

// True if the manager has a logger of that name afterwards, initialized or not. False also if memory runs
// out.
bool LoadPlugin(LoggingManager& manager, const SWCharString& name, const SWCharString& directory,
                const CParamLineArgs& args);

}  // namespace MorlundS301
