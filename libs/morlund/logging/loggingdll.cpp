/*
 * Makes the exported functions of a plug-in DLL usable as a logger, and finds such DLLs. Load
 * fetches the entry points, Initialize starts the plug-in, and the other operations pass their
 * arguments on and compare the result with the success code. Unload, which also runs at the start
 * of Load and in the destructor, ends the plug-in before letting go of its library. LoadPlugins
 * and LoadPlugin both go through AddPlugin, which looks for the name and adds the logger under one
 * lock of the manager.
 */
#include "morlund/logging/loggingdll.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "morlund/base/badallocation.h"
#include "morlund/files/ssfilesearch.h"
#include "morlund/logging/commalist.h"
#include "morlund/logging/filetitle.h"
#include "morlund/logging/loggingmanager.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

constexpr int kSuccess = 0;
constexpr int kLoadFlags = 1;

constexpr wchar_t kPluginPattern[] = L"log_xn_*.dll";
constexpr wchar_t kSystemLoggerName[] = L"log_xn_system";

template <class Function>
void Resolve(CSharedLibrary& library, const char* name, Function*& function) {
    // The type for the cast comes from the variable that is filled in, so the declarations in
    // plugin.h must match what the DLL exports.
    function = reinterpret_cast<Function*>(library.GetFunction(name, true));
}

SWCharString RunningProgramTitle() {
    // One element more than the length passed on, and zeroed, so that a path cut short still has
    // an end.
    wchar_t path[MAX_PATH + 1] = {};
    return GetModuleFileNameW(nullptr, path, MAX_PATH) != 0 ? FileTitle(path) : L"Service";
}

// The system logger is always told who is logging, and how many categories there are.
CParamLineArgs ForSystemLogger(CParamLineArgs args) {
    // The arguments are a copy, because the caller goes on to use its own for the other plug-ins.
    if (args.GetCommandLine().isEmpty())
        args.SetProgramName(RunningProgramTitle());
    args.SetSwitch(L"numcategories", L"42");
    return args;
}

// A logger's name keeps an extension that is not in lower case, and may hold other dots.
SWCharString PluginFileName(const SWCharString& loggerName) {
    const SWCharString extension = L".dll";
    // Compares the last four characters without regard to case: "a.DLL" stays as it is, while
    // "a.b" becomes "a.b.dll".
    const bool hasExtension = extension.compareNoCase(loggerName.right(extension.getNChars())) == 0;
    return hasExtension ? loggerName : SWCharString(loggerName + extension);
}

}  // namespace

bool LoggingDLL::Load(const SWCharString& path) try {
    // The previous plug-in is ended first, and stays gone even if the new one does not load.
    Unload();
    CSharedLibrary library;
    library.Load(path, kLoadFlags, true);

    // Collected in locals, so that a failure halfway leaves the members as Unload set them, with
    // all entry points null.
    EntryPoints plugin;
    decltype(&LoggingPlugin::GetDLLVersion) getVersion;
    Resolve(library, "Initialize", plugin.initialize);
    Resolve(library, "Terminate", plugin.terminate);
    Resolve(library, "Trace", plugin.trace);
    Resolve(library, "Log", plugin.log);
    Resolve(library, "SetParam", plugin.setParam);
    Resolve(library, "GetParam", plugin.getParam);
    Resolve(library, "GetParamList", plugin.getParamList);
    Resolve(library, "FreeString", plugin.freeString);
    Resolve(library, "GetDLLVersion", getVersion);

    // A library that found no memory for its record has no functions, and throws nothing.
    if (!getVersion)
        throw BadAllocation();

    m_version = getVersion();
    // The entry points lead into this library, so the member has to hold it for as long as they
    // are in use.
    m_library = library;
    m_plugin = plugin;
    return true;
} catch (const CSharedLibraryException&) {
    return false;
}

void LoggingDLL::Unload() {
    // Terminate is called only after a successful Initialize, and once. It has to come before the
    // library is released, because its code lies there.
    if (std::exchange(m_initialized, false))
        m_plugin.terminate();
    m_plugin = {};
    m_library = CSharedLibrary();
}

bool LoggingDLL::Initialize(const CParamLineArgs& args) {
    // A plug-in that refuses stays loaded but uninitialized, and Unload will not call its
    // Terminate.
    m_initialized = m_plugin.initialize && m_plugin.initialize(args.GetCommandLine().getString()) == kSuccess;
    return m_initialized;
}

