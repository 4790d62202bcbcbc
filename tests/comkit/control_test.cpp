#include "comkit/control.h"

#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "comkit/geometry.h"
#include "comkit/module.h"
#include "container.h"
#include "sample.h"
#include "support/user_input.h"

namespace {

using comkit::ComPtr;

class SampleControl : public comkit::DialogControl {
public:
    SampleControl() : DialogControl(CLSID_NULL, IID_IDispatch, IDD_SAMPLE) {}

    using DialogControl::Create;
    using DialogControl::DestroyDialog;
    using DialogControl::FireEvent;

    std::function<void(const comkit::Message&)> onMessage = [](const comkit::Message&) {};

private:
    comkit::Answer ProcessWindowMessage(const comkit::Message& message) override {
        onMessage(message);
        return DialogControl::ProcessWindowMessage(message);
    }
};

std::pair<LONG, LONG> Pair(SIZE size) {
    return {size.cx, size.cy};
}

std::pair<LONG, LONG> ExtentOf(IOleObject* object) {
    SIZE extent{};
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    return Pair(extent);
}

class Control : public testing::Test {
protected:
    Control() { control->SetClientSite(container.Get()); }

    ~Control() override {
        control.Reset();
        container.Reset();
        EXPECT_FALSE(comkit::IsModuleLocked());
    }

    HRESULT Do(LONG verb) { return control->DoVerb(verb, nullptr, nullptr, 0, nullptr, nullptr); }

    HRESULT Offer(UINT message, WPARAM key) {
        MSG offered{GetFocus(), message, key, 0, 0, {}};
        return control->TranslateAccelerator(&offered);
    }

    static int Focus() { return GetDlgCtrlID(GetFocus()); }

    ComPtr<comkit::Instance<Container>> container = comkit::Make<Container>();
    ComPtr<comkit::Instance<SampleControl>> control = comkit::Make<SampleControl>();
};

TEST_F(Control, ActivatesAndClosesInTheOrderThatContainersExpect) {
    DWORD cookie;
    ASSERT_EQ(control->Advise(container.Get(), &cookie), S_OK);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Do(OLEIVERB_INPLACEACTIVATE), S_OK);
        EXPECT_EQ(container->TakeCalls(), Calls{"OnInPlaceActivate"});
        HWND window = nullptr;
        ASSERT_EQ(control->GetWindow(&window), S_OK);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetParent(window), container->window);
        const RECT place = *comkit::ChildRect(window);
        EXPECT_TRUE(EqualRect(&place, &Container::kPosition));

        EXPECT_EQ(Do(OLEIVERB_UIACTIVATE), S_OK);
        EXPECT_EQ(container->TakeCalls(), (Calls{"OnUIActivate", "GotFocus"}));
        EXPECT_EQ(Focus(), IDC_FIRST_EDIT);

        EXPECT_EQ(control->Close(OLECLOSE_NOSAVE), S_OK);
        EXPECT_EQ(container->TakeCalls(),
                  (Calls{"LostFocus", "OnUIDeactivate", "OnInPlaceDeactivate", "OnClose"}));
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(control->GetWindow(&window), E_FAIL);
    }
}

TEST_F(Control, MakesNoWindowWithoutTheConsentOfASite) {
    container->allowsActivation = false;
    EXPECT_EQ(Do(OLEIVERB_SHOW), E_FAIL);
    control->SetClientSite(nullptr);
    EXPECT_EQ(Do(OLEIVERB_SHOW), E_UNEXPECTED);
    EXPECT_EQ(control->Window(), nullptr);
}

