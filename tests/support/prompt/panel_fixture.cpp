#include "support/prompt/panel_fixture.h"

#include "comkit/gdi.h"
#include "comkit/geometry.h"

namespace {

std::wstring Whole(const host::SingleValue& value) {
    return value.isNull ? L"NULL"
                        : value.text + L" / " + value.description + (value.showDescriptionOnly ? L" !" : L"");
}

}  // namespace

Texts Whole(const host::ValueList& values) {
    Texts texts;
    for (const comkit::ComPtr<ISReportParameterValue>& value : values) {
        if (const auto* range = dynamic_cast<const host::RangeValue*>(value.Get()))
            texts.push_back(host::Describe({value}).at(0) + L" " + Whole(*range->lower.value.Get()) + L" " +
                            Whole(*range->upper.value.Get()));
        else
            texts.push_back(Whole(dynamic_cast<const host::SingleValue&>(*value.Get())));
    }
    return texts;
}

PanelFixture::PanelFixture()
    : m_window(CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                               0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)),
      m_user(m_window.get()),
      m_control(m_dll.CreateControl()) {
    m_subscription.Connect(m_control.Get(), DIID__IReportPromptInfoCtrlEvents,
                           [this](DISPID, DISPPARAMS& arguments) {
                               EXPECT_EQ(arguments.rgvarg[0].vt, VT_I2);
                               m_events += arguments.rgvarg[0].iVal == -1 ? '+' : '-';
                           });
}

void PanelFixture::SetParameter(host::ParameterInfo info, host::ParameterValues values) {
    m_parameter = host::MakeParameter(std::move(info), std::move(values));
    EXPECT_EQ(m_control->put_ReportParameter(m_parameter.Get()), S_OK);
}

void PanelFixture::Open(host::ParameterInfo info, host::ParameterValues values) {
    Close();
    m_events.clear();
    SetParameter(std::move(info), std::move(values));
    Reopen();
}

void PanelFixture::Reopen() {
    Close();
    comkit::ResizeWindow(m_window.get(), Extent());
    EXPECT_EQ(m_site.Attach(m_control.Get(), m_window.get()), S_OK);
}

Texts PanelFixture::Save() {
    EXPECT_EQ(m_control->SaveChanges(), S_OK);
    return Current();
}

Texts PanelFixture::SaveInVain() {
    const Texts before = Current();
    EXPECT_EQ(m_control->SaveChanges(), E_FAIL);
    EXPECT_EQ(Current(), before);
    return m_boxes.TakeTexts();
}

SIZE PanelFixture::Extent() const {
    SIZEL extent{};
    EXPECT_EQ(comkit::Query<IOleObject>(m_control)->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    return comkit::HimetricToPixels(extent);
}
