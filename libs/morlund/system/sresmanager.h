// The process-wide resource manager: the library's own strings and pages, a register of further
// collections, and each thread's resource language.
#pragma once

#include "morlund/system/srescollection.h"

namespace MorlundS301::SResManager {

// The manager exists from the first Initialize to the Uninitialize that matches it. Outside that time the
// other functions report their call, and give an empty text, null or false.
bool Initialize();
bool Uninitialize();

// kAnyLanguage prefers the language to which the thread is attached.
SWCharString GetResString(unsigned id, LCID lcid = kAnyLanguage);
SWCharString GetResHTML(unsigned id, LCID lcid = kAnyLanguage);

// The collection of the DLLs `name`_res_….dll, which is made once. A request with a module that the
// registered collection does not use registers a new one.
CSmartRefCountPtr<SResCollection> GetCollection(const SWCharString& name, const SWCharString& folder,
                                                HMODULE module = nullptr);

// The module that the collection uses for the thread's locale, or null.
HMODULE GetResourceModule(CSmartRefCountPtr<SResCollection> collection);

// Set the thread's resource language and its locale. The calls nest: each DetachThread takes the
// `previousLcid` of its AttachThread.
bool AttachThread(LCID lcid, LCID& previousLcid);
void DetachThread(LCID lcid);

}  // namespace MorlundS301::SResManager
