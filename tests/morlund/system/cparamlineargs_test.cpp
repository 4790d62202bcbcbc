#include "morlund/system/cparamlineargs.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

Texts Arguments(const CParamLineArgs& args,
                decltype(&CParamLineArgs::GetArguments) get = &CParamLineArgs::GetArguments) {
    SIArray<SWCharString> array;
    (args.*get)(array);
    Texts texts;
    for (const SWCharString& argument : array)
        texts.push_back(Text(argument));
    return texts;
}

}  // namespace

TEST(CommandLine, VectorsOfBothWidthsAreReadToTheirNullPointer) {
    const char* narrow[] = {"prog", "-trace", "xs", "--logFile", "a \xE9.log", "-noassert", nullptr};
    const wchar_t* wide[] = {L"prog", L"-trace", L"xs", L"--logFile", L"a \xE9.log", L"-noassert", nullptr};
    const Texts expected = {L"prog", L"-trace", L"xs", L"-logFile", L"a \xE9.log", L"-noassert"};

    EXPECT_EQ(Arguments(CParamLineArgs(1, narrow)), expected);
    EXPECT_EQ(Arguments(CParamLineArgs(1, wide)), expected);
}

TEST(CommandLine, TextIsSplitIntoProgramSwitchesAndValues) {
    const std::pair<const wchar_t*, Texts> cases[] = {
        {L"p -a -b", {L"p", L"-a", L"-b"}},
        {L"p -a 1 -b 2 -A 3", {L"p", L"-b", L"2", L"-A", L"3"}},
        {L"p stray\t-a 1\r\nstray", {L"p", L"-a", L"1"}},
        {L"p -a \"\" 1", {L"p", L"-a"}},
        {L"p -- 1", {L"p", L"---", L"1"}},
        {L"\"C:\\My Tools\\p.exe\" -a \"b c\"", {L"C:\\My Tools\\p.exe", L"-a", L"b c"}},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Arguments(CParamLineArgs(line)), expected);
}

TEST(CommandLine, ParsingAgainReplacesEverythingUnlessTheTextIsEmpty) {
    CParamLineArgs args(L"p -a 1");
    args.Parse(L"");
    EXPECT_EQ(Text(args.GetCommandLine()), L"p -a 1");
    args.Parse(L"q -b");
    EXPECT_EQ(Text(args.GetCommandLine()), L"q -b");
}

TEST(CommandLine, SwitchesAreFoundAndChangedWithoutRegardToCase) {
    CParamLineArgs args(L"p -trace xs -quiet");
    const CParamLineArgs copy = args;
    SWCharString value;
    EXPECT_TRUE(args.GetValue(L"TRACE", value));
    EXPECT_FALSE(args.GetValue(L"absent", value));
    EXPECT_EQ(Text(value), L"xs");
    EXPECT_EQ(args.FindSwitch(L"Quiet"), 1);

    EXPECT_FALSE(args.RemoveSwitch(L"absent"));
    EXPECT_TRUE(args.RemoveSwitch(L"TRACE"));
    EXPECT_EQ(Text(args.GetCommandLine()), L"p -quiet");
    args.RemoveAll();
    EXPECT_EQ(Text(args.GetCommandLine()), L"p");
    EXPECT_EQ(Text(copy.GetCommandLine()), L"p -trace xs -quiet");
}

TEST(CommandLine, TextQuotesWhatHasBlanksAndEscapesNothing) {
    CParamLineArgs args;
    args.SetSwitch(L"a", L"C:\\my dir\\");
    args.SetSwitch(L"b", L"\"x y\"");
    args.SetSwitch(L"c", L"x\"y");
    EXPECT_EQ(Text(args.GetCommandLine()), LR"( -a "C:\my dir\" -b "x y" -c x"y)");

    args.RemoveAll();
    args.SetProgramName(L"my prog");
    EXPECT_EQ(Text(args.GetCommandLine()), LR"("my prog")");
}

constexpr const wchar_t* kGeneratedNames[] = {L"s", L"sa", L"sB"};

// The program and the generated switches in their order, with their values. A value that is read wrongly
// changes the value of its own switch.
std::wstring Describe(const CParamLineArgs& args) {
    std::vector<std::pair<int, std::wstring>> switches;
    for (const wchar_t* name : kGeneratedNames) {
        if (SWCharString value; args.GetValue(name, value))
            switches.emplace_back(args.FindSwitch(name), std::wstring(name) + L"=[" + Text(value) + L"]");
    }
    std::ranges::sort(switches);
    std::wstring text = L"[" + Text(args.GetProgramName()) + L"]";
    for (const auto& [index, nameAndValue] : switches)
        text += L" " + nameAndValue;
    return text;
}

// The text cannot write a quote, and a value that begins with '-' is read as a switch.
bool CanBeWritten(const std::wstring& value) {
    return value.find(L'"') == value.npos && !value.starts_with(L'-');
}

TEST(CommandLine, TextReadsBackAsTheSameSwitchesWheneverItCanWriteThem) {
    std::mt19937 random(20270103);
    const std::wstring units = L"ab-\\ \t\r\n\"\u00E9";
    const auto pick = [&](int most, std::wstring_view from) {
        std::wstring text(std::uniform_int_distribution(0, most)(random), L' ');
        for (wchar_t& unit : text)
            unit = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
        return text;
    };

    std::wstring smallest;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int round = 0; round < 200 || std::chrono::steady_clock::now() < end; ++round) {
        CParamLineArgs args;
        args.SetProgramName((L"p" + pick(3, std::wstring_view(units).substr(0, units.size() - 2))).c_str());
        for (int count = std::uniform_int_distribution(0, 4)(random); count > 0; --count)
            args.SetSwitch((L"s" + pick(1, L"aB")).c_str(), pick(4, units).c_str());
        bool writable = true;
        for (const wchar_t* name : kGeneratedNames) {
            if (SWCharString value; args.GetValue(name, value))
                writable = writable && CanBeWritten(Text(value));
        }

        const std::wstring given = Describe(args);
        if ((Describe(CParamLineArgs(args.GetCommandLine())) == given) != writable &&
            (smallest.empty() || given.size() < smallest.size()))
            smallest = given + L" written as <" + Text(args.GetCommandLine()) + L">";
    }
    EXPECT_EQ(smallest, L"") << "the smallest list that the text does not read back as it should";
}

TEST(CommandLine, QuotedArgumentsLeavePlainAndProperlyQuotedValuesAlone) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(C:\dir\)", LR"(C:\dir\)"},           {LR"("a b")", LR"("a b")"},
        {LR"("a \"b\" \\")", LR"("a \"b\" \\")"}, {LR"(a b\)", LR"("a b\\")"},
        {LR"("a" "b")", LR"("\"a\" \"b\"")"},
    };
    for (const auto& [value, quoted] : cases) {
        CParamLineArgs args(L"\"my prog\"");
        args.SetSwitch(L"v", value);
        EXPECT_EQ(Arguments(args, &CParamLineArgs::GetQuotedArguments),
                  (Texts{L"\"my prog\"", L"-v", quoted}));
    }
}

TEST(CommandLine, MisuseIsReportedAndTheWorkGoesOn) {
    RecordingSink sink;
    const CParamLineArgs nameless(L"\"\" -a");
    EXPECT_TRUE(sink.Reported(L"!m_programName.isEmpty()"));

    SIArray<SWCharString> used{L"old"};
    nameless.GetArguments(used);
    EXPECT_TRUE(sink.Reported(L"args.GetSize() == 0"));
    EXPECT_EQ(used.GetSize(), 3);
}