TEST_F(Control, HidesAndShowsTheSameWindow) {
    Do(OLEIVERB_SHOW);
    const HWND window = control->Window();
    Do(OLEIVERB_HIDE);
    EXPECT_FALSE(IsWindowVisible(window));
    Do(OLEIVERB_SHOW);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(Control, ShowsOnlyWhatTheContainerDoesNotClip) {
    Do(OLEIVERB_SHOW);
    const RECT position{50, 50, 150, 150}, clip{0, 0, 100, 120}, expected{0, 0, 50, 70};
    ASSERT_EQ(control->SetObjectRects(&position, &clip), S_OK);
    RECT shown{};
    GetWindowRgnBox(control->Window(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &expected));
}

TEST_F(Control, FirstExtentIsTheSizeOfAWindowMadeWithoutAParent) {
    LPARAM received = 0;
    control->onMessage = [&](const comkit::Message& message) {
        if (message.id == WM_INITDIALOG)
            received = message.lParam;
    };
    const HWND window = control->Create(nullptr, {}, 7);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(received, 7);
    EXPECT_EQ(ExtentOf(control.Get()),
              Pair(comkit::PixelsToHimetric(comkit::SizeOf(*comkit::WindowRect(window)))));
    control->DestroyDialog();
}

TEST_F(Control, ExtentSurvivesAStreamAndAStorage) {
    SIZE extent{0x1234, 0x56789};
    control->SetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(control->IsDirty(), S_OK);

    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    ASSERT_EQ(control->Save(stream.Get(), TRUE), S_OK);
    EXPECT_EQ(control->IsDirty(), S_FALSE);
    const auto fromStream = comkit::Make<SampleControl>();
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(fromStream->Load(stream.Get()), S_OK);
    EXPECT_EQ(ExtentOf(fromStream.Get()), Pair(extent));

    stream->Seek({.QuadPart = 4}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(fromStream->Load(stream.Get()), STG_E_READFAULT);
    EXPECT_EQ(ExtentOf(fromStream.Get()), Pair(extent));

    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes);
    StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                 &storage);
    ASSERT_EQ(OleSave(control.Get(), storage.Get(), TRUE), S_OK);
    const auto fromStorage = comkit::Make<SampleControl>();
    EXPECT_EQ(fromStorage->Load(storage.Get()), S_OK);
    EXPECT_EQ(ExtentOf(fromStorage.Get()), Pair(extent));
}

TEST_F(Control, NewExtentGivesANewPictureAndAsksToBeSaved) {
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD cookie;
    ASSERT_EQ(control->DAdvise(&format, ADVF_NODATA, container.Get(), &cookie), S_OK);
    ASSERT_EQ(control->SetAdvise(DVASPECT_CONTENT, 0, container.Get()), S_OK);

    SIZE extent{1000, 500};
    control->SetExtent(DVASPECT_CONTENT, &extent);
    control->Close(OLECLOSE_SAVEIFDIRTY);
    EXPECT_EQ(container->TakeCalls(), (Calls{"OnViewChange", "OnDataChange", "SaveObject"}));

    STGMEDIUM medium;
    ASSERT_EQ(control->GetData(&format, &medium), S_OK);
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    GlobalUnlock(medium.hMetaFilePict);
    EXPECT_EQ(Pair({picture.xExt, picture.yExt}), Pair(extent));
    EXPECT_GT(GetMetaFileBitsEx(picture.hMF, 0, nullptr), sizeof(METAHEADER));
    ReleaseStgMedium(&medium);
}

TEST_F(Control, QuickActivationConnectsSiteAndEvents) {
    control->SetClientSite(nullptr);
    QACONTAINER offer{};
    offer.cbSize = sizeof offer;
    offer.pClientSite = container.Get();
    offer.pUnkEventSink = offer.pClientSite;
    QACONTROL answer{};
    answer.cbSize = sizeof answer;
    ASSERT_EQ(control->QuickActivate(&offer, &answer), S_OK);
    EXPECT_NE(answer.dwEventCookie, 0u);

    control->FireEvent(1, {});
    Do(OLEIVERB_SHOW);
    EXPECT_EQ(container->TakeCalls(), (Calls{"Invoke", "OnInPlaceActivate"}));
}

TEST_F(Control, BackgroundFollowsTheAmbientColourButFieldsDoNot) {
    Do(OLEIVERB_SHOW);
    const auto background = [&](int id) {
        const comkit::WindowDC dc(control->Item(id));
        const LRESULT brush =
            SendMessageW(control->Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Get()),
                         reinterpret_cast<LPARAM>(control->Item(id)));
        LOGBRUSH description{};
        GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof description, &description);
        return description.lbColor;
    };
    EXPECT_EQ(background(IDC_FIRST_LABEL), RGB(1, 2, 3));
    EXPECT_EQ(background(IDC_FIRST_EDIT), GetSysColor(COLOR_BTNFACE));

    container->backColor = 0x80000000 | COLOR_HIGHLIGHT;
    control->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR);
    EXPECT_EQ(background(IDC_BOX), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Control, TabWalksTheStopsAndThenGoesToTheContainer) {
    Do(OLEIVERB_UIACTIVATE);
    container->TakeCalls();
    for (const int expected : {IDC_SECOND_EDIT, IDC_BOX}) {
        EXPECT_EQ(Offer(WM_KEYDOWN, VK_TAB), S_OK);
        EXPECT_EQ(Focus(), expected);
    }
    EXPECT_EQ(Offer(WM_KEYDOWN, VK_TAB), S_FALSE);
    EXPECT_EQ(container->TakeCalls(), Calls{"TranslateAccelerator"});

    const HeldKeys shift({VK_SHIFT});
    for (const int expected : {IDC_SECOND_EDIT, IDC_FIRST_EDIT}) {
        EXPECT_EQ(Offer(WM_KEYDOWN, VK_TAB), S_OK);
        EXPECT_EQ(Focus(), expected);
    }
    EXPECT_EQ(Offer(WM_KEYDOWN, VK_TAB), S_FALSE);
}

