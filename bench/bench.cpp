// Times the shipped code against references in the same run, so that the machine's own speed cancels out.
// Prints the name of each measurement and the median ratio of our time to the reference's.
//
// usage: bench PATH-OF-KESTRIN.DLL

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unicode/numfmt.h>

#include "comkit/site.h"
#include "examples/host/parameter.h"
#include "morlund/base/owner.h"
#include "morlund/locale/sstrlocale.h"
#include "morlund/text/sstring.h"
#include "prompt/resources/resource.h"

using namespace MorlundS301;
using comkit::ComPtr;
using OwnedWindow = Owner<HWND, DestroyWindow>;

namespace {

constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
constexpr int kAllDecimals = 15;

// Does one round of work, and returns the seconds that the part to be measured took.
using Round = std::function<double()>;

void Require(bool condition, const char* failure) {
    if (!condition)
        throw std::runtime_error(failure);
}

double Seconds(auto work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Keeps the compiler from dropping the work that made a result.
void Use(const auto& result) {
    asm volatile("" : : "r"(&result) : "memory");
}

// The two take turns, so that a change in the machine's load hits both. The first round only warms up.
void Compare(const char* name, const Round& ours, const Round& reference) {
    constexpr int kRounds = 5;
    ours();
    reference();

    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round)
        ratios.push_back(ours() / reference());
    std::ranges::sort(ratios);
    std::printf("%s %.2f\n", name, ratios[kRounds / 2]);
    std::fflush(stdout);
}

double SampleNumber(int index) {
    return index * 12.25;
}

// The pick list

OwnedWindow MakeHostWindow() {
    return OwnedWindow(CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                     nullptr, nullptr));
}

double OpenPanel(IClassFactory& factory, host::Parameter* parameter) {
    const OwnedWindow window = MakeHostWindow();
    ComPtr<IReportPromptInfoCtrl> control;
    comkit::HostedControl site;
    const double seconds = Seconds([&] {
        Require(SUCCEEDED(factory.CreateInstance(nullptr, IID_IReportPromptInfoCtrl, &control)),
                "no control");
        control->put_ReportParameter(parameter);
        site.Attach(control.Get(), window.get());
    });
    const size_t listed =
        SendDlgItemMessageW(GetWindow(window.get(), GW_CHILD), IDC_RANGE_TO_COMBO, CB_GETCOUNT, 0, 0);
    Require(listed == parameter->pickList->items.size(), "the panel does not list the whole pick list");
    return seconds;
}

double FillBareComboBoxes(const std::vector<SWCharString>& texts) {
    const OwnedWindow window = MakeHostWindow();
    return Seconds([&] {
        for (int box = 0; box < 3; ++box) {
            const HWND combo =
                CreateWindowW(L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0,
                              200, 130, window.get(), nullptr, nullptr, nullptr);
            for (const SWCharString& text : texts) {
                const LRESULT index =
                    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.getString()));
                SendMessageW(combo, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&text));
            }
        }
    });
}

void ComparePickList(const char* name, IClassFactory& factory, int size) {
    host::ValueList values;
    std::vector<SWCharString> texts(size);
    for (int index = 0; index < size; ++index) {
        values.push_back(host::Single(std::to_wstring(SampleNumber(index))));
        SStringLocale::FormatDouble(SampleNumber(index), LOCALE_USER_DEFAULT, texts[index], kAllDecimals);
    }
    const auto parameter =
        host::MakeParameter({.type = tzRVNumber, .pickListName = L"numbers"}, {.pickList = values});
    Compare(
        name, [&] { return OpenPanel(factory, parameter.Get()); }, [&] { return FillBareComboBoxes(texts); });
}

void ComparePickLists(const wchar_t* dllPath) {
    const OwnedModule dll(LoadLibraryW(dllPath));
    void* const entry =
        dll ? reinterpret_cast<void*>(GetProcAddress(dll.get(), "DllGetClassObject")) : nullptr;
    ComPtr<IClassFactory> factory;
    Require(entry && SUCCEEDED(reinterpret_cast<LPFNGETCLASSOBJECT>(entry)(CLSID_ReportPromptInfoCtrl,
                                                                           IID_IClassFactory, &factory)),
            "cannot load the DLL");
    ComparePickList("pick_list", *factory.Get(), 10'000);
    ComparePickList("pick_list_large", *factory.Get(), 40'000);
}

// Numbers and strings

Round Repeated(int count, auto step) {
    return [=] {
        return Seconds([&] {
            for (int index = 0; index < count; ++index)
                step(index);
        });
    };
}

void CompareNumberFormatting() {
    constexpr int kCount = 20'000;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(icu::Locale::getUS(), status));
    Require(U_SUCCESS(status), "ICU has no data");

    const auto ours = [](int index) {
        SWCharString text;
        Use(SStringLocale::FormatDouble(SampleNumber(index), kEnglish, text, kAllDecimals));
    };
    const auto reference = [&](int index) {
        icu::UnicodeString text;
        Use(formatter->format(SampleNumber(index), text));
    };
    Compare("format_number", Repeated(kCount, ours), Repeated(kCount, reference));
}

template <class String>
Round Copying() {
    const String original(std::wstring(1000, L'x').c_str());
    return Repeated(200'000, [=](int) { Use(String(original)); });
}

template <class String>
Round Appending() {
    return Repeated(1, [](int) {
        String text;
        for (int count = 0; count < 1'000'000; ++count)
            Use(text += L'x');
    });
}

}  // namespace

int wmain(int argc, wchar_t** argv) try {
    Require(argc == 2, "usage: bench PATH-OF-KESTRIN.DLL");
    Require(SUCCEEDED(OleInitialize(nullptr)), "no OLE");
    ComparePickLists(argv[1]);
    CompareNumberFormatting();
    Compare("string_copy", Copying<SWCharString>(), Copying<std::wstring>());
    Compare("string_append", Appending<SWCharString>(), Appending<std::wstring>());
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
}
