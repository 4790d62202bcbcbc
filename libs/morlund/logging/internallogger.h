// The logger that is always there. It appends to one UTF-8 file for each trace category, and keeps none of
// them open, so that a crash loses no line. Its parameters are also switches:
//
//     -logFile NAME         the general log; the others end in .req, .wrn and .sdk instead
//     -loggingPath PATH     their directory, if not the current one
//     -maxLogFileSize SIZE  in bytes; a file that has reached it is moved to a numbered backup name.
//                           With 0 nothing is written.
//
// The last two fall back on the registry. Relative names lead from the directory that was current when the
// logger started, wherever the process has moved since. A line that cannot be written is lost without an
// exception.
#pragma once

#include <array>

#include "morlund/logging/logger.h"
#include "morlund/logging/switches.h"

namespace MorlundS301 {

class InternalLogger : public ILogger {
public:
    bool Load(const SWCharString&) override { return true; }

    // Creates the directory. If that fails it says so on the standard error stream.
    bool Initialize(const CParamLineArgs& args) override;
    bool IsInitialized() const override { return m_initialized; }

    bool GetParamList(SIArray<SWCharString>& names) override;
    bool SetParam(const SWCharString& name, const SWCharString& value) override;
    bool GetParam(const SWCharString& name, SWCharString& value) override;

    bool Trace(int category, const SWCharString& text) override;
    bool Log(int, int, unsigned long, const SIArray<SWCharString>&) override { return true; }

    // Appends `line` as it stands.
    bool WriteLine(int category, const SWCharString& line);

private:
    static constexpr unsigned kDefaultMaxFileSize = 500'000;

    void SetFileNames(const SWCharString& generalLog);

    SWCharString FromStart(const SWCharString& path) const;

    bool m_initialized = false;
    std::array<SWCharString, kTraceCategoryCount> m_fileNames;  // by category
    SWCharString m_loggingPath;
    SWCharString m_startFolder;  // where relative names lead, current when the logger started
    unsigned m_maxFileSize = kDefaultMaxFileSize;
};

}  // namespace MorlundS301
