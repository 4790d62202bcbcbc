// A test of the DLL's control, embedded in a window as a host would embed it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "comkit/events.h"
#include "comkit/site.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/message_boxes.h"
#include "support/prompt/panel_user.h"
#include "support/texts.h"

// Every field of every value: texts, descriptions, ShowDescriptionOnly ("!"), NULL, and the ends of a range.
Texts Whole(const host::ValueList& values);

// At the end, no object of the host or of the DLL may be alive, and no message box may be unaccounted for.
class PanelFixture : public testing::Test {
protected:
    PanelFixture();

    // Gives the control a new parameter. Its window stays as it is, open or not.
    void SetParameter(host::ParameterInfo info, host::ParameterValues values = {});

    // Opens a fresh window: for a new parameter, or for the same one again.
    void Open(host::ParameterInfo info, host::ParameterValues values = {});
    void Reopen();
    void Close() { m_site.Detach(); }

    // The parameter's current values, as host::Describe writes them.
    Texts Current() const { return host::Describe(m_parameter->current->items); }

    // Saves, which must succeed, and returns the current values.
    Texts Save();

    // Saves, which must fail and change nothing, and returns the messages that were shown.
    Texts SaveInVain();

    // In pixels.
    SIZE Extent() const;

    support::HostWatch m_watch;
    support::LoadedDll m_dll;
    MessageBoxRecorder m_boxes;
    MorlundS301::Owner<HWND, DestroyWindow> m_window;
    PanelUser m_user;
    comkit::ComPtr<host::Parameter> m_parameter;
    comkit::ComPtr<IReportPromptInfoCtrl> m_control;

    // '+' for each CanValidate(TRUE) and '-' for each FALSE, since the last Open.
    std::string m_events;

private:
    comkit::Subscription m_subscription;
    comkit::HostedControl m_site;
};
