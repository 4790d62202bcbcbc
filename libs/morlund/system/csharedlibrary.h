// A counted handle of a loaded DLL. Copies share the library, and may live on different threads.
#pragma once

#include "morlund/text/sstring.h"

namespace MorlundS301 {

struct CSharedLibraryException {
    enum Code { kLoadFailed = 0, kFunctionNotFound = 1, kUnloadFailed = 2 };

    Code code;
    SWCharString message;
};

class CSharedLibrary {
public:
    CSharedLibrary() = default;

    // Like Load, but a failure only leaves the object without a library.
    CSharedLibrary(const SWCharString& fileName, int flags, bool unloadOnDestroy);

    // None of them throws. Assignment and destruction let go of a library that cannot be freed all the same.
    CSharedLibrary(const CSharedLibrary& other);
    CSharedLibrary& operator=(const CSharedLibrary& other);
    ~CSharedLibrary();

    // Unloads what the object held, then tries `fileName` and, failing that, its MakeDllName. Without
    // `unloadOnDestroy` the library outlives its holders. `flags` means nothing on Windows.
    void Load(const SWCharString& fileName, int flags, bool unloadOnDestroy);

    // Lets go of the library, which is freed if this was its last holder.
    void Unload();

    // Null, and never an exception, while no library is loaded.
    void* GetFunction(const char* name, bool throwOnFailure) const;

    // The name as it was given to Load.
    SWCharString GetFileName() const;

private:
    struct Record;

    void Share(Record* record);
    void UnloadQuietly();

    Record* libImpl = nullptr;
};

// The path with ".dll" in place of its extension.
SWCharString MakeDllName(const SWCharString& name);

// The text before the first ".dll".
SWCharString RemoveDllExtension(const SWCharString& name);

}  // namespace MorlundS301