TEST_F(Control, TextKeysStayWithTheFieldAndDialogKeysGoToTheContainer) {
    Do(OLEIVERB_UIACTIVATE);
    container->TakeCalls();
    EXPECT_EQ(Offer(WM_CHAR, L'x'), S_FALSE);
    EXPECT_EQ(Offer(WM_KEYDOWN, VK_LEFT), S_FALSE);
    EXPECT_EQ(container->TakeCalls(), Calls{});
    Offer(WM_KEYDOWN, VK_RETURN);
    Offer(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(container->TakeCalls(), Calls(2, "TranslateAccelerator"));
}

TEST_F(Control, FocusReturnsToWhereItWasUnlessAKeyBringsIt) {
    Do(OLEIVERB_SHOW);
    SetFocus(control->Item(IDC_SECOND_EDIT));
    EXPECT_EQ(container->TakeCalls(), (Calls{"OnInPlaceActivate", "OnUIActivate", "GotFocus"}));
    const auto reenter = [&] {
        SetFocus(container->window);
        SetFocus(control->Window());
        return Focus();
    };
    EXPECT_EQ(reenter(), IDC_SECOND_EDIT);
    const HeldKeys tab({VK_TAB});
    EXPECT_EQ(reenter(), IDC_FIRST_EDIT);
    const HeldKeys shift({VK_SHIFT});
    EXPECT_EQ(reenter(), IDC_BOX);
}

TEST_F(Control, MnemonicsReachFieldsAndPressButtons) {
    Do(OLEIVERB_UIACTIVATE);
    EXPECT_EQ(Offer(WM_SYSCHAR, L's'), S_OK);
    EXPECT_EQ(Focus(), IDC_SECOND_EDIT);
    EXPECT_EQ(Offer(WM_SYSCHAR, L'h'), S_FALSE) << "the box is hidden";
    EXPECT_EQ(Offer(WM_SYSCHAR, L'd'), S_FALSE) << "a doubled ampersand marks nothing";

    // While the focus is elsewhere, the container looks the keys up itself.
    SetFocus(container->window);
    CONTROLINFO info{};
    ASSERT_EQ(control->GetControlInfo(&info), S_OK);
    std::vector<ACCEL> keys(info.cAccel);
    CopyAcceleratorTableW(info.hAccel, keys.data(), keys.size());
    std::string letters;
    for (const ACCEL& key : keys)
        letters += static_cast<char>(key.key);
    EXPECT_EQ(letters, "FHSX");

    MSG key{container->window, WM_SYSKEYDOWN, 'X', 0, 0, {}};
    EXPECT_EQ(control->OnMnemonic(&key), S_OK);
    EXPECT_EQ(Focus(), IDC_BOX);
    EXPECT_EQ(IsDlgButtonChecked(control->Window(), IDC_BOX), UINT{BST_CHECKED});
}

TEST_F(Control, HandlerMayThrowOrReleaseTheControl) {
    Do(OLEIVERB_SHOW);
    const HWND window = control->Window();
    control->onMessage = [&](const comkit::Message& message) {
        if (message.id == WM_APP)
            throw std::runtime_error("handler failed");
        if (message.id == WM_APP + 1) {
            control.Reset();
            EXPECT_TRUE(IsWindow(window));
        }
    };
    SendMessageW(window, WM_APP, 0, 0);
    SendMessageW(window, WM_APP + 1, 0, 0);
    EXPECT_FALSE(IsWindow(window));
}

// A window that fails while it is set up is an activation that failed: the site hears of its end, and the
// next activation starts afresh.
TEST_F(Control, WindowThatCannotBeSetUpEndsTheActivation) {
    control->onMessage = [](const comkit::Message& message) {
        if (message.id == WM_INITDIALOG)
            throw std::bad_alloc();
    };
    EXPECT_EQ(Do(OLEIVERB_INPLACEACTIVATE), E_OUTOFMEMORY);
    EXPECT_EQ(container->TakeCalls(), (Calls{"OnInPlaceActivate", "OnInPlaceDeactivate"}));
    EXPECT_EQ(control->Window(), nullptr);

    control->onMessage = [](const comkit::Message&) {};
    EXPECT_EQ(Do(OLEIVERB_INPLACEACTIVATE), S_OK);
    EXPECT_EQ(container->TakeCalls(), Calls{"OnInPlaceActivate"});
}

}  // namespace
