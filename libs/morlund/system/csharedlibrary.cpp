#include "morlund/system/csharedlibrary.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "morlund/platform/errortext.h"
#include "morlund/text/sstringhelper.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {

struct CSharedLibrary::Record {
    std::atomic<long> count = 1;
    HMODULE hDll = nullptr;
    std::wstring fileName;
    bool unloadOnDestroy = true;
};

namespace {

constexpr wchar_t kDllExtension[] = L".dll";

// The library's own folder is searched for what it imports.
HMODULE TryLoad(const SWCharString& name) {
    return LoadLibraryExW(name.getString(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadUnderEitherName(const SWCharString& firstName) {
    if (const HMODULE library = TryLoad(firstName))
        return library;
    const SWCharString firstError = GetSystemErrorText(GetLastError());

    const SWCharString secondName = MakeDllName(firstName);
    if (const HMODULE library = TryLoad(secondName))
        return library;
    const SWCharString secondError = GetSystemErrorText(GetLastError());

    throw CSharedLibraryException{
        CSharedLibraryException::kLoadFailed,
        FormatString("Loading shared object failed. "
                     "First tried to load library %s and failed because of error: [%s]. "
                     "Second tried to load library %s and failed because of error: [%s]",
                     firstName, firstError, secondName, secondError)};
}

}  // namespace

CSharedLibrary::CSharedLibrary(const SWCharString& fileName, int flags, bool unloadOnDestroy) {
    try {
        Load(fileName, flags, unloadOnDestroy);
    } catch (const CSharedLibraryException&) {
        // The caller finds out when it asks for a function.
    } catch (const std::bad_alloc&) {
        // So it does when there was no memory to tell why the library could not be loaded.
    }
}

CSharedLibrary::CSharedLibrary(const CSharedLibrary& other) {
    Share(other.libImpl);
}

CSharedLibrary& CSharedLibrary::operator=(const CSharedLibrary& other) {
    if (libImpl != other.libImpl) {
        UnloadQuietly();
        Share(other.libImpl);
    }
    return *this;
}

CSharedLibrary::~CSharedLibrary() {
    if (libImpl && libImpl->unloadOnDestroy)
        UnloadQuietly();
}

void CSharedLibrary::Share(Record* record) {
    libImpl = record;
    if (libImpl)
        ++libImpl->count;
}

void CSharedLibrary::Load(const SWCharString& fileName, int /*flags*/, bool unloadOnDestroy) {
    Unload();

    std::unique_ptr<Record> record;
    try {
        record = std::make_unique<Record>();
        record->fileName = fileName.view();
    } catch (const std::bad_alloc&) {
        MORLUND_REPORT(record ? "libImpl->fileName" : "libImpl");
        return;
    }
    record->hDll = LoadUnderEitherName(fileName);
    record->unloadOnDestroy = unloadOnDestroy;
    libImpl = record.release();
}

void CSharedLibrary::Unload() {
    Record* const record = std::exchange(libImpl, nullptr);
    if (!record || --record->count > 0)
        return;

    const std::unique_ptr<Record> last(record);
    if (!FreeLibrary(last->hDll)) {
        const SWCharString error = GetSystemErrorText(GetLastError());
        throw CSharedLibraryException{
            CSharedLibraryException::kUnloadFailed,
            FormatString("detail = FREELIBRARY: %serror: %s", last->fileName.c_str(), error)};
    }
}

// Serves the destructor, so the text of a failure that finds no memory is lost as well.
void CSharedLibrary::UnloadQuietly() {
    try {
        Unload();
    } catch (const CSharedLibraryException&) {
        // The object has let go of the library all the same.
    } catch (const std::bad_alloc&) {
        // So it has when there was no memory to tell why the library could not be freed.
    }
}

void* CSharedLibrary::GetFunction(const char* name, bool throwOnFailure) const {
    if (!MORLUND_CHECK(libImpl && libImpl->hDll, "CSharedLibrary::GetFunction: Library is not loaded yet!\n"))
        return nullptr;

    const FARPROC function = GetProcAddress(libImpl->hDll, name);
    if (!function && throwOnFailure) {
        const SWCharString error = GetSystemErrorText(GetLastError());
        throw CSharedLibraryException{
            CSharedLibraryException::kFunctionNotFound,
            FormatString("detail = GETFUNCTION: %s error: %s", GetFileName(), error)};
    }
    return reinterpret_cast<void*>(function);
}

SWCharString CSharedLibrary::GetFileName() const {
    return libImpl ? libImpl->fileName.c_str() : L"";
}

SWCharString MakeDllName(const SWCharString& name) {
    SWCharString directory, title, extension;
    SStringHelper::SplitPath(name, directory, title, extension);
    SStringHelper::AddTrailingChar(directory, L'\\');
    return directory + title + kDllExtension;
}

SWCharString RemoveDllExtension(const SWCharString& name) {
    return name.left(name.find(kDllExtension));
}

}  // namespace MorlundS301
