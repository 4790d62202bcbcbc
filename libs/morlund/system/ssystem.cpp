#include "morlund/system/ssystem.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "morlund/files/sfilesys.h"
#include "morlund/platform/DllWrap.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

namespace Bound {
MORLUND_DLL_FUNCTION(GlobalMemoryStatusEx);
MORLUND_DLL_FUNCTION(GetLogicalProcessorInformation);
}  // namespace Bound

// A function that the system lacks answers -1.
template <class Function>
DllWrap<Function>& Kernel() {
    static DllWrap<Function> kernel([](const char*, const char*) { return -1; }, "Kernel32.dll");
    return kernel;
}

constexpr std::uint64_t kKilobyte = 1024;
constexpr std::size_t kProcessorRecords = 64;

SWCharString Unknown() {
    MORLUND_REPORT("0");
    return {};
}

// The oldest systems fill only the short record.
template <class Record>
std::optional<OSVERSIONINFOEXW> ThisSystem() {
    OSVERSIONINFOEXW system{};
    system.dwOSVersionInfoSize = sizeof(Record);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&system)))
        return system;
    MORLUND_REPORT("0");
    MORLUND_TRACE_STRING("Not able to get OS information /n");
    return std::nullopt;
}

SWCharString Win9xName(const OSVERSIONINFOEXW& system) {
    if (system.dwMajorVersion != 4)
        return L"Windows";
    if (system.dwMinorVersion >= 90)
        return L"Windows Me";
    return system.dwMinorVersion >= 10 ? L"Windows 98" : L"Windows 95";
}

SWCharString WinNTName(const OSVERSIONINFOEXW& system) {
    if (system.dwMajorVersion < 3)
        return Unknown();
    if (system.dwMajorVersion < 5)
        return L"Windows NT";
    if (system.dwMinorVersion == 0)
        return L"Windows 2000";
    return system.wProductType == VER_NT_WORKSTATION ? L"Windows XP" : L"Windows .NET";
}

SWCharString IntelName(WORD level, bool hasMmx) {
    switch (level) {
    case 3:
        return L"Intel 80386";
    case 4:
        return L"Intel 80486";
    case 5:
        return hasMmx ? L"Pentium MMX" : L"Pentium";
    case 6:
        return L"Pentium (II/Pro)";
    case 15:
        return L"Pentium";
    default:
        MORLUND_REPORT("0", L"Unexpected code for processor type: " + SStringConv::ToString(level));
        return L"Pentium";
    }
}

SWCharString MipsName(WORD level) {
    if (level == 4)
        return L"MIPS R4000";
    MORLUND_REPORT("0");
    return L"MIPS";
}

SWCharString PowerPcName(WORD level) {
    constexpr std::pair<WORD, const wchar_t*> kNames[] = {
        {1, L"PPC 601"},  {3, L"PPC 603"},  {4, L"PPC 604"},
        {6, L"PPC 603+"}, {9, L"PPC 604+"}, {20, L"PPC 620"},
    };
    for (const auto& [known, name] : kNames) {
        if (known == level)
            return name;
    }
    return L"PPC";
}

SWCharString Win9xProcessorName(DWORD type) {
    switch (type) {
    case PROCESSOR_INTEL_386:
        return L"Intel 80386";
    case PROCESSOR_INTEL_486:
        return L"Intel 80486";
    case PROCESSOR_INTEL_PENTIUM:
        return L"Intel Pentium";
    default:
        MORLUND_REPORT("0", L"Unable to get processor type name for" + SStringConv::ToString(type));
        return L"Pentium";
    }
}

// The used part of the physical memory or of the paging file, whichever is the fuller.
double EstimateLoad(const SSystem::MemoryInfo& memory) {
    const auto share = [](double available, double total) { return total == 0 ? 0 : available / total; };
    double freeShare = share(memory.availablePhysical, memory.totalPhysical);
    if (memory.totalPagingFile != 0)
        freeShare = std::min(freeShare, share(memory.availablePagingFile, memory.totalPagingFile));
    return 1 - freeShare;
}

SSystem::MemoryInfo CurrentMemory() {
    SSystem::MemoryInfo memory;
    SSystem::GetMemoryInfo(memory);
    return memory;
}

}  // namespace

SWCharString SSystem::OSName() {
    const auto system = ThisSystem<OSVERSIONINFOEXW>();
    return system ? OSName(*system) : SWCharString();
}

SWCharString SSystem::OSName(const OSVERSIONINFOEXW& system) {
    switch (system.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return L"Windows 3.1";
    case VER_PLATFORM_WIN32_WINDOWS:
        return Win9xName(system);
    case VER_PLATFORM_WIN32_NT:
        return WinNTName(system);
    default:
        return Unknown();
    }
}

SWCharString SSystem::OSVersion() {
    const auto system = ThisSystem<OSVERSIONINFOW>();
    return system ? OSVersion(*system) : SWCharString();
}

SWCharString SSystem::OSVersion(const OSVERSIONINFOEXW& system) {
    if (system.dwPlatformId == VER_PLATFORM_WIN32s || system.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return {};
    if (system.dwPlatformId != VER_PLATFORM_WIN32_NT || system.dwMajorVersion < 3 ||
        system.dwMajorVersion > 5)
        return Unknown();
    return FormatString("%u.%u", system.dwMajorVersion, system.dwMinorVersion);
}

SWCharString SSystem::ProcessorName() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return ProcessorName(system, IsWinNT(), IsProcessorFeaturePresent(PF_MMX_INSTRUCTIONS_AVAILABLE));
}

