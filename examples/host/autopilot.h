// Stands in for the user when nobody can see the display. A real host has no need of it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace host {

// Types into the next dialog that this thread shows, saves a picture of it, and presses OK. Among the keys,
// ↓ is the down arrow, ⇥ is Tab, ⇤ is Shift+Tab and ␣ is the space bar.
class Autopilot {
public:
    Autopilot(std::wstring keys, std::filesystem::path picture);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    // Whether the picture was saved and OK closed the dialog.
    bool Succeeded() const { return m_stage == Stage::Confirmed; }

private:
    enum class Stage { Typing, Confirmed, Failed };

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Step(HWND dialog);

    std::wstring m_keys;
    std::filesystem::path m_picture;
    Stage m_stage = Stage::Typing;
    UINT_PTR m_timer;
};

}  // namespace host
