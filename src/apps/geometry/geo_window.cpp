#include "apps/geometry/geo_window.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_plot.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_construct_tools.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_shapes.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_tools.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_fallback.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_application.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "plot/geo_matrix3.h"
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
// Commands of work still to come stand in the menus greyed out.
constexpr std::uint16_t kOff = 0;
constexpr std::uint16_t kSep = GuiMenuFlag::kSeparator;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, kSep, nullptr};

// The key codes the window handles itself.
using GuiEditKeys::Key::kBackspace;
using GuiEditKeys::Key::kEscape;
// What a follow-up message asks: the sheet reset, the basic format changed,
// the Geometry format changed.
constexpr std::uint32_t kFollowUpReset = OsSettingsCommand::kResetSetup;
constexpr std::uint32_t kFollowUpBasicFormat = OsSettingsCommand::kBasicFormat;
constexpr std::uint32_t kFollowUpGeometryFormat = OsSettingsCommand::kGeometryFormat;
BcdValue HalfPi() {
    BcdReal r;
    BcdMakeHalfPi(r);
    return BcdValue(r);
}

constexpr int kMsgSelectAxis = 1386;
constexpr int kMsgTapCurve = 1385;
constexpr int kMsgNgon = 1178;
constexpr int kMsgSidesLabel = 1179;
constexpr int kMsgRotationCentre = 1383;
constexpr int kMsgDilationCentre = 1384;
// What a construction asks to have selected.
constexpr int kMsgNeedTwoLines = 1176;
constexpr int kMsgNeedSegment = 1177;
constexpr int kMsgNeedPointAndLine = 2213;
constexpr int kMsgSelectAnItem = 2214;
// The integer grid's field of set-up flags 38 and 39.
constexpr int kGridField = 4;

