// A host in short: loads the DLL, prompts for some parameters, and prints the values that come back.
//
// usage: host FOLDER_OF_THE_DLL [FOLDER_FOR_PICTURES]
// With a folder for pictures, the program fills the prompts in itself.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "examples/host/autopilot.h"
#include "examples/host/parameter.h"

namespace {

using namespace host;
using std::filesystem::path;

struct Sample {
    ComPtr<Parameter> parameter;
    std::wstring keys;  // what the autopilot types
};

std::vector<Sample> Samples() {
    return {
        {MakeParameter(
             {.name = L"Order", .prompt = L"Which order should the report show?", .editMask = L">LL-0000"}),
         L"kx2048"},
        {MakeParameter({.name = L"Budget",
                        .prompt = L"Leave out the orders above this amount.",
                        .type = tzRVCurrency,
                        .nullable = true,
                        .limits = Limits{100.0, 50000.0}}),
         L"1250"},
        {MakeParameter({.name = L"Period",
                        .prompt = L"When were the orders placed?",
                        .type = tzRVDate,
                        .discrete = false,
                        .ranges = true},
                       {.current = {Range(L"Date( 2024, 1, 1 )", L"Date( 2024, 3, 31 )")}}),
         L"⇥⇥⇥⇥␣"},
        {MakeParameter({.name = L"Regions",
                        .prompt = L"Which regions should be compared?",
                        .multiple = true,
                        .disallowEditing = true,
                        .pickListName = L"regions"},
                       {.pickList = {Single(L"N", L"North"), Single(L"E", L"East"), Single(L"S", L"South"),
                                     Single(L"W", L"West")}}),
         L"↓⇥␣⇤↓↓⇥␣"},
    };
}

std::string Narrow(const std::wstring& text, UINT codePage) {
    constexpr size_t kMostBytesPerUnit = 4;
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    bytes.resize(WideCharToMultiByte(codePage, 0, text.data(), text.size(), bytes.data(), bytes.size(),
                                     nullptr, nullptr));
    return bytes;
}

template <class Function>
Function* FindExport(HMODULE dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// Where the DLL is registered, CoCreateInstance and the variable ICU_DATA can take the place of this.
ComPtr<IReportPromptInfoDlg> CreatePrompt(const path& folder) {
    const HMODULE dll = LoadLibraryW((folder / "kestrin.dll").c_str());
    if (!dll)
        return nullptr;
    FindExport<void(const char*)>(dll, "u_setDataDirectory_72")(Narrow(folder, CP_ACP).c_str());

    const auto getClassObject = FindExport<decltype(DllGetClassObject)>(dll, "DllGetClassObject");
    ComPtr<IClassFactory> factory;
    ComPtr<IReportPromptInfoDlg> prompt;
    if (SUCCEEDED(getClassObject(CLSID_ReportPromptInfoDlg, IID_IClassFactory, &factory)))
        factory->CreateInstance(nullptr, IID_IReportPromptInfoDlg, &prompt);
    return prompt;
}

// True once the user's values are in the parameter's current values.
bool Ask(IReportPromptInfoDlg& prompt, Parameter& parameter) {
    LONG button = 0;
    return SUCCEEDED(prompt.put_ReportParameter(&parameter)) &&
           SUCCEEDED(prompt.DoModal(HandleToLong(GetActiveWindow()), &button)) && button == IDOK;
}

void Print(const std::wstring& line) {
    std::puts(Narrow(line, CP_UTF8).c_str());
}

int Run(const path& dllFolder, const std::optional<path>& pictureFolder) {
    const ComPtr<IReportPromptInfoDlg> prompt = CreatePrompt(dllFolder);
    if (!prompt) {
        Print(L"Cannot load kestrin.dll from " + dllFolder.wstring());
        return EXIT_FAILURE;
    }

    for (const auto& [parameter, keys] : Samples()) {
        const std::wstring& name = parameter->info.name;
        std::optional<Autopilot> autopilot;
        if (pictureFolder)
            autopilot.emplace(keys, *pictureFolder / (name + L".png"));

        if (Ask(*prompt.Get(), *parameter.Get())) {
            for (const std::wstring& value : Describe(parameter->current->items))
                Print(name + L": " + value);
        } else {
            Print(name + L" was cancelled");
        }
        if (autopilot && !autopilot->Succeeded())
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        Print(L"usage: host FOLDER_OF_THE_DLL [FOLDER_FOR_PICTURES]");
        return EXIT_FAILURE;
    }
    SetConsoleOutputCP(CP_UTF8);
    OleInitialize(nullptr);
    const int result =
        Run(std::filesystem::absolute(argv[1]), argc == 3 ? std::optional<path>(argv[2]) : std::nullopt);
    OleUninitialize();
    return result;
}
