// What the logging manager asks of a logger. It calls its loggers one at a time, and sends nothing to one
// that is not initialized.
#pragma once

#include "morlund/base/containers.h"
#include "morlund/base/refcount.h"
#include "morlund/system/cparamlineargs.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

class ILogger : public CRefCount {
public:
    virtual bool Load(const SWCharString& path) = 0;
    virtual bool Initialize(const CParamLineArgs& args) = 0;
    virtual bool IsInitialized() const = 0;

    // A logger's settings go by the names of the switches that give them.
    virtual bool GetParamList(SIArray<SWCharString>& names) = 0;
    virtual bool SetParam(const SWCharString& name, const SWCharString& value) = 0;
    virtual bool GetParam(const SWCharString& name, SWCharString& value) = 0;

    // A text of a TraceCategory.
    virtual bool Trace(int category, const SWCharString& text) = 0;

    // A numbered message, whose wording is the logger's business.
    virtual bool Log(int level, int category, unsigned long messageNumber,
                     const SIArray<SWCharString>& parameters) = 0;
};

using LoggerPtr = CSmartRefCountPtr<ILogger>;

}  // namespace MorlundS301
