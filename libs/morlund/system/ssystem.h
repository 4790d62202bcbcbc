// Facts about the machine: its Windows, its processors, its memory and its disk.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

#include "morlund/base/locks.h"
#include "morlund/platform/splat.h"

namespace MorlundS301 {

class SSystem {
public:
    // GetLogicalProcessorInformation, or a stand-in for it.
    using ProcessorQuery = std::function<int(SYSTEM_LOGICAL_PROCESSOR_INFORMATION*, DWORD*)>;

    // Sizes are in kilobytes.
    struct MemoryInfo {
        double dMemLoad = 0;  // from 0 to 1
        std::uint64_t totalPhysical = 0;
        std::uint64_t availablePhysical = 0;
        std::uint64_t totalPagingFile = 0;
        std::uint64_t availablePagingFile = 0;
    };

    // Each is empty for a system that it does not know.
    static SWCharString OSName();
    static SWCharString OSVersion();
    static SWCharString ProcessorName();
    static bool IsWinNT() { return SPlat::IsWinNT(); }

    // The first two count only once.
    static int NumberOfProcessors() { return LogicalProcessorCount(); }
    static int NumberOfPhysicalProcessors();
    static int CountProcessors(bool physical);

    static void GetMemoryInfo(MemoryInfo& memInfo);
    static double MemoryLoad();
    static std::uint64_t TotalPhysicalMemory();
    static std::uint64_t AvailablePhysicalMemory();
    static std::uint64_t TotalPagingFile();
    static std::uint64_t AvailablePagingFile();

    // Physical memory and paging file together.
    static std::int64_t TotalProcessVM();

    // Of the current drive; both 0 if it cannot be examined.
    static void DiskUsage(std::uint64_t& totalBytes, std::uint64_t& usedBytes);

    // The same answers from any system's records.
    static SWCharString OSName(const OSVERSIONINFOEXW& system);
    static SWCharString OSVersion(const OSVERSIONINFOEXW& system);
    static SWCharString ProcessorName(const SYSTEM_INFO& system, bool isWinNT, bool hasMmx);
    static int CountProcessors(int logicalCount, bool physical, const ProcessorQuery& query);
    static int CountCores(int logicalCount, std::span<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records);
    static MemoryInfo MemoryInfoOf(const MEMORYSTATUSEX& status);
    static MemoryInfo MemoryInfoOf(const MEMORYSTATUS& status);
};

}  // namespace MorlundS301