// Menus list their entries bottom first.
const GuiMenuEntry kFileMenu[] = {
    {"Save", 1194, GeoCmd::kSave, kOn, nullptr},
    {"Open", 143, GeoCmd::kOpen, kOn, nullptr},
    {"New", 137, GeoCmd::kNew, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kPropertiesMenu[] = {
    {"Number Format", 1663, GeoCmd::kNumberFormat, kOn, nullptr},
    {"Unpin", 1665, GeoCmd::kUnpin, kOn, nullptr},
    {"Pin", 1664, GeoCmd::kPin, kOn, nullptr},
    {"Thinner", 1227, GeoCmd::kThinner, kOn, nullptr},
    {"Thicker", 1226, GeoCmd::kThicker, kOn, nullptr},
    {"Hide Name", 1225, GeoCmd::kHideName, kOn, nullptr},
    {"Show Name", 1224, GeoCmd::kShowName, kOn, nullptr},
    {"Hide", 1223, GeoCmd::kHide, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kAnimateMenu[] = {
    {"Stop", 147, 2014, kOn, nullptr},
    {"Go (to and fro)", 1216, 2012, kOn, nullptr},
    {"Go (repeat)", 1215, 2011, kOn, nullptr},
    {"Go (once)", 1214, 2010, kOn, nullptr},
    {"Edit Animations", 1213, GeoCmd::kEditAnimations, kOn, nullptr},
    {"Trace", 674, 2124, kOn, nullptr},
    {"Replace Animation", 1212, 2013, kOn, nullptr},
    {"Add Animation", 1211, 2009, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kEditMenu[] = {
    {"Clear All", 48, GeoCmd::kClearAll, kOn, nullptr},
    kGuiMenuDelete,
    {"Select All", 47, GeoCmd::kSelectAll, kOn, nullptr},
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    kSeparator,
    {"Animate", 1380, 0, kOn, kAnimateMenu},
    {"Properties", 1217, 0, kOn, kPropertiesMenu},
    {"Shade On/Off", 1207, GeoCmd::kShade, kOn, nullptr},
    {"Show All", 1228, GeoCmd::kShowAll, kOn, nullptr},
    {"Clear Constraints", 1235, GeoCmd::kClearConstraints, kOn, nullptr},
    kSeparator,
    {"Undo/Redo", 52, GeoCmd::kUndo, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kViewMenu[] = {
    {"Animation UI", 1210, GeoCmd::kAnimationUi, kOn, nullptr},
    {"Integer Grid", 1208, GeoCmd::kIntegerGrid, kCheck, nullptr},
    {"Toggle Axes", 1379, GeoCmd::kToggleAxes, kOn, nullptr},
    kSeparator,
    {"Zoom to Fit", 1206, GeoCmd::kZoomToFit, kOn, nullptr},
    {"Zoom Out", 684, GeoCmd::kZoomOut, kOn, nullptr},
    {"Zoom In", 683, GeoCmd::kZoomIn, kOn, nullptr},
    {"Pan", 1180, GeoCmd::kPan, kOn, nullptr},
    {"Zoom Box", 1204, GeoCmd::kZoomBox, kOn, nullptr},
    {"Select", 1493, GeoCmd::kSelect, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kEllipseMenu[] = {
    {"Foci", 1646, GeoCmd::kEllipseFoci, kOn, nullptr},
    {"Axes", 1645, GeoCmd::kEllipseAxes, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kFunctionMenu[] = {
    {"Parametric", 1649, 2135, kOn, nullptr},
    {"Polar", 1648, 2136, kOn, nullptr},
    {"f(x)", 1647, 2137, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kMeasurementMenu[] = {
    {"Slope", 1653, 2213, kOff, nullptr},
    {"Radius", 1654, 2211, kOff, nullptr},
    {"Length", 1655, 2207, kOff, nullptr},
    {"Equation", 1656, 2204, kOff, nullptr},
    {"Direction", 1657, 2203, kOff, nullptr},
    {"Coordinates", 1658, 2200, kOff, nullptr},
    {"Circumference", 1659, 2197, kOff, nullptr},
    {"Area", 1660, 2196, kOff, nullptr},
    {"Supplementary Angle", 1652, 2214, kOff, nullptr},
    {"Angle", 1661, 2194, kOff, nullptr},
    kEnd,
};

const GuiMenuEntry kShapeMenu[] = {
    {"Regular n-gon", 1190, GeoCmd::kRegularPolygon, kOn, nullptr},
    {"Square", 681, 2110, kOn, nullptr},
    {"Rhombus", 1191, 2109, kOn, nullptr},
    {"Rectangle", 1188, 2108, kOn, nullptr},
    {"Parallelogram", 1182, 2107, kOn, nullptr},
    {"Kite", 1173, 2106, kOn, nullptr},
    {"Trapezoid", 1233, 2111, kOn, nullptr},
    {"Equilateral Triangle", 1168, 2130, kOn, nullptr},
    {"Isosceles Triangle", 1172, 2131, kOn, nullptr},
    {"Triangle", 1202, 2132, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kConstructMenu[] = {
    {"General Transform", 1170, 2126, kOn, nullptr},
    {"Dilation", 1166, GeoCmd::kDilation, kOn, nullptr},
    {"Rotation", 1192, GeoCmd::kRotation, kOn, nullptr},
    {"Translation", 1200, 2129, kOn, nullptr},
    {"Reflection", 1189, GeoCmd::kReflection, kOn, nullptr},
    {"Tangent to Curve", 1198, 2026, kOn, nullptr},
    {"Parallel", 1181, 2024, kOn, nullptr},
    {"Angle Bisector", 1163, 2019, kOn, nullptr},
    {"Intersection", 1391, 2021, kOn, nullptr},
    {"Midpoint", 1175, 2022, kOn, nullptr},
    {"Perpendicular", 1185, 2025, kOn, nullptr},
    {"Perp. Bisector", 1184, 2020, kOn, nullptr},
    kEnd,
};

const GuiMenuEntry kDrawMenu[] = {
    {"Construct", 1165, 0, kOn, kConstructMenu},
    {"Special Shape", 1197, 0, kOn, kShapeMenu},
    {"Expression", 1642, GeoCmd::kExpression, kOn, nullptr},
    {"Measurement", 1651, 0, kOn, kMeasurementMenu},
    {"Attached Angle", 1662, GeoCmd::kAttachedAngle, kOn, nullptr},
    {"Text", 1650, GeoCmd::kText, kOn, nullptr},
    kSeparator,
    {"Polygon", 1209, GeoCmd::kPolygon, kOn, nullptr},
    {"Function", 904, 0, kOn, kFunctionMenu},
    {"Parabola", 1643, GeoCmd::kParabola, kOn, nullptr},
    {"Hyperbola", 1644, GeoCmd::kHyperbola, kOn, nullptr},
    {"Ellipse", 1167, 0, kOn, kEllipseMenu},
    {"Arc", 1234, GeoCmd::kArc, kOn, nullptr},
    {"Circle", 704, GeoCmd::kCircle, kOn, nullptr},
    {"Vector", 1203, GeoCmd::kVector, kOn, nullptr},
    {"Ray", 1666, GeoCmd::kRay, kOn, nullptr},
    {"Infinite Line", 1171, GeoCmd::kInfiniteLine, kOn, nullptr},
    {"Line Segment", 1174, GeoCmd::kSegment, kOn, nullptr},
    {"Point", 1186, GeoCmd::kPoint, kOn, nullptr},
    kEnd,
};

// The menus are built with the bar, not when opened, so that the items keep
// the states the selection gives them.
const GuiMenuEntry kMenus[] = {
    {"Draw", 772, 0, kOn, kDrawMenu},
    {"View", 178, 0, kOn, kViewMenu},
    {"Edit", 41, 0, kOn, kEditMenu},
    {"File", 53, 0, kOn, kFileMenu},
    kEnd,
};

// The four drop-down tool buttons, made on first use (their pictures are
// looked up).
const GuiIconChoice* ToolTable(int index) {
    static const GuiIconChoice view[] = {
        {GeoToolPicture(2114), 2114}, {GeoToolPicture(2112), 2112}, {GeoToolPicture(902), 902},
        {GeoToolPicture(914), 914},   {GeoToolPicture(900), 900},   {GeoToolPicture(901), 901},
        {GeoToolPicture(2134), 2134}, {nullptr, 0},
    };
    static const GuiIconChoice draw[] = {
        {GeoToolPicture(2048), 2048}, {GeoToolPicture(2049), 2049}, {GeoToolPicture(2047), 2047},
        {GeoToolPicture(2051), 2051}, {GeoToolPicture(2050), 2050}, {GeoToolPicture(2028), 2028},
        {GeoToolPicture(2027), 2027}, {GeoToolPicture(2030), 2030}, {GeoToolPicture(2031), 2031},
        {GeoToolPicture(2032), 2032}, {GeoToolPicture(2033), 2033}, {GeoToolPicture(2034), 2034},
        {GeoToolPicture(2038), 2038}, {nullptr, 0},
    };
    static const GuiIconChoice construct[] = {
        {GeoToolPicture(2020), 2020}, {GeoToolPicture(2025), 2025}, {GeoToolPicture(2022), 2022},
        {GeoToolPicture(2021), 2021}, {GeoToolPicture(2019), 2019}, {GeoToolPicture(2024), 2024},
        {GeoToolPicture(2026), 2026}, {GeoToolPicture(2127), 2127}, {GeoToolPicture(2129), 2129},
        {GeoToolPicture(2128), 2128}, {GeoToolPicture(2125), 2125}, {GeoToolPicture(2126), 2126},
        {nullptr, 0},
    };
    static const GuiIconChoice shapes[] = {
        {GeoToolPicture(2132), 2132}, {GeoToolPicture(2131), 2131}, {GeoToolPicture(2130), 2130},
        {GeoToolPicture(2111), 2111}, {GeoToolPicture(2106), 2106}, {GeoToolPicture(2107), 2107},
        {GeoToolPicture(2108), 2108}, {GeoToolPicture(2109), 2109}, {GeoToolPicture(2110), 2110},
        {GeoToolPicture(2119), 2119}, {nullptr, 0},
    };
    const GuiIconChoice* tables[] = {view, draw, construct, shapes};
    return tables[index];
}

// Rectangles include their right column: each widget of the measurement bar
// ends one column before the next one begins, so that a redraw of one never
// wipes the edge of its neighbour (the lock box's left edge at 132).
constexpr std::int16_t kLockBoxStart = 132;
constexpr std::int16_t kValueBoxEnd = kLockBoxStart - 1;
constexpr std::int16_t kTableButtonStart = 112;

GuiRect Shifted(const GuiRect& r, const GuiRect& origin) {
    return GuiRect(static_cast<std::int16_t>(r.left + origin.left), static_cast<std::int16_t>(r.top + origin.top),
                   static_cast<std::int16_t>(r.right + origin.left),
                   static_cast<std::int16_t>(r.bottom + origin.top));
}

}  // namespace

// --- construction ----------------------------------------------------------------------

GeoWindow::GeoWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document, bool useSheet)
    : OsAppView(rect, nullptr, nullptr, app), noSheet_(!useSheet) {
    type_ = kWindowType;
    OsAppView::SetDocument(document != nullptr ? document : new GeoDocument);
    Build();
}

void GeoWindow::Build() {
    view_ = new GraphView(Client(), 1, 0);
    GuiObject::Add(view_, true);
    SetFocusChild(view_);
    Doc().Store().InvalidateCurves();
    ResetSheet();
    view_->SetTool(new GeoIdleTool(this));
}

GeoWindow::~GeoWindow() {
    DropValueWidgets();
    ForgetBarWidgets();
    measurement_.Release();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kAnimationTimer);
    SaveSheet();
    sheetSaved_ = true;
    toolBeforeIdle_.Drop();
    if (view_ != nullptr) view_->SetTool(nullptr);
    Doc().Store().SetTransformListener(nullptr);
}

GeoDocument& GeoWindow::Doc() const { return *static_cast<GeoDocument*>(Document()); }

void GeoWindow::SetDocument(StoredCollection* document) {
    measurement_.Release();
    OsAppView::SetDocument(document);
    if (view_ != nullptr) ResetSheet();
}

void GeoWindow::ResetSheet() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kAnimationTimer);
    animationRunning_ = false;
    GeoDocument& doc = Doc();
    doc.TakeSetupSnapshot(false);
    doc.WriteSettings();
    doc.Store().SetTransformListener([this](const GeoMatrix3& m) { OnTransform(m); });
    auto* plot = new GeoFigurePlot(&doc.Store().List1());
    plot->SetFlags(static_cast<std::uint16_t>(plot->Flags() | 0x10));
    view_->SetAxes(plot);
    ApplyViewSettings();
}

void GeoWindow::ApplyViewSettings() {
    GeoDocument& doc = Doc();
    view_->SetAxesMode(doc.AxesMode());
    if (PlotAxes* plot = view_->Axes()) {
        std::uint16_t flags = plot->Flags();
        flags = doc.IntegerGrid() ? static_cast<std::uint16_t>(flags | PlotFlag::kGridDots)
                                  : static_cast<std::uint16_t>(flags & ~PlotFlag::kGridDots);
        plot->SetFlags(flags);
    }
    if (doc.View().valid != 0) view_->SetViewBox(doc.View());
    UpdateGridCheck();
}

void GeoWindow::OnTransform(const GeoMatrix3& m) {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return;
    const ViewBox shown = canvas->GetViewBox();
    ViewBox box;
    box.SetFromCorners(m.MapPoint(shown.GetMinCorner()), m.MapPoint(shown.GetMaxCorner()));
    view_->SetViewBox(box);
    Doc().SetView(box);
}

void GeoWindow::StoreViewBox() {
    if (PlotCanvas* canvas = view_->Canvas()) Doc().SetView(canvas->GetViewBox());
}

// --- bars ----------------------------------------------------------------------------------

const GuiMenuEntry* GeoWindow::MenuDescription() { return kMenus; }

void GeoWindow::BuildBars() {
    ForgetBarWidgets();
    GeoDocument& doc = Doc();
    doc.TakeSetupSnapshot(false);
    doc.WriteSettings();
    OsAppView::BuildBars();
}

void GeoWindow::ReleaseBars() {
    Doc().RestoreSetupSnapshot();
    ForgetBarWidgets();
    OsAppView::ReleaseBars();
}

void GeoWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (panel == nullptr) return;
    panel->SetId(GeoCmd::kToolBar);
    for (int i = 0; i < 4; ++i) {
        toolButtons_[i] = new GuiIconButton(0, 0, ToolTable(i), 4, true, GuiButtonStyle::kEnabled);
        panel->AppendAtRight(toolButtons_[i], false);
    }
    axesButton_ = new GuiBitmapButton(GuiRect(100, 0, 120, 14), GeoToolPicture(GeoCmd::kToggleAxes),
                                      GeoCmd::kToggleAxes, GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true);
    panel->AppendAtRight(axesButton_, false);
    // The measurement bar shares the second page; it is greyed out until
    // the selection has a value.
    OsToolPage* page = panel->Page2();
    GuiObject* holder = page != nullptr ? static_cast<GuiObject*>(page) : static_cast<GuiObject*>(panel);
    const GuiRect origin = holder->Client();
    lockBox_ = new GuiCheckBox(Shifted(GuiRect(kLockBoxStart, 0, 147, 14), origin), "", GeoCmd::kLockBox, 64);
    // Made editable, so that it can take the focus and signal an entry;
    // the bar greys it while there is nothing to measure.
    valueBox_ = new GuiEditLineEx(Shifted(GuiRect(31, 0, kValueBoxEnd, 14), origin), "", GeoCmd::kValueBox,
                                  GuiEditLine::kEditable, -1);
    holder->Add(valueBox_, false);
    holder->Add(lockBox_, false);
    LayOutToolBarRight();
    UpdateMeasureBar(false);
    UpdateToolButtons(toolCommand_);
    // A bar shown before the bars were made again is shown in the new ones.
    if (animationBarShown_) {
        animationBarShown_ = false;
        ShowAnimationBar();
    }
}

void GeoWindow::LayOutToolBarRight() {
    if (animationBarShown_ || valueBox_ == nullptr) return;
    GuiObject* holder = valueBox_->Parent();
    if (holder == nullptr) return;
    const GuiRect origin = holder->Client();
    if (Doc().Animation().Count() == 0) {
        if (tableButton_ != nullptr) {
            holder->Remove(tableButton_, false);
            delete tableButton_;
            tableButton_ = nullptr;
        }
        valueBox_->Resize(Shifted(GuiRect(31, 0, kValueBoxEnd, 14), origin));
    } else {
        if (tableButton_ == nullptr) {
            tableButton_ = new GuiBitmapButton(Shifted(GuiRect(kTableButtonStart, 0, kValueBoxEnd, 14), origin), GeoToolPicture(GeoCmd::kTable),
                                               GeoCmd::kTable, 0x8000, GuiType::kToolBarButton, true);
            holder->Add(tableButton_, false);
        }
        valueBox_->Resize(Shifted(GuiRect(31, 0, kTableButtonStart - 1, 14), origin));
    }
    if (lockBox_ != nullptr) lockBox_->Resize(Shifted(GuiRect(kLockBoxStart, 0, 147, 14), origin));
}

void GeoWindow::UpdateToolButtons(std::uint16_t command) {
    for (GuiIconButton* button : toolButtons_) {
        if (button == nullptr) continue;
        const int index = button->FindIndex(command);
        if (index >= 0 && index != button->CurrentIndex()) {
            button->ClampIndex(index);
            if (button->IsShown()) button->Draw();
        }
    }
}

// The page with the measurement bar came up: it shows the selection now,
// and a name or an expression can be typed at once.
void GeoWindow::ToolBarPageShown() {
    // The page holds the animation controls instead.
    if (animationBarShown_) return;
    RestoreTool();
    RefreshSelection();
    FollowValueWidgets();
    LayOutToolBarRight();
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) {
        ShowPrompt(kMsgSelectAnItem);
        return;
    }
    FocusValueBoxFor(*m);
}

void GeoWindow::UpdateGridCheck() { SetMenuItemMark(GeoCmd::kIntegerGrid, Doc().IntegerGrid()); }

// --- the status line ------------------------------------------------------------------------

void GeoWindow::ShowPromptText(const MbString& text) {
    const char* t = text.Text();
    const std::string now = t != nullptr ? t : "";
    if (now == prompt_) return;
    prompt_ = now;
    if (GuiBottomBar* bar = BottomBar()) {
        bar->SetFieldText(1, prompt_.c_str());
        if (bar->IsShown()) bar->Draw();
    }
}

void GeoWindow::ClearPrompt() { ShowPromptText(MbString("")); }

void GeoWindow::ShowPrompt(int messageId) { ShowPromptText(GeoMessage(messageId)); }

// --- steps --------------------------------------------------------------------------------

void GeoWindow::Redraw() {
    if (view_ == nullptr) return;
    view_->InvalidateAndRedraw();
    // What is drawn is current: a later focus gain need not refresh.
    OsTestChanged(kWindowType);
}

void GeoWindow::Refresh() {
    NoteSheetChanged();
    RefreshSelection();
    Redraw();
    LayOutToolBarRight();
    TakeInputHandler();
}

void GeoUndoHook::Run() { window_->UndoLastOperation(); }

void GeoWindow::UndoLastOperation() {
    StopAnimation();
    NoteSheetChanged();
    ClearSnapTargets();
    Doc().Undo();
    Doc().Store().InvalidateCurves();
    // The bar shows and locks what the sheet now holds, not the undone value.
    RefreshSelection();
    Redraw();
    ClearPrompt();
    NotifyDocument();
}

void GeoWindow::DeselectAll() {
    Doc().Store().List1().MarkAll(false);
    // The bar must not keep measuring figures that are no longer selected.
    RefreshSelection();
}

void GeoWindow::StopAnimation() {
    if (!animationRunning_) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kAnimationTimer);
    animationRunning_ = false;
    // A later Go continues from where the points stand.
    Doc().Animation().StepFromFractions();
    Doc().Store().Rebuild();
    Redraw();
    NoteSheetChanged();
    NotifyDocument();
}

void GeoWindow::InstallTool(GuiTool* tool, std::uint16_t command) {
    (void)command;
    view_->SetTool(tool);
}

void GeoWindow::RestoreTool() {
    UpdateToolButtons(toolCommand_);
    if (toolCommand_ == GeoCmd::kToggleSelect) {
        InstallTool(new GeoToggleSelectTool(this), toolCommand_);
    } else {
        InstallTool(new GeoSelectTool(this, toolCommand_ == GeoCmd::kSelectMoving ? 1 : 0), toolCommand_);
    }
}

void GeoWindow::DragFigures(std::uint32_t from, std::uint32_t to) {
    ClearSnapTargets();
    Doc().MoveSelection(PixelToWorld(from), PixelToWorld(to), WorldPrecision());
    AfterEdit();
}

void GeoWindow::MoveSelectionBy(std::uint32_t from, std::uint32_t to) { DragFigures(from, to); }

void GeoWindow::ShowMoveVector(std::uint32_t from, std::uint32_t to) {
    const BcdPoint a = PixelToWorld(from);
    const BcdPoint b = PixelToWorld(to);
    const BcdPoint d = Doc().SnapToGrid(b.x - a.x, b.y - a.y, WorldPrecision());
    MbString text("(");
    text.Append(d.x.BcdToMbString());
    text.AppendCStr(",");
    text.Append(d.y.BcdToMbString());
    text.AppendCStr(")");
    ShowPromptText(text);
}

void GeoWindow::ResetInteraction() {
    ClearPrompt();
    StopAnimation();
    DeselectAll();
    ClearSnapTargets();
    Redraw();
    internalFocus_ = true;
}

void GeoWindow::ToggleAxes() {
    GeoDocument& doc = Doc();
    view_->CycleAxesMode();
    int mode = view_->AxesMode();
    doc.SetAxesMode(mode);
    PlotAxes* plot = view_->Axes();
    bool changed = false;
    if (mode == 3 && doc.IntegerGrid()) {
        view_->CycleAxesMode();
        mode = view_->AxesMode();
        doc.SetAxesMode(mode);
        doc.SetIntegerGrid(false);
        OsSetFlags3839Field(kGridField, 0);
        changed = true;
    } else if (mode == 3) {
        doc.SetIntegerGrid(true);
        OsSetFlags3839Field(kGridField, 1);
        changed = true;
    } else if (mode == 0) {
        doc.SetIntegerGrid(false);
        OsSetFlags3839Field(kGridField, 0);
        changed = true;
    }
    if (changed) {
        if (plot != nullptr) {
            const std::uint16_t f = plot->Flags();
            plot->SetFlags(doc.IntegerGrid() ? static_cast<std::uint16_t>(f | PlotFlag::kGridDots)
                                             : static_cast<std::uint16_t>(f & ~PlotFlag::kGridDots));
        }
        UpdateGridCheck();
        Redraw();
    }
    doc.WriteAxesMode();
}

void GeoWindow::SetIntegerGrid(bool on) {
    GeoDocument& doc = Doc();
    doc.SetIntegerGrid(on);
    OsSetFlags3839Field(kGridField, on ? 1 : 0);
    if (PlotAxes* plot = view_->Axes()) {
        const std::uint16_t f = plot->Flags();
        plot->SetFlags(on ? static_cast<std::uint16_t>(f | PlotFlag::kGridDots)
                          : static_cast<std::uint16_t>(f & ~PlotFlag::kGridDots));
    }
    UpdateGridCheck();
    Redraw();
}

void GeoWindow::DeleteSelection() {
    NoteSheetChanged();
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    doc.SelectAnglePartners();
    doc.Store().DeleteSelection();
    DeselectAll();
    ClearSnapTargets();
    doc.Store().Rebuild();
    RefreshSelection();
    Redraw();
    ClearPrompt();
    StopAnimation();
    TakeInputHandler();
}

void GeoWindow::SelectAll() {
    internalFocus_ = true;
    ClearPrompt();
    Doc().Store().List1().MarkAll(true);
    RefreshSelection();
    Redraw();
}

void GeoWindow::AfterEdit() {
    NoteSheetChanged();
    ClearSnapTargets();
    Doc().Store().Rebuild();
    Doc().Store().InvalidateCurves();
    Redraw();
    NotifyDocument();
    ClearPrompt();
    TakeInputHandler();
}

void GeoWindow::NotifyDocument() { Doc().SetState(0); }

void GeoWindow::Construct(std::uint16_t command) {
    StopAnimation();
    GeoDocument& doc = Doc();
    bool made = false;
    int need = kMsgNeedSegment;
    switch (command) {
        case GeoCmd::kPerpBisector:
            made = doc.ConstructPerpBisector();
            break;
        case GeoCmd::kMidpoint:
            made = doc.ConstructMidpoint();
            break;
        case GeoCmd::kParallel:
        case GeoCmd::kPerpendicular:
            made = doc.ConstructLineAtAngle(command == GeoCmd::kParallel ? BcdValue() : HalfPi());
            need = kMsgNeedPointAndLine;
            break;
        case GeoCmd::kAngleBisector:
            made = doc.ConstructAngleBisector();
            need = kMsgNeedTwoLines;
            break;
        default:
            made = doc.ConstructIntersection();
            need = kMsgNeedTwoLines;
            break;
    }
    if (!made) {
        ShowPrompt(need);
        RestoreTool();
        return;
    }
    DeselectAll();
    AfterEdit();
    RestoreTool();
}

std::uint16_t GeoWindow::InputValue(int titleId, int labelId, BcdValue& value, const BcdValue* lowest,
                                    const BcdValue* highest) {
    dialogOpen_ = true;
    const MbString title = GeoMessage(titleId);
    auto* dialog = new GuiSettingsDialog(0, 0, title.Text() != nullptr ? title.Text() : "", 0);
    GuiValueField* field = GuiValueField::GuiValueFieldFrom(80, value.Real(), 70);
    if (lowest != nullptr && highest != nullptr) field->SetValueRange(lowest->Real(), highest->Real());
    dialog->Rows()->AddRowById(labelId, field, 0);
    dialog->Rows()->AttachWithButtonsFocus();
    const std::uint16_t result = dialog->Execute(true, false);
    if (result == GuiButtonId::kOk) value = BcdValue(field->Value());
    delete dialog;
    dialogOpen_ = false;
    return result;
}

int GeoWindow::AskSides() {
    BcdValue sides = BcdValue::BcdValFromInt(6);
    const BcdValue lowest = BcdValue::BcdValFromInt(3);
    const BcdValue highest = BcdValue::BcdValFromInt(20);
    if (InputValue(kMsgNgon, kMsgSidesLabel, sides, &lowest, &highest) != GuiButtonId::kOk) return -1;
    return static_cast<int>(BcdFallbackRealToDouble(sides.Real()));
}

void GeoWindow::DilateSelection(GeoFigure* centre, const BcdValue& factor) {
    GeoDocument& doc = Doc();
    doc.TransformSelection(doc.Store().MakeDilation(centre, factor), centre);
    DeselectAll();
    AfterEdit();
}

void GeoWindow::RotateSelection(GeoFigure* centre, const BcdValue& radians) {
    GeoDocument& doc = Doc();
    doc.TransformSelection(doc.Store().MakeRotation(centre, radians), centre);
    DeselectAll();
    AfterEdit();
}

void GeoWindow::ReflectSelection(GeoFigure* axis) {
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    GeoFigure* reflection = doc.MakeReflection(axis);
    doc.TransformSelection(reflection, axis);
    DeselectAll();
    AfterEdit();
}

void GeoWindow::CopySelection() {
    if (OsApplication* app = App()) app->SetClipboard(Doc().CopySelection());
}

void GeoWindow::CutSelection() {
    CopySelection();
    DeleteSelection();
}

void GeoWindow::PasteClipboard() {
    OsApplication* app = App();
    const OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
    if (clip == nullptr || clip->IsKind(GeoClipKind::kNotPasted)) return;
    PlotCanvas* canvas = view_->Canvas();
    const BcdValue d = Doc().IntegerGrid() || canvas == nullptr ? BcdValue::BcdValFromInt(1)
                                                                : BcdValue::BcdValFromInt(10) / canvas->XScale();
    const BcdValue minusD = BcdValue() - d;
    DeselectAll();
    StopAnimation();
    Doc().Paste(clip, BcdPoint(d, minusD), canvas != nullptr ? canvas->GetViewBox() : Doc().View());
    AfterEdit();
    FollowValueWidgets();
}

// --- the dispatcher ------------------------------------------------------------------------

std::uint16_t GeoWindow::Message(GuiMessage& m) {
    // The Geometry commands reach past 2039: their signal types pass 32767.
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && n == 8) UpdateToolButtons(id);
    if (m.type == GuiMsg::kCut || m.type == GuiMsg::kCopy || m.type == GuiMsg::kPaste ||
        m.type == kGuiCutSignal || m.type == kGuiCopySignal || m.type == kGuiPasteSignal) {
        // An edit field holding the keys takes them first.
        if (HandleEditCommands(m) != 0) return 0;
        if (m.type == GuiMsg::kCut || m.type == kGuiCutSignal) {
            CutSelection();
        } else if (m.type == GuiMsg::kCopy || m.type == kGuiCopySignal) {
            CopySelection();
        } else {
            PasteClipboard();
        }
        return 0;
    }
    // The window owns the stroke of a drag out of its sheet: the sheet's tool
    // answers what is dragged.
    if (m.type == GuiMsg::kDraggedClip && view_ != nullptr) return view_->Message(m);
    switch (m.type) {
        case GuiMsg::kGainFocus: {
            LeaveIdleTool();
            if (!firstActivationDone_) {
                firstActivationDone_ = true;
                Doc().WriteSettings();
                // Our own settings are no change from elsewhere.
                OsTestChanged(kWindowType);
            }
            if (dialogOpen_ || internalFocus_) {
                internalFocus_ = false;
                return OsAppView::Message(m);
            }
            // Main memory changed while another window had the focus: the
            // selection and the sampled curves may stand on old data.
            if (OsTestChanged(kWindowType) == 1) {
                DeselectAll();
                Doc().Store().InvalidateCurves();
                Redraw();
                NotifyDocument();
            }
            const std::uint16_t answer = OsAppView::Message(m);
            UpdateGridCheck();
            // Edit Animations may have changed the steps meanwhile.
            UpdateSlider();
            return answer;
        }
        case GuiMsg::kLoseFocus:
            // A construction in progress ends; the resting tool stands in
            // for the tool until the focus comes back (a menu on its way to
            // a command, or a drag from the other half).
            if (!dialogOpen_) {
                view_->PenUpToTool(0);
                ClearSnapTargets();
                RestInIdleTool();
            }
            internalFocus_ = false;
            StoreViewBox();
            return OsAppView::Message(m);
        case GuiMsg::kKey: {
            const auto code = static_cast<std::uint16_t>(m.Word0() >> 16);
            if (code == kBackspace) {
                DeleteSelection();
                return 0;
            }
            if (code == kEscape) {
                StopAnimation();
                return 0;
            }
            return OsAppView::Message(m);
        }
        case GuiMsg::kKeypadCommand: {
            // The clear key: a tool in the middle of a construction keeps it.
            GuiToolRef tool;
            view_->GetTool(tool);
            GuiEvent clear;
            clear.type = kBackspace;
            clear.code = kBackspace;
            if (!tool || tool->Key(clear) == 0) DeleteSelection();
            return 0;
        }
        case GeoCmd::kLoadSheet:
            // The toolkit's loop start shares the number: the sheet is
            // loaded once, and the base view still sees the message.
            LoadSheet();
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication:
            // A sheet that could not be written is reported, and the close
            // can be refused; the next close request tries again.
            OsSetPendingSaveError(static_cast<std::uint32_t>(SaveSheet()));
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            SaveSheet();
            return OsAppView::Message(m);
        case GuiMsg::kTimer:
            if (m.data != kAnimationTimer) break;
            AnimationStep();
            return 0;
        case OsMsg::kAfterLoop:
            FollowUp(m.data);
            return 0;
        case GraphViewMsg::kViewChanged:
            StoreViewBox();
            Redraw();
            return 0;
        case GraphViewMsg::kDrawn:
            ValueWidgetsAfterDraw();
            return 0;
        case GuiSignalType(GeoCmd::kIntegerGrid, 9):
            SetIntegerGrid(true);
            return 0;
        case GuiSignalType(GeoCmd::kIntegerGrid, 10):
            SetIntegerGrid(false);
            return 0;
        case GuiSignalType(GeoCmd::kToolBar, 9):
            ToolBarPageShown();
            return 0;
        case GuiSignalType(GeoCmd::kToolBar, 10):
            ClearValueWidgets();
            return 0;
        case GuiSignalType(GeoCmd::kValueBox, 13):
            ValueEntered();
            return 0;
        case GuiSignalType(GeoCmd::kLockBox, 9):
        case GuiSignalType(GeoCmd::kLockBox, 10):
            LockBoxChanged(m.type == GuiSignalType(GeoCmd::kLockBox, 9));
            return 0;
        default:
            break;
    }
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && n == 8 && Command(id, n)) return 0;
    return OsAppView::Message(m);
}

void GeoWindow::FollowUp(std::uint32_t what) {
    GeoDocument& doc = Doc();
    switch (what) {
        case kFollowUpReset:
            doc.Reset();
            ApplyViewSettings();
            Redraw();
            return;
        case kFollowUpGeometryFormat:
            doc.ReadSettings();
            ApplyViewSettings();
            [[fallthrough]];
        case kFollowUpBasicFormat:
            DeselectAll();
            ClearSnapTargets();
            doc.Store().InvalidateCurves();
            Redraw();
            NotifyDocument();
            return;
        default:
            return;
    }
}

bool GeoWindow::Command(std::uint16_t command, unsigned signal) {
    (void)signal;
    const auto draw = [this, command](GuiTool* tool) {
        ResetInteraction();
        InstallTool(tool, command);
        return true;
    };
    switch (command) {
        case GeoCmd::kDelete:
            DeleteSelection();
            return true;
        case 2010:
        case 2011:
        case 2012:
            GoAnimation(static_cast<std::int32_t>(command - 2010));
            return true;
        case 2014:
            StopAnimation();
            return true;
        case 2009:
        case 2013:
            AddAnimation(command == 2013);
            return true;
        case 2124:
            TraceSelectedPoints();
            return true;
        case GeoCmd::kAnimationUi:
            ToggleAnimationBar();
            return true;
        case GeoCmd::kAnimationSlider:
            SliderMoved();
            return true;
        case GeoCmd::kTable:
            ShowValueTable();
            return true;
        case GeoCmd::kEditAnimations:
            EditAnimations();
            return true;
        case GeoCmd::kSelectAll:
            SelectAll();
            return true;
        case GeoCmd::kNew:
        case GeoCmd::kClearAll:
            NewSheet();
            return true;
        case GeoCmd::kOpen:
            OpenFile();
            return true;
        case GeoCmd::kSave:
            SaveFile();
            return true;
        case GeoCmd::kSelect:
        case GeoCmd::kSelectMoving:
        case GeoCmd::kToggleSelect:
            ResetInteraction();
            toolCommand_ = command;
            RestoreTool();
            return true;
        case GeoCmd::kPerpBisector:
        case GeoCmd::kMidpoint:
        case GeoCmd::kParallel:
        case GeoCmd::kPerpendicular:
        case GeoCmd::kAngleBisector:
        case GeoCmd::kIntersection:
            Construct(command);
            return true;
        case GeoCmd::kReflection:
        case GeoCmd::kDilation:
        case GeoCmd::kRotation:
            // The selection stays: it is what gets transformed.
            StopAnimation();
            ClearSnapTargets();
            internalFocus_ = true;
            if (command == GeoCmd::kReflection) {
                InstallTool(new GeoReflectionTool(this), command);
                ShowPrompt(kMsgSelectAxis);
            } else if (command == GeoCmd::kDilation) {
                InstallTool(new GeoDilationTool(this), command);
                ShowPrompt(kMsgDilationCentre);
            } else {
                InstallTool(new GeoRotationTool(this), command);
                ShowPrompt(kMsgRotationCentre);
            }
            return true;
        case 2106:
        case 2107:
        case 2108:
        case 2109:
        case 2110:
        case 2111:
        case 2130:
        case 2131:
        case 2132:
            return draw(new GeoShapeTool(this, GeoMakeShapeTemplate(command)));
        case GeoCmd::kRegularPolygon: {
            StopAnimation();
            const int sides = AskSides();
            if (sides <= 2) {
                RestoreTool();
                return true;
            }
            return draw(new GeoShapeTool(this, std::make_unique<GeoRegularPolygonShape>(sides > 20 ? 20 : sides)));
        }
        case GeoCmd::kText:
            TextCommand();
            return true;
        case GeoCmd::kExpression:
            ExpressionCommand();
            return true;
        case GeoCmd::kShade:
        case GeoCmd::kShowAll:
        case GeoCmd::kHide:
        case GeoCmd::kShowName:
        case GeoCmd::kHideName:
        case GeoCmd::kThicker:
        case GeoCmd::kThinner:
        case GeoCmd::kPin:
        case GeoCmd::kUnpin:
        case GeoCmd::kNumberFormat:
        case GeoCmd::kClearConstraints:
            return PropertiesCommand(command);
        case GeoCmd::kZoomBox:
            ClearPrompt();
            StopAnimation();
            view_->SetTool(new GraphZoomBoxTool());
            return true;
        case GeoCmd::kPan:
            ClearPrompt();
            view_->CreatePanTool();
            return true;
        case GeoCmd::kZoomIn:
        case GeoCmd::kZoomOut:
            ClearPrompt();
            view_->Zoom(command == GeoCmd::kZoomIn ? -1 : 1);
            StoreViewBox();
            RestoreTool();
            return true;
        case GeoCmd::kZoomToFit:
            ClearPrompt();
            view_->RefreshAxes();
            StoreViewBox();
            RestoreTool();
            return true;
        case GeoCmd::kToggleAxes:
            ToggleAxes();
            return true;
        case GeoCmd::kIntegerGrid:
            SetIntegerGrid(!Doc().IntegerGrid());
            return true;
        case GeoCmd::kPoint:
            return draw(new GeoPointTool(this));
        case GeoCmd::kSegment:
            return draw(new GeoLineTool(this, GeoType::kSegment));
        case GeoCmd::kInfiniteLine:
            return draw(new GeoLineTool(this, GeoType::kLine));
        case GeoCmd::kRay:
            return draw(new GeoLineTool(this, GeoType::kRay));
        case GeoCmd::kVector:
            return draw(new GeoLineTool(this, GeoType::kVector));
        case GeoCmd::kCircle:
            return draw(new GeoCircleTool(this));
        case GeoCmd::kArc:
            return draw(new GeoArcTool(this));
        case GeoCmd::kEllipseAxes:
            return draw(new GeoEllipseAxesTool(this));
        case GeoCmd::kEllipseFoci:
            return draw(new GeoConicTool(this, 0));
        case GeoCmd::kHyperbola:
            return draw(new GeoConicTool(this, 1));
        case GeoCmd::kParabola:
            return draw(new GeoConicTool(this, 2));
        case GeoCmd::kPolygon:
            return draw(new GeoPolygonTool(this));
        case GeoCmd::kDrawnIgnored:
            return true;
        // The dialogs and the pick tools of geo_window_dialogs.cpp.
        case GeoCmd::kViewWindow:
            ViewWindowCommand();
            return true;
        case GeoCmd::kTranslation:
            TranslationCommand();
            return true;
        case GeoCmd::kGeneralTransform:
            GeneralTransformCommand();
            return true;
        case GeoCmd::kFunctionXY:
        case GeoCmd::kFunctionPolar:
        case GeoCmd::kFunctionParametric:
            return FunctionCommand(command == GeoCmd::kFunctionXY      ? GeoType::kFunction
                                   : command == GeoCmd::kFunctionPolar ? GeoType::kPolar
                                                                       : GeoType::kParametric);
        case GeoCmd::kFunction:
            return FunctionCommand(LastFunctionKind());
        case GeoCmd::kTangent:
            StopAnimation();
            ClearSnapTargets();
            internalFocus_ = true;
            InstallTool(new GeoTangentTool(this), command);
            ShowPrompt(kMsgTapCurve);
            return true;
        default:
            if (command == GeoCmd::kAttachedAngle ||
                (command >= GeoCmd::kFirstMeasureItem && command <= GeoCmd::kLastMeasureItem)) {
                MeasurementCommand(command);
                return true;
            }
            if (command >= GeoCmd::kFirstMeasureCode && command <= GeoCmd::kLastMeasureCode) {
                CodeChosen(command);
                return true;
            }
            // The commands of work still to come are greyed out in the menus;
            // from a tool button they change only the button's face.
            return false;
    }
}

}  // namespace tl
