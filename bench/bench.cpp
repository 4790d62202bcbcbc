// Times the shipped code against references in the same run, so that the machine's own speed cancels out.
// Prints the name of each measurement and the median ratio of our time to the reference's.
//
// usage: bench PATH-OF-KESTRIN.DLL

#include <windows.h>

#include <commctrl.h>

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

// The panel

OwnedWindow MakeHostWindow() {
    return OwnedWindow(CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                     nullptr, nullptr));
}

// A control in a window of its own.
class ShownControl {
public:
    // Creates the control, gives it the parameter and activates it, which opens its window.
    void Open(IClassFactory& factory, host::Parameter* parameter) {
        Require(SUCCEEDED(factory.CreateInstance(nullptr, IID_IReportPromptInfoCtrl, &m_control)),
                "no control");
        m_control->put_ReportParameter(parameter);
        m_site.Attach(m_control.Get(), m_window.get());
    }

    // Deactivates the control, which destroys its window.
    void Close() { m_site.Detach(); }

    void RequireListed(int id, UINT countMessage, const host::Values& values) const {
        const HWND panel = GetWindow(m_window.get(), GW_CHILD);
        Require(SendDlgItemMessageW(panel, id, countMessage, 0, 0) == LRESULT(values.items.size()),
                "the panel does not list every value");
    }

private:
    const OwnedWindow m_window = MakeHostWindow();
    ComPtr<IReportPromptInfoCtrl> m_control;
    comkit::HostedControl m_site;
};

double OpenPanel(IClassFactory& factory, host::Parameter* parameter) {
    ShownControl control;
    const double seconds = Seconds([&] { control.Open(factory, parameter); });
    control.RequireListed(IDC_RANGE_TO_COMBO, CB_GETCOUNT, *parameter->pickList.Get());
    return seconds;
}

double ClosePanel(IClassFactory& factory, host::Parameter* parameter) {
    ShownControl control;
    control.Open(factory, parameter);
    control.RequireListed(IDC_RANGE_TO_COMBO, CB_GETCOUNT, *parameter->pickList.Get());
    return Seconds([&] { control.Close(); });
}

double OpenSelectedValues(IClassFactory& factory, host::Parameter* parameter) {
    ShownControl control;
    const double seconds = Seconds([&] { control.Open(factory, parameter); });
    control.RequireListed(IDC_SELECTED_VALUES, LB_GETCOUNT, *parameter->current.Get());
    return seconds;
}

// What the panel shows of some numbers, and the host's values for them.
struct Numbers {
    std::vector<SWCharString> texts;
    host::ValueList values;
};

Numbers MakeNumbers(int count) {
    Numbers numbers{std::vector<SWCharString>(count), {}};
    for (int index = 0; index < count; ++index) {
        numbers.values.push_back(host::Single(std::to_wstring(SampleNumber(index))));
        SStringLocale::FormatDouble(SampleNumber(index), LOCALE_USER_DEFAULT, numbers.texts[index],
                                    kAllDecimals);
    }
    return numbers;
}

INT_PTR CALLBACK DoNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The panel's template from the DLL, with a dialog procedure that does nothing: whatever the panel does
// for a parameter, it creates all of this first.
OwnedWindow MakeBareTemplate(HMODULE dll, HWND parent) {
    OwnedWindow panel(CreateDialogParamW(dll, MAKEINTRESOURCEW(IDD_PROMPT_PANEL), parent, DoNothing, 0));
    Require(panel != nullptr, "cannot create the panel's template");
    return panel;
}

constexpr int kComboBoxes[] = {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO};

// Creates the bare template and fills each of its combo boxes.
double FillBareComboBoxes(HMODULE dll, const std::vector<SWCharString>& texts) {
    const OwnedWindow window = MakeHostWindow();
    OwnedWindow panel;
    return Seconds([&] {
        panel = MakeBareTemplate(dll, window.get());
        for (const int box : kComboBoxes) {
            const HWND combo = GetDlgItem(panel.get(), box);
            for (const SWCharString& text : texts) {
                const LRESULT index =
                    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.getString()));
                SendMessageW(combo, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&text));
            }
        }
    });
}

// The entries hold a reference to their values, as the panel's do.
void FillWithValues(HWND list, UINT addMessage, UINT setDataMessage, const Numbers& numbers) {
    for (size_t index = 0; index < numbers.texts.size(); ++index) {
        const LRESULT added =
            SendMessageW(list, addMessage, 0, reinterpret_cast<LPARAM>(numbers.texts[index].getString()));
        ISReportParameterValue* const value = numbers.values[index].Get();
        value->AddRef();
        SendMessageW(list, setDataMessage, added, reinterpret_cast<LPARAM>(value));
    }
}

