#include "morlund/system/ssystem.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

TEST(SystemFacts, WindowsIsNamedByItsRecord) {
    constexpr DWORD kWin32s = 0, k9x = 1, kNT = 2;
    const struct {
        DWORD platform, major, minor;
        BYTE product;
        std::wstring name, version;
        std::size_t reports;
    } cases[] = {
        {kWin32s, 3, 10, 0, L"Windows 3.1", L"", 0},
        {k9x, 4, 0, 0, L"Windows 95", L"", 0},
        {k9x, 4, 10, 0, L"Windows 98", L"", 0},
        {k9x, 4, 90, 0, L"Windows Me", L"", 0},
        {k9x, 5, 90, 0, L"Windows", L"", 0},
        {kNT, 2, 0, 0, L"", L"", 2},
        {kNT, 3, 51, 0, L"Windows NT", L"3.51", 0},
        {kNT, 4, 0, 0, L"Windows NT", L"4.0", 0},
        {kNT, 5, 0, VER_NT_SERVER, L"Windows 2000", L"5.0", 0},
        {kNT, 5, 1, VER_NT_WORKSTATION, L"Windows XP", L"5.1", 0},
        {kNT, 5, 2, VER_NT_DOMAIN_CONTROLLER, L"Windows .NET", L"5.2", 0},
        {kNT, 6, 1, VER_NT_WORKSTATION, L"Windows XP", L"", 1},
        {3, 5, 0, 0, L"", L"", 2},
    };
    RecordingSink sink;
    for (const auto& [platform, major, minor, product, name, version, reports] : cases) {
        SCOPED_TRACE(testing::Message() << platform << ' ' << major << '.' << minor);
        const OSVERSIONINFOEXW system{sizeof system, major, minor, 0, platform, L"", 0, 0, 0, product, 0};
        EXPECT_EQ(Text(SSystem::OSName(system)), name);
        EXPECT_EQ(Text(SSystem::OSVersion(system)), version);
        EXPECT_EQ(sink.Take().size(), reports);
    }
}

TEST(SystemFacts, ProcessorIsNamedByArchitectureAndLevelOnNT) {
    const struct {
        WORD architecture, level;
        bool hasMmx;
        std::wstring name;
        const wchar_t* report = nullptr;
    } cases[] = {
        {PROCESSOR_ARCHITECTURE_INTEL, 4, false, L"Intel 80486"},
        {PROCESSOR_ARCHITECTURE_INTEL, 5, false, L"Pentium"},
        {PROCESSOR_ARCHITECTURE_INTEL, 5, true, L"Pentium MMX"},
        {PROCESSOR_ARCHITECTURE_INTEL, 6, true, L"Pentium (II/Pro)"},
        {PROCESSOR_ARCHITECTURE_INTEL, 15, true, L"Pentium"},
        {PROCESSOR_ARCHITECTURE_INTEL, 23, true, L"Pentium", L"Unexpected code for processor type: 23"},
        {PROCESSOR_ARCHITECTURE_MIPS, 4, false, L"MIPS R4000"},
        {PROCESSOR_ARCHITECTURE_MIPS, 3, false, L"MIPS", L"ssystem"},
        {PROCESSOR_ARCHITECTURE_ALPHA, 21064, false, L"Alpha 21064"},
        {PROCESSOR_ARCHITECTURE_PPC, 9, false, L"PPC 604+"},
        {PROCESSOR_ARCHITECTURE_PPC, 2, false, L"PPC"},
        {PROCESSOR_ARCHITECTURE_AMD64, 6, true, L""},
    };
    RecordingSink sink;
    for (const auto& [architecture, level, hasMmx, name, report] : cases) {
        SYSTEM_INFO system{};
        system.wProcessorArchitecture = architecture;
        system.wProcessorLevel = level;
        EXPECT_EQ(Text(SSystem::ProcessorName(system, true, hasMmx)), name);
        EXPECT_TRUE(report ? sink.Reported(report) : sink.Take().empty()) << name;
    }
}

TEST(SystemFacts, ProcessorIsNamedByTypeElsewhere) {
    RecordingSink sink;
    SYSTEM_INFO system{};
    system.dwProcessorType = 586;
    EXPECT_EQ(Text(SSystem::ProcessorName(system, false, true)), L"Intel Pentium");
    system.dwProcessorType = 686;
    EXPECT_EQ(Text(SSystem::ProcessorName(system, false, true)), L"Pentium");
    EXPECT_TRUE(sink.Reported(L"Unable to get processor type name for686"));
}

TEST(SystemFacts, ThreadsOfOneCoreCountOnce) {
    const SYSTEM_LOGICAL_PROCESSOR_INFORMATION records[] = {
        {0b00011, RelationProcessorCore, {}},
        {0b01100, RelationProcessorCore, {}},
        {0b10000, RelationProcessorCore, {}},
        {0b11111, RelationProcessorPackage, {}},
    };
    EXPECT_EQ(SSystem::CountCores(5, records), 3);
}

