// Where the controls are. The template has room for everything; the layout makes room for the two texts and
// closes the gaps of what a parameter does not need. It measures the loaded template, as languages differ.

#include <algorithm>

#include "comkit/geometry.h"
#include "comkit/keyboard.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/panel/sections.h"

namespace {

// On the screen; empty for a window that does not exist.
RECT RectOf(HWND window) {
    return comkit::WindowRect(window).value_or(RECT{});
}

}  // namespace

void CReportPromptInfoCtrl::UpdateControls(bool bKeepCurrentValues) {
    const unsigned generation = m_generation;
    RebuildControls(bKeepCurrentValues);

    // Only now can the panel draw itself behind a message box.
    if (m_bPickListError && generation == m_generation)
        ReportMissingPickList();

    // A value may have disabled the control that had the focus, or replaced its text.
    if (Window())
        SetFocusToValueControl();
}

void CReportPromptInfoCtrl::RebuildControls(bool bKeepCurrentValues) {
    // What is kept of a refresh that failed is no more the parameter than it was.
    const bool keepsParameter = !bKeepCurrentValues || m_bShowsParameter;
    m_bShowsParameter = false;
    const HWND window = Window();
    // Drawing again would also show a panel that is hidden.
    const comkit::PausedDrawing paused(comkit::IsShown(window) ? window : nullptr);
    const SIZE before = comkit::SizeOf(RectOf(window));

    UpdateControlPositions();
    UpdateControlVisibility();
    // A fill that the host leaves half done says so, and so does one that throws.
    m_bShowsParameter = keepsParameter;
    try {
        UpdateControlData(bKeepCurrentValues);
    } catch (...) {
        m_bShowsParameter = false;
        throw;
    }

    // The window keeps covering the room that its container gave it. The extent is the layout's own size.
    const SIZE after = comkit::SizeOf(RectOf(window));
    comkit::ResizeWindow(window, {std::max(before.cx, after.cx), std::max(before.cy, after.cy)});
}

bool CReportPromptInfoCtrl::UpdateControlPositions() {
    if (!Window())
        return false;
    m_plannedLayout.emplace(PlannedLayout{{}, PanelSize()});
    try {
        PlanControlPositions();
    } catch (...) {
        m_plannedLayout.reset();
        throw;
    }
    MakePlannedLayout();
    return true;
}

// Moving a window costs far more than noting the move, and most controls take part in several steps.
void CReportPromptInfoCtrl::PlanControlPositions() {
    ResetControlPositions();

    const int promptHeight = FitLabel(IDC_PROMPT_TEXT, {m_sPromptText});
    const int textsHeight = promptHeight + FitHint();
    MoveControl(Item(IDC_HINT_TEXT), 0, promptHeight);
    MoveControl(Item(IDC_PICK_FROM_DEFAULTS), 0, textsHeight);
    ShiftDiscreteSection(0, textsHeight);

    if (!m_bSupportsDiscrete)
        ShiftRangeSection(0, TopOf(IDC_STATIC_DISCRETE_LINE) - TopOf(IDC_STATIC_RANGE_LINE));
    if (!m_bSupportsRange)
        ShiftListSection(0, TopOf(IDC_STATIC_RANGE_LINE) - TopOf(IDC_STATIC_LIST_LINE));
    if (!m_bAllowMultipleValues) {
        const int dy = TopOf(IDC_STATIC_LIST_LINE) - TopOf(IDC_SET_TO_NULL);
        MoveControl(Item(IDC_SET_TO_NULL), 0, dy);
        GrowWindow(0, dy);
    }
    if (!m_bNullable)
        GrowWindow(0, TopOf(IDC_SET_TO_NULL) - (RectOf(Window()).top + PanelSize().cy));
    if (!ShowPickFromDefaults())
        ShiftDiscreteSection(0, TopOf(IDC_PICK_FROM_DEFAULTS) - TopOf(IDC_STATIC_DISCRETE_LINE));
}

