#include "examples/host/autopilot.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <memory>

namespace host {
namespace {

using Microsoft::WRL::ComPtr;

constexpr UINT kStepMilliseconds = 50;

Autopilot* g_autopilot = nullptr;

void Press(WPARAM virtualKey) {
    PostMessageW(GetFocus(), WM_KEYDOWN, virtualKey, 0);
    PostMessageW(GetFocus(), WM_KEYUP, virtualKey, 0);
}

void Type(HWND dialog, wchar_t key) {
    if (key == L'⇥' || key == L'⇤')
        PostMessageW(dialog, WM_NEXTDLGCTL, key == L'⇤', FALSE);
    else if (key == L'↓')
        Press(VK_DOWN);
    else if (key == L'␣')
        Press(VK_SPACE);
    else
        PostMessageW(GetFocus(), WM_CHAR, key, 0);
}

ComPtr<IWICBitmap> Capture(IWICImagingFactory& imaging, HWND window) {
    // Without a window manager, nobody has told the first window that it is in front.
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;

    const auto release = [window](HDC dc) { ReleaseDC(window, dc); };
    const std::unique_ptr<HDC__, decltype(release)> source(GetWindowDC(window), release);
    const std::unique_ptr<HBITMAP__, decltype(&DeleteObject)> bitmap(
        CreateCompatibleBitmap(source.get(), width, height), DeleteObject);
    {
        const std::unique_ptr<HDC__, decltype(&DeleteDC)> target(CreateCompatibleDC(source.get()), DeleteDC);
        SelectObject(target.get(), bitmap.get());
        BitBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
    }
    ComPtr<IWICBitmap> image;
    imaging.CreateBitmapFromHBITMAP(bitmap.get(), nullptr, WICBitmapIgnoreAlpha, &image);
    return image;
}

bool SavePicture(HWND window, const std::filesystem::path& file) {
    ComPtr<IWICImagingFactory> imaging;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, &imaging)) &&
           SUCCEEDED(imaging->CreateStream(&stream)) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(imaging->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->WriteSource(Capture(*imaging.Get(), window).Get(), nullptr)) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

// A timer fires only when the dialog has nothing else to do, so each step sees the effect of the one before.
Autopilot::Autopilot(std::wstring keys, std::filesystem::path picture)
    : m_keys(std::move(keys)),
      m_picture(std::move(picture)),
      m_timer(SetTimer(nullptr, 0, kStepMilliseconds, OnTimer)) {
    g_autopilot = this;
}

Autopilot::~Autopilot() {
    KillTimer(nullptr, m_timer);
    g_autopilot = nullptr;
}

void CALLBACK Autopilot::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND dialog = GetActiveWindow(); dialog && g_autopilot)
        g_autopilot->Step(dialog);
}

void Autopilot::Step(HWND dialog) {
    if (!m_keys.empty()) {
        Type(dialog, m_keys.front());
        m_keys.erase(0, 1);
    } else if (m_stage == Stage::Typing && SavePicture(dialog, m_picture)) {
        m_stage = Stage::Confirmed;
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    } else {
        // Something was refused. Close the message, and then the dialog.
        m_stage = Stage::Failed;
        EndDialog(dialog, IDCANCEL);
    }
}

}  // namespace host
