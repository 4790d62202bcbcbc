// The file system: paths, directories, single entries, unique names and whole trees.
//
// Failures throw SFileSysException. Unless a function says otherwise, a path that does not exist is one.
// Permissions and attributes are the permission constants of SFile.
#pragma once

#include <windows.h>

#include <cstdint>

#include "morlund/base/containers.h"
#include "morlund/files/sfile.h"
#include "morlund/files/sfilesysexception.h"
#include "morlund/time/stime.h"

namespace MorlundS301 {

// Its time and size are whole, so that no file beyond 2038 or 4 GB is listed as another.
struct DirEntry {
    std::int64_t modifiedTime = 0;  // in seconds since 1970-01-01 UTC
    SWCharString name;              // without its directory
    int isDirectory = 0;
    std::uint64_t size = 0;
};

class SFileSys {
public:
    // Never throws. A path that cannot be examined counts as existing.
    static bool exists(SWCharString path);

    // 0, or the errno with which the run-time refuses the access `mode`.
    static int accessError(const SWCharString& path, int mode);

    // A drive is a bare "X:", which is neither a directory nor a file.
    static bool isDrive(const SWCharString& path);
    static bool isDir(const SWCharString& path);
    static bool isFile(const SWCharString& path);

    // These look only at the text.
    static bool isUNC(const SWCharString& path);
    static bool isAbsolute(const SWCharString& path);

    // Resolves the "\", ".\" and "..\" that a path begins with against the current directory.
    static SWCharString makeAbsolute(const SWCharString& path);

    static SWCharString getCurrentDirectory();
    static void setCurrentDirectory(const SWCharString& path);

    // Ends with a backslash.
    static SWCharString GetTempDirectory();

    // A directory that exists already is no failure; a file in its place is. Windows has no use for the
    // attributes.
    static void makeDirectory(const SWCharString& path, int attributes = SFile::DEFAULT_PERMISSION);

    // Creates all but the first component, which is taken as the root. A file in the way fails, as above.
    static void makeDirectories(const SWCharString& path, int attributes = SFile::DEFAULT_PERMISSION);

    // A file, an empty directory or a link. A path that does not exist is no failure.
    // Under Wine a Unix link is refused, since its target would go in its place.
    static void remove(const SWCharString& path);

    // Replaces a file at `to`. Directories are refused.
    static void renameFile(const SWCharString& from, const SWCharString& to);

    // `functionName` is the name that the exceptions carry.
    static WIN32_FIND_DATAW GetEntryInfo(const SWCharString& path, const SWCharString& functionName);

    // `size` gives only the low 32 bits.
    static std::uint32_t size(const SWCharString& path);
    static std::uint64_t sizeEx(const SWCharString& path);

    // In UTC. Setting is for files only, and sets the time of the last access too.
    static SDateTime getLastModifiedTime(const SWCharString& path);
    static void setLastModifiedTime(const SWCharString& path, const SDateTime& time);

    // False for anything but a file.
    static bool HasOwnerExePermission(const SWCharString& path);
    static bool HasOwnerWritePermission(const SWCharString& path);

    static void giveAccess(const SWCharString& path, int mode, bool keepExecute = false);

    // Leaves the entry writable whichever the flag is.
    static void giveAccess(const SWCharString& path, bool full);

    // In bytes, for the disk that holds the directory `path`.
    static void GetDiskSpace(const SWCharString& path, std::uint64_t& freeToCaller, std::uint64_t& total,
                             std::uint64_t& totalFree);

    // A path in `dir` that is not taken: prefix, process id, time and a counter, in lower case. With `create`
    // the empty file or the directory is made, and `dir` too; a directory then ends with a backslash.
    static SWCharString getUniqueFilename(const SWCharString& dir, const SWCharString& prefix,
                                          const SWCharString& extension, bool create, int attributes);
    static SWCharString getUniqueDirectoryName(const SWCharString& dir, const SWCharString& prefix,
                                               bool create, int attributes);

    // Creates an empty file in the temporary directory.
    static SWCharString getTempFilename(const SWCharString& prefix);

    // Appends the matches of `spec`, a pattern that may follow a sub-path: "sub\*.txt". The sub-path is
    // added to `dir` as it stands. A directory that cannot be read fails, rather than look empty.
    static void listing(const SWCharString& dir, const SWCharString& spec, SIArray<DirEntry>& entries);

    // Removes the matches in `dir`, or in the folder to which a sub-path of the pattern leads from there
    // ("old\*.log"), passing over those that will not go, and sums their sizes.
    // If `dir` does not exist, `removedBytes` is left alone. A `dir` that cannot be read to its end fails,
    // with the sum of what did go stored. A sum beyond 32 bits fails `removeContent` once the matches have
    // gone, with the most that 32 bits hold stored. A `dir` that is a link to a folder names that folder: the
    // matches there go, and the link stays.
    static void removeContent(const SWCharString& dir, const SWCharString& pattern,
                              std::uint32_t& removedBytes);
    static void removeContentEx(const SWCharString& dir, const SWCharString& pattern,
                                std::uint64_t& removedBytes);

    // Remove a tree, with or without its top, as far as they can before they throw. A link in it is removed
    // and never entered. A path that does not exist is no failure. The top that rremoveContent keeps may be a
    // link to a folder: that folder is emptied, and the link stays.
    static void rremove(const SWCharString& path);
    static void rremoveContent(const SWCharString& dir);

    // These measure a file or a tree. They follow links, except one that leads back to where they came from.
    // `rsize` refuses a file or a tree beyond 4 GB. `countAll` counts directories too, the top among them. A
    // directory in the tree that cannot be read fails them, since they would give too little.
    static std::uint32_t rsize(const SWCharString& path);
    static std::uint64_t rsizeEx(const SWCharString& path);
    static int countFiles(const SWCharString& path);
    static int countAll(const SWCharString& path);

    // Copies a file, or a tree as far as it can before it throws, and creates the directories on the way.
    // Links in the source are followed as in measuring. One within the destination tree is not written
    // through, since it leads out of it: that entry fails. A tree cannot be copied into itself.
    static void copyFile(const SWCharString& source, const SWCharString& destination, bool overwrite);

    static SFileSysException::Reason ErrnoToReason(int errorNumber);
    static SFileSysException::Reason Win32ErrorToReason(DWORD code);

private:
    static bool HasOwnerPermissionHelper(const SWCharString& path, int permission);
    static SWCharString getUniqueFilenameHelper(const SWCharString& dir, const SWCharString& prefix,
                                                const SWCharString& extension, bool create, int attributes,
                                                bool isDirectory);
};

namespace filesys {
// The path from its root, without dot segments; as it stands if Windows makes nothing of it.
SWCharString FullPath(const SWCharString& path);
}  // namespace filesys

}  // namespace MorlundS301