void CReportPromptInfoCtrl::MakePlannedLayout() {
    const PlannedLayout layout = std::move(*m_plannedLayout);
    m_plannedLayout.reset();
    for (const auto& [control, move] : layout.moves) {
        if (move.x != 0 || move.y != 0)
            MoveControl(control, move.x, move.y);
        else if (IsWindow(control))
            m_mapControlOffsets.try_emplace(control);  // as a move by nothing makes its entry
    }
    ResizePanel(layout.size);
}

// "Pick from defaults" changes the hint, but the container gives no more room for that.
int CReportPromptInfoCtrl::FitHint() {
    return ShowPickFromDefaults() ? FitLabel(IDC_HINT_TEXT, {MakeCalendarHint(true), MakeCalendarHint(false)})
                                  : FitLabel(IDC_HINT_TEXT, {MakeHintText()});
}

// Gives a label the height of the tallest of its wrapped texts, and returns that height.
int CReportPromptInfoCtrl::FitLabel(int id, std::initializer_list<SWCharString> texts) {
    const HWND label = Item(id);
    const int width = comkit::SizeOf(RectOf(label)).cx;
    LONG height = 0;
    for (const SWCharString& text : texts)
        height = std::max(height, comkit::MeasureLabelText(label, text.getString(), width).cy);
    comkit::ResizeWindow(label, {width, height}, SWP_FRAMECHANGED);
    return height;
}

// Where the layout has put the control so far.
int CReportPromptInfoCtrl::TopOf(int id) const {
    const HWND control = Item(id);
    int top = RectOf(control).top;
    if (m_plannedLayout && m_plannedLayout->moves.contains(control))
        top += m_plannedLayout->moves.at(control).y;
    return top;
}

SIZE CReportPromptInfoCtrl::PanelSize() const {
    return m_plannedLayout ? m_plannedLayout->size : comkit::SizeOf(RectOf(Window()));
}

bool CReportPromptInfoCtrl::MoveControl(HWND control, int dx, int dy) {
    if (m_plannedLayout) {
        if (!control)
            return false;
        POINT& move = m_plannedLayout->moves[control];
        move.x += dx;
        move.y += dy;
        return true;
    }
    if (!comkit::MoveChildBy(control, dx, dy))
        return false;
    POINT& offset = m_mapControlOffsets[control];
    offset.x += dx;
    offset.y += dy;
    return true;
}

void CReportPromptInfoCtrl::MoveControls(std::span<const int> ids, int dx, int dy) {
    for (const int id : ids)
        MoveControl(Item(id), dx, dy);
}

void CReportPromptInfoCtrl::ResizePanel(SIZE size) {
    if (m_plannedLayout) {
        m_plannedLayout->size = size;
        return;
    }
    StoreExtent(comkit::PixelsToHimetric(size));
    comkit::ResizeWindow(Window(), size);
}

void CReportPromptInfoCtrl::GrowWindow(int dx, int dy) {
    const SIZE size = PanelSize();
    ResizePanel({size.cx + dx, size.cy + dy});
}

void CReportPromptInfoCtrl::ResetControlPositions() {
    for (const auto& [control, offset] : m_mapControlOffsets)
        MoveControl(control, -offset.x, -offset.y);
    ResizePanel(TemplateSize());
}

// Each shift takes along everything below its section, the panel's lower edge included.
void CReportPromptInfoCtrl::ShiftDiscreteSection(int dx, int dy) {
    MoveControls(kDiscreteSection, dx, dy);
    ShiftRangeSection(dx, dy);
}

void CReportPromptInfoCtrl::ShiftRangeSection(int dx, int dy) {
    MoveControls(kRangeSection, dx, dy);
    ShiftListSection(dx, dy);
}

void CReportPromptInfoCtrl::ShiftListSection(int dx, int dy) {
    MoveControls(kListSection, dx, dy);
    MoveControl(Item(IDC_SET_TO_NULL), dx, dy);
    GrowWindow(dx, dy);
}
