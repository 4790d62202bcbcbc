#include <clocale>

#include "morlund/text/trace.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

TEST(MessageFormatter, FillsPlaceholders) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"%2, %1", L"-7, one"}, {L"%1^0 a^^b^", L"one0 a^b"},     {L"^%1", L"one"},
        {L"%3 %10", L"%3 %10"},  {L"%%1 %0 %^ %", L"%%1 %0 %^ %"}, {L"%4294967297", L"%4294967297"}};
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(Text((SMessageFormatter(pattern) << L"one" << -7).Format()), expected);
}

TEST(MessageFormatter, TakesAnyNumberOfArgumentsAndStartsAgain) {
    SMessageFormatter formatter(L"%1 %5 %6 %21 %40");
    for (int number = 1; number <= 40; ++number)
        formatter << number;
    EXPECT_EQ(Text(formatter.Format()), L"1 5 6 21 40");
    EXPECT_EQ(SMessageFormatter(formatter).GetArgumentCount(), 0);

    formatter.ResetArguments();
    EXPECT_EQ(Text((formatter << L"text").Format()), L"text %5 %6 %21 %40");
}

TEST(PrintfPatterns, AreNumbered) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"%s = %5.2f", L"%1 = %2"},
                                                               {L"%ld items", L"%1 items"},
                                                               {L"%-5d", L"%1-5d"},
                                                               {L"%%d", L"%1%2"},
                                                               {L"%5.", L"%1"},
                                                               {L"%s0", L"%1^0"},
                                                               {L"%s 100%", L"%s 100%"},
                                                               {L"%1\n", L"%1\n"},
                                                               {L"%12", L"%12"}};
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(Text(ConvertPrintfFormat(pattern)), expected);
}

TEST(PrintfPatterns, TakeTypedArgumentsUpToAnAbsentOne) {
    EXPECT_EQ(Text(FormatString("%s %c %u %d %p %p %s %s", "a", L'b', 4000000000u, true,
                                reinterpret_cast<void*>(0xAB), reinterpret_cast<void*>(0x80001000),
                                FormatArg(), L"unseen")),
              L"a b 4000000000 true AB 80001000 %7 %8");
}

TEST(PrintfPatterns, KeepTheirCarets) {
    EXPECT_EQ(Text(FormatString(L"%d^%d ^^", 1, 2)), L"1^2 ^^");
    EXPECT_EQ(Text(FormatString(L"100% ^", 1)), L"100% ^");
}

TEST(FormatToBuffer, CutsAndTerminates) {
    wchar_t buffer[] = L"#######";
    EXPECT_LT(FormatToBuffer(buffer, 4, L"%s", L"four"), 0);
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"fou\0#", 5));
    EXPECT_EQ(FormatToBuffer(buffer, 5, L"%s", L"four"), 4);
    EXPECT_STREQ(buffer, L"four");
}

TEST(GermanNumberText, KeepsItsDecimalPoint) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(Text(SStringConv::ToString(2.0, 0)), L"2.");
    EXPECT_EQ(Text(FormatString(L"%f", 2.5)), L"2.500000");
    EXPECT_EQ(Text((SMessageFormatter(L"%1 %6") << 0.5 << 2 << 3 << 4 << 5 << 0.5).Format()),
              L"0.5 0.500000");

    wchar_t buffer[20];
    FormatToBuffer(buffer, 20, L"%.1f %S", 2.5, "\x80");
    EXPECT_STREQ(buffer, L"2.5 \u20AC");
}

TEST(Reports, HaveTheirWording) {
    RecordingSink sink;
    ReportAssertion("a.cpp", 12, "p != NULL");
    Trace(kTraceGeneral, "x.cpp", 7, L"hello");
    Trace(kTraceGeneral, "x.cpp", 0, L"hello");
    Trace(kTraceWarnings, "x.cpp", 7, L"hello");
    TraceString("%d%s", 1, "st");
    EXPECT_EQ(sink.Take(), (Texts{L"assert failure: (a.cpp:12). (p != NULL : no message).",
                                  L"(x.cpp:7): trace message: hello", L"trace message: hello", L"hello",
                                  L"trace message: 1st"}));
}

TEST(Reports, BuildTheirMessagesOnlyForAListener) {
    int built = 0;
    const auto message = [&] { return SStringConv::ToString(++built); };
    EXPECT_FALSE(MORLUND_CHECK(built < 0, message()));
    MORLUND_TRACE(kTraceGeneral, message());

    RecordingSink sink;
    EXPECT_TRUE(MORLUND_CHECK(built == 0, message()));
    const int line = __LINE__ + 1;
    MORLUND_CHECK(built < 0, message());
    EXPECT_EQ(sink.Take(), Texts{L"assert failure: (tests/morlund/text/message_test.cpp:" +
                                 std::to_wstring(line) + L"). (built < 0 : 1)."});
}

}  // namespace