void ReleaseValues(HWND list, UINT countMessage, UINT getDataMessage) {
    for (LRESULT index = 0, count = SendMessageW(list, countMessage, 0, 0); index < count; ++index)
        reinterpret_cast<IUnknown*>(SendMessageW(list, getDataMessage, index, 0))->Release();
}

// Lets go of the values in the bare template's filled combo boxes, and destroys the template.
double CloseBareTemplate(HMODULE dll, const Numbers& numbers) {
    const OwnedWindow window = MakeHostWindow();
    OwnedWindow panel = MakeBareTemplate(dll, window.get());
    for (const int box : kComboBoxes)
        FillWithValues(GetDlgItem(panel.get(), box), CB_ADDSTRING, CB_SETITEMDATA, numbers);
    return Seconds([&] {
        for (const int box : kComboBoxes)
            ReleaseValues(GetDlgItem(panel.get(), box), CB_GETCOUNT, CB_GETITEMDATA);
        panel.reset();
    });
}

// Creates the bare template and fills its list of selected values.
double FillBareListBox(HMODULE dll, const Numbers& numbers) {
    const OwnedWindow window = MakeHostWindow();
    OwnedWindow panel;
    const double seconds = Seconds([&] {
        panel = MakeBareTemplate(dll, window.get());
        FillWithValues(GetDlgItem(panel.get(), IDC_SELECTED_VALUES), LB_ADDSTRING, LB_SETITEMDATA, numbers);
    });
    ReleaseValues(GetDlgItem(panel.get(), IDC_SELECTED_VALUES), LB_GETCOUNT, LB_GETITEMDATA);
    return seconds;
}

ComPtr<host::Parameter> NumberPickList(const Numbers& numbers) {
    return host::MakeParameter({.type = tzRVNumber, .pickListName = L"numbers"},
                               {.pickList = numbers.values});
}

void ComparePickList(const char* name, HMODULE dll, IClassFactory& factory, int size) {
    const Numbers numbers = MakeNumbers(size);
    const auto parameter = NumberPickList(numbers);
    Compare(
        name, [&] { return OpenPanel(factory, parameter.Get()); },
        [&] { return FillBareComboBoxes(dll, numbers.texts); });
}

void ComparePickListClose(HMODULE dll, IClassFactory& factory) {
    const Numbers numbers = MakeNumbers(10'000);
    const auto parameter = NumberPickList(numbers);
    Compare(
        "pick_list_close", [&] { return ClosePanel(factory, parameter.Get()); },
        [&] { return CloseBareTemplate(dll, numbers); });
}

void CompareSelectedValues(HMODULE dll, IClassFactory& factory) {
    const Numbers numbers = MakeNumbers(10'000);
    const auto parameter =
        host::MakeParameter({.type = tzRVNumber, .multiple = true}, {.current = numbers.values});
    Compare(
        "selected_values", [&] { return OpenSelectedValues(factory, parameter.Get()); },
        [&] { return FillBareListBox(dll, numbers); });
}

void ComparePanels(const wchar_t* dllPath) {
    const OwnedModule dll(LoadLibraryW(dllPath));
    void* const entry =
        dll ? reinterpret_cast<void*>(GetProcAddress(dll.get(), "DllGetClassObject")) : nullptr;
    ComPtr<IClassFactory> factory;
    Require(entry && SUCCEEDED(reinterpret_cast<LPFNGETCLASSOBJECT>(entry)(CLSID_ReportPromptInfoCtrl,
                                                                           IID_IClassFactory, &factory)),
            "cannot load the DLL");
    // The template's pickers need their window class, which the panel registers for itself.
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_DATE_CLASSES};
    Require(InitCommonControlsEx(&classes), "no date and time pickers");
    ComparePickList("pick_list", dll.get(), *factory.Get(), 10'000);
    ComparePickList("pick_list_large", dll.get(), *factory.Get(), 40'000);
    ComparePickListClose(dll.get(), *factory.Get());
    CompareSelectedValues(dll.get(), *factory.Get());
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
    ComparePanels(argv[1]);
    CompareNumberFormatting();
    Compare("string_copy", Copying<SWCharString>(), Copying<std::wstring>());
    Compare("string_append", Appending<SWCharString>(), Appending<std::wstring>());
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
}