SWCharString SSystem::ProcessorName(const SYSTEM_INFO& system, bool isWinNT, bool hasMmx) {
    if (!isWinNT)
        return Win9xProcessorName(system.dwProcessorType);
    switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
        return IntelName(system.wProcessorLevel, hasMmx);
    case PROCESSOR_ARCHITECTURE_MIPS:
        return MipsName(system.wProcessorLevel);
    case PROCESSOR_ARCHITECTURE_ALPHA:
        return L"Alpha " + SStringConv::ToString(system.wProcessorLevel);
    case PROCESSOR_ARCHITECTURE_PPC:
        return PowerPcName(system.wProcessorLevel);
    default:
        return {};
    }
}

int SSystem::NumberOfPhysicalProcessors() {
    static const int count = CountProcessors(true);
    return count;
}

int SSystem::CountProcessors(bool physical) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return CountProcessors(
        system.dwNumberOfProcessors, physical,
        [](SYSTEM_LOGICAL_PROCESSOR_INFORMATION* records, DWORD* bytes) {
            return Kernel<Bound::GetLogicalProcessorInformation>().GetLogicalProcessorInformation(records,
                                                                                                  bytes);
        });
}

int SSystem::CountProcessors(int logicalCount, bool physical, const ProcessorQuery& query) {
    if (!physical || logicalCount < 2)
        return logicalCount;

    // A machine with many cores has more records than the first buffer holds; the system then names the
    // size that it needs.
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records(kProcessorRecords);
    DWORD bytes = records.size() * sizeof records[0];
    int answer = query(records.data(), &bytes);
    while (answer <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER &&
           bytes > records.size() * sizeof records[0]) {
        records.resize(bytes / sizeof records[0] + 1);
        bytes = records.size() * sizeof records[0];
        answer = query(records.data(), &bytes);
    }
    if (answer <= 0)
        return logicalCount;
    return CountCores(logicalCount, std::span(records).first(bytes / sizeof records[0]));
}

int SSystem::CountCores(int logicalCount, std::span<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records) {
    int count = logicalCount;
    for (const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& record : records) {
        if (record.Relationship == RelationProcessorCore)
            count -= std::popcount(record.ProcessorMask) - 1;
    }
    return count;
}

void SSystem::GetMemoryInfo(MemoryInfo& memInfo) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (SPlat::IsWinNT5Plus() && Kernel<Bound::GlobalMemoryStatusEx>().GlobalMemoryStatusEx(&status) > 0) {
        memInfo = MemoryInfoOf(status);
        return;
    }
    MEMORYSTATUS shortStatus{};
    shortStatus.dwLength = sizeof shortStatus;
    GlobalMemoryStatus(&shortStatus);
    memInfo = MemoryInfoOf(shortStatus);
}

SSystem::MemoryInfo SSystem::MemoryInfoOf(const MEMORYSTATUSEX& status) {
    MemoryInfo memInfo{.dMemLoad = status.dwMemoryLoad * 0.01,
                       .totalPhysical = status.ullTotalPhys / kKilobyte,
                       .availablePhysical = status.ullAvailPhys / kKilobyte,
                       .totalPagingFile = status.ullTotalPageFile / kKilobyte,
                       .availablePagingFile = status.ullAvailPageFile / kKilobyte};
    if (!MORLUND_CHECK(memInfo.dMemLoad > 0.0))
        memInfo.dMemLoad = EstimateLoad(memInfo);
    return memInfo;
}

SSystem::MemoryInfo SSystem::MemoryInfoOf(const MEMORYSTATUS& status) {
    MEMORYSTATUSEX widened{};
    widened.dwMemoryLoad = status.dwMemoryLoad;
    widened.ullTotalPhys = status.dwTotalPhys;
    widened.ullAvailPhys = status.dwAvailPhys;
    widened.ullTotalPageFile = status.dwTotalPageFile;
    widened.ullAvailPageFile = status.dwAvailPageFile;
    return MemoryInfoOf(widened);
}

double SSystem::MemoryLoad() {
    return CurrentMemory().dMemLoad;
}

std::uint64_t SSystem::TotalPhysicalMemory() {
    return CurrentMemory().totalPhysical;
}

std::uint64_t SSystem::AvailablePhysicalMemory() {
    return CurrentMemory().availablePhysical;
}

std::uint64_t SSystem::TotalPagingFile() {
    return CurrentMemory().totalPagingFile;
}

std::uint64_t SSystem::AvailablePagingFile() {
    return CurrentMemory().availablePagingFile;
}

std::int64_t SSystem::TotalProcessVM() {
    const MemoryInfo memory = CurrentMemory();
    const std::int64_t maxProcessVM = memory.totalPhysical + memory.totalPagingFile;
    MORLUND_CHECK(maxProcessVM > 0, "SSystem::TotalProcessVM() failed.\n");
    return maxProcessVM;
}

void SSystem::DiskUsage(std::uint64_t& totalBytes, std::uint64_t& usedBytes) {
    totalBytes = usedBytes = 0;
    try {
        std::uint64_t freeToCaller, totalFree;
        SFileSys::GetDiskSpace(L"\\", freeToCaller, totalBytes, totalFree);
        usedBytes = totalBytes - totalFree;
    } catch (const SFileSysException& error) {
        MORLUND_REPORT("0", error.getFullMessage());
    }
}

}  // namespace MorlundS301