// Answers as the system does, from the records of a machine with `cores` cores of two threads each, and
// three caches for each core, in one package.
class Machine {
public:
    explicit Machine(int cores) {
        for (int core = 0; core < cores; ++core) {
            m_records.push_back({ULONG_PTR{0b11} << 2 * core, RelationProcessorCore, {}});
            m_records.insert(m_records.end(), 3, {ULONG_PTR{0b11} << 2 * core, RelationCache, {}});
        }
        m_records.push_back({~ULONG_PTR{0}, RelationProcessorPackage, {}});
        m_records.push_back({~ULONG_PTR{0}, RelationNumaNode, {}});
    }

    int Query(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* records, DWORD* bytes) {
        ++m_queries;
        const DWORD needed = m_records.size() * sizeof m_records[0];
        const bool fits = *bytes >= needed;
        if (fits)
            std::ranges::copy(m_records, records);
        else
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        *bytes = needed;
        return fits;
    }

    int m_queries = 0;

private:
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> m_records;
};

TEST(SystemFacts, CoresAreCountedFromRecordsOfAnyNumber) {
    const struct {
        int logical;
        bool physical;
        int cores, count;
        bool queried;
    } cases[] = {
        {1, true, 1, 1, false}, {4, false, 2, 4, false},  {2, true, 1, 1, true},
        {8, true, 4, 4, true},  {32, true, 16, 16, true},
    };
    for (const auto& [logical, physical, cores, count, queried] : cases) {
        SCOPED_TRACE(testing::Message() << logical << " threads on " << cores << " cores");
        Machine machine(cores);
        EXPECT_EQ(SSystem::CountProcessors(logical, physical, std::bind_front(&Machine::Query, &machine)),
                  count);
        EXPECT_EQ(machine.m_queries > 0, queried);
    }

    const auto refuses = [](SYSTEM_LOGICAL_PROCESSOR_INFORMATION*, DWORD*) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    };
    const auto missing = [](SYSTEM_LOGICAL_PROCESSOR_INFORMATION*, DWORD*) { return -1; };
    EXPECT_EQ(SSystem::CountProcessors(4, true, refuses), 4);
    EXPECT_EQ(SSystem::CountProcessors(4, true, missing), 4);
}

TEST(SystemFacts, MissingMemoryLoadIsThatOfTheFullerStore) {
    const struct {
        DWORD percent, totalPhysical, freePhysical, totalPaging, freePaging;
        double load;
    } cases[] = {
        {40, 100, 75, 200, 100, 0.4}, {0, 100, 75, 200, 100, 0.5}, {0, 100, 25, 200, 100, 0.75},
        {0, 100, 75, 0, 0, 0.25},     {0, 0, 0, 0, 0, 1},
    };
    RecordingSink sink;
    for (const auto& [percent, totalPhysical, freePhysical, totalPaging, freePaging, load] : cases) {
        const SSystem::MemoryInfo memory =
            SSystem::MemoryInfoOf(MEMORYSTATUS{0, percent, totalPhysical * 1024, freePhysical * 1024,
                                               totalPaging * 1024, freePaging * 1024, 0, 0});
        EXPECT_DOUBLE_EQ(memory.dMemLoad, load);
        EXPECT_EQ(memory.totalPhysical, totalPhysical);
        EXPECT_EQ(memory.availablePagingFile, freePaging);
        EXPECT_EQ(sink.Take().empty(), percent != 0);
    }
}

TEST(SystemFacts, ThisMachineAgreesWithWindows) {
    EXPECT_TRUE(SSystem::OSName().view().starts_with(L"Windows "));
    EXPECT_FALSE(SSystem::ProcessorName().isEmpty());
    EXPECT_EQ(SSystem::NumberOfProcessors(), SSystem::CountProcessors(false));
    EXPECT_GE(SSystem::NumberOfPhysicalProcessors(), 1);
    EXPECT_LE(SSystem::NumberOfPhysicalProcessors(), SSystem::NumberOfProcessors());

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    EXPECT_EQ(SSystem::TotalPhysicalMemory(), memory.ullTotalPhys / 1024);
    EXPECT_EQ(SSystem::TotalProcessVM(), memory.ullTotalPhys / 1024 + memory.ullTotalPageFile / 1024);
    EXPECT_EQ(SSystem::TotalPagingFile(), memory.ullTotalPageFile / 1024);

    ULARGE_INTEGER diskSize;
    GetDiskFreeSpaceExW(L"\\", nullptr, &diskSize, nullptr);
    std::uint64_t total, used;
    SSystem::DiskUsage(total, used);
    EXPECT_EQ(total, diskSize.QuadPart);
    EXPECT_TRUE(used > 0 && used <= total);
}

}  // namespace