// Copies a text of the plug-in's, and gives it back.
SWCharString LoggingDLL::TakeText(wchar_t* text) const {
    // The memory is the plug-in's, so only its own FreeString may release it. The owner does that
    // after the copy is made, and also if making the copy throws.
    const std::unique_ptr<wchar_t, decltype(m_plugin.freeString)> owned(text, m_plugin.freeString);
    return text;
}

bool LoggingDLL::GetParamList(SIArray<SWCharString>& names) {
    names.RemoveAll();
    if (!m_plugin.getParamList)
        return false;

    wchar_t* list = nullptr;
    const int result = m_plugin.getParamList(&list);
    if (result == kSuccess)
        names = SplitAtCommas(TakeText(list));
    // Having no parameters is a success with an empty list.
    return result == kSuccess || result == LoggingPlugin::kNoParameters;
}

bool LoggingDLL::SetParam(const SWCharString& name, const SWCharString& value) {
    return m_plugin.setParam && m_plugin.setParam(name.getString(), value.getString()) == kSuccess;
}

bool LoggingDLL::GetParam(const SWCharString& name, SWCharString& value) {
    value.clear();
    // Starts as null, so that a plug-in that reports success without supplying a text counts as a
    // failure.
    wchar_t* text = nullptr;
    if (!m_plugin.getParam || m_plugin.getParam(name.getString(), &text) != kSuccess || !text)
        return false;
    value = TakeText(text);
    return true;
}

bool LoggingDLL::Trace(int category, const SWCharString& text) {
    return m_plugin.trace && m_plugin.trace(category, text.getString()) == kSuccess;
}

bool LoggingDLL::Log(int level, int category, unsigned long messageNumber,
                     const SIArray<SWCharString>& parameters) try {
    // Holds only pointers into `parameters`, so the array is valid for the plug-in just during the
    // call.
    std::vector<const wchar_t*> texts;
    for (const SWCharString& parameter : parameters)
        texts.push_back(parameter.getString());
    return m_plugin.log && m_plugin.log(level, category, messageNumber, parameters.GetSize(),
                                        texts.empty() ? nullptr : texts.data()) == kSuccess;
} catch (const std::bad_alloc&) {
    return false;
}

namespace {

bool AddPlugin(LoggingManager& manager, const SWCharString& name, const SWCharString& directory,
               const CParamLineArgs& args) {
    // Held from the search to the adding, so that two threads cannot both load a plug-in under the
    // same name.
    const auto lock = manager.LockLoggers();
    LoggerPtr logger;
    if (manager.FindLogger(name, logger))
        return true;

    SWCharString path = directory;
    SSFileSearch::JoinPath(path, PluginFileName(name));
    logger = new LoggingDLL;
    if (!logger->Load(path))
        return false;

    // The result is not looked at. A logger that fails to initialize is added all the same and
    // keeps its name occupied, so a later DLL of that name is not tried.
    logger->Initialize(name == kSystemLoggerName ? ForSystemLogger(args) : args);
    manager.AddLogger(name, logger);
    return true;
}

}  // namespace

bool LoadPlugins(LoggingManager& manager, const SWCharString& directory, const CParamLineArgs& args) {
    // To the search an empty directory is the current one, where anybody may have left a DLL.
    SIArray<SWCharString> directories;
    if (!directory.isEmpty())
        directories.Add(directory);

    SSFileSearch search;
    search.Init(kPluginPattern, directories, /*addSystemDirs=*/true, /*addPath=*/false,
                /*includeDots=*/false);
    for (SWCharString path; search.FindNext(path, /*withPath=*/true);) {
        SWCharString folder, title, extension;
        SStringHelper::SplitPath(path, folder, title, extension);
        // The folder goes along separately, and AddPlugin joins it with the name again. The result
        // is ignored, so one DLL that does not load does not stop the search.
        AddPlugin(manager, RemoveDllExtension(title + extension), folder, args);
    }
    return true;
}

bool LoadPlugin(LoggingManager& manager, const SWCharString& name, const SWCharString& directory,
                const CParamLineArgs& args) try {
    return AddPlugin(manager, name, directory, args);
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace MorlundS301
