#include "apps/graphfamily/graph3d_window.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/graph/shared/window/grf_formula_line.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/graphfamily/graph3d_pictures.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/grf_family_state.h"
#include "base/gui_rect_of.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_decorated_window.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_meter.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_window.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_trig.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_shared_functions.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kFormulaMax = 3072;
constexpr std::uint16_t kReadoutStyle = 0xA040;
constexpr std::uint16_t kLabelStyle = 0x0020;
constexpr int kReadoutDigits = 9;
constexpr int kLineHeight = 8;
constexpr int kSketchTextLimit = 100;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;

constexpr int kFlagBackground = 19;
constexpr int kFlagBackgroundChosen = 20;
constexpr int kFlagReadout = 27;
constexpr int kFlag3DAxes = 28;
constexpr int kFlag3DLabels = 29;

using GuiEditKeys::Key::kEscape;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kUp;

constexpr std::uint16_t kThetaCode = 0xE418;
constexpr std::uint16_t kPhiCode = 0xE419;
constexpr std::uint16_t kXc = 0xE430;
constexpr std::uint16_t kYc = 0xE431;
constexpr std::uint16_t kZc = 0xE432;
constexpr std::uint16_t kRc = 0xE433;
constexpr std::uint16_t kThetac = 0xE434;

constexpr int kAnimationStepMs = 50;
constexpr std::uint32_t kAnimationLimitMs = 30000;
constexpr int kNoItemsChecked = 49;

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

#define TL_ARROW "\xEE\x65"
// Menus are stored bottom-up: the last entry before the end shows first.
const GuiMenuEntry kZoomMenu[] = {
    {"View-Init", -1, GrfCommand::kQuickInitialize, kOn, nullptr},  {"View-z", -1, GrfCommand::kView3dZ, kOn, nullptr},
    {"View-y", -1, GrfCommand::kView3dY, kOn, nullptr},     {"View-x", -1, GrfCommand::kView3dX, kOn, nullptr},
    {"Zoom Out", -1, GrfCommand::kZoomOut, kOn, nullptr},   {"Zoom In", -1, GrfCommand::kZoomIn, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kSketchMenu[] = {
    {"Text", -1, GrfCommand::kSketchText, kOn, nullptr},
    {"Cls", -1, GrfCommand::kCls3d, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kAnalysisMenu[] = {
    {"z-Cal", GuiText::kZCal, GrfCommand::kZCal, kOn, nullptr},
    {"Sketch", GuiText::kSketch, 0, kOn, kSketchMenu},
    {"Trace", -1, GrfCommand::kTrace, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kRotateMenu[] = {
    {"Bottom" TL_ARROW "Top", -1, Graph3DCommand::kTurnBottomToTop, kOn, nullptr},
    {"Top" TL_ARROW "Bottom", -1, Graph3DCommand::kTurnTopToBottom, kOn, nullptr},
    {"Right" TL_ARROW "Left", -1, Graph3DCommand::kTurnRightToLeft, kOn, nullptr},
    {"Left" TL_ARROW "Right", -1, Graph3DCommand::kTurnLeftToRight, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kAppMenu[] = {
    {"ReDraw", -1, GrfCommand::kReDraw, kOn, nullptr},
    {"Recall Picture", -1, GrfCommand::kRecallPicture, kOn, nullptr},
    {"Store Picture", -1, GrfCommand::kStorePicture, kOn, nullptr},
    {"Rotating", GuiText::kRotating, 0, kOn, kRotateMenu},
    GrfMenu::kEnd,
};
constexpr auto kBar = GrfMenu::PlotBar(kAppMenu, kAnalysisMenu, kZoomMenu);
#undef TL_ARROW

int ScreenHeight() {
    int w = 0, h = 0;
    OsScreenSize(&w, &h);
    return h;
}

bool ControlKey(std::uint16_t key) {
    return key == 0 || key == 8 || key == 9 || key == 13 || key == 27 || key == 61 ||
           (key >= 600 && key <= 616) || (key >= 650 && key <= 661);
}

// The difference between the full and the half drawing height.
int HalfShift() {
    return GraphSubView::HalfLayoutOffset();
}

}  // namespace

// The trace's cross-hair: a 7 x 7 picture centred on its point.
class Graph3DCursor : public GuiObject {
public:
    Graph3DCursor() : GuiObject(GuiRect(0, 0, 6, 6), 0, 0) {}
    void CentreOn(int x, int y) {
        frame_ = GuiRectOf(x - 3, y - 3, x + 3, y + 3);
        client_ = frame_;
    }
    void DrawSelf(GuiScreen& s) override {
        s.DrawBitmap(this, frame_.left, frame_.top, &Graph3DPicture(G3Pic::kCursor), 0,
                     kGuiModeXor);
    }
};

// "Now calculating..." with its meter, centred on the application while the
// mesh is computed.
class Graph3DMeterWindow : public GuiDecoratedWindow {
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 44;

    explicit Graph3DMeterWindow(const GuiRect& over)
        : GuiDecoratedWindow(Centred(over), Text(138), nullptr, std::uint16_t{GuiBorder::kThin}) {
        const GuiRect c = Client();
        auto* prompt = new GuiPrompt(GuiRectOf(c.left + 3, c.top + 2, c.right - 3, c.top + 10), Text(142),
                                     0, 0);
        Add(prompt, false);
        meter_ = new GuiMeter(GuiRectOf(c.left + 4, c.top + 13, c.right - 4, c.top + 23),
                              GuiMeterStyle::kShowValue | GuiMeterStyle::kPercent, 0, 100, 0);
        meter_->RemoveStatus(GuiStatus::kCanFocus);
        Add(meter_, false);
    }
    void Show(int percent) {
        GuiScreen* s = GuiGetScreen();
        if (!s || !IsShown()) return;
        s->BeginDraw(meter_);
        meter_->SetValue(std::int16_t(percent), true);
        s->EndDraw();
    }

private:
    static const char* Text(int id) {
        const char* text = OsGetMessage(id);
        return text ? text : "";
    }
    static GuiRect Centred(const GuiRect& r) {
        const int left = (r.left + r.right + 1 - kWidth) / 2;
        const int top = (r.top + r.bottom + 1 - kHeight) / 2;
        return GuiRectOf(left, top, left + kWidth - 1, top + kHeight - 1);
    }
    GuiMeter* meter_ = nullptr;
};

Graph3DShared& Graph3DSharedAngles() {
    return GrfFamilyGlobals().angles;
}

void Graph3DDefaultView(BcdReal out[14], int angleUnit) {
    static constexpr const char* kFixed[10] = {"-3", "3", "25", "-3", "3",
                                               "25", "-3", "3", "20", "70"};
    static constexpr const char* kLower[3] = {"-180", "-3.14159265358979", "-200"};
    for (int i = 0; i < 10; ++i) out[i] = GrfReal(kFixed[i]);
    const int unit = angleUnit >= 0 && angleUnit <= 2 ? angleUnit : 1;
    const BcdReal lo = GrfReal(kLower[unit]);
    const BcdReal hi = GrfReal(kLower[unit] + 1);
    out[G3View::kSMin] = lo;
    out[G3View::kSMax] = hi;
    out[G3View::kTMin] = lo;
    out[G3View::kTMax] = hi;
}

Graph3DWindow::Graph3DWindow(const GuiRect& rect, OsApplication* app)
    : GrfPlotWindow(rect, app, kWindowType) {
    int w = 0, h = 0;
    OsScreenSize(&w, &h);
    screen_ = Graph3DScreen::For(w, h);
    fullHeight_ = GraphWindow::IsFullHeight(frame_.bottom - frame_.top + 1, h);
    subView_ = new GraphSubView(GrfAboveFormulaLine(client_), false, this);
    formulaLine_ = GrfNewFormulaLine(frame_, kFormulaLineId, kFormulaMax);
    GuiObject::Add(formulaLine_, true);
    GuiObject::Add(subView_, true);
    theta_ = Graph3DSharedAngles().theta;
    phi_ = Graph3DSharedAngles().phi;
}

Graph3DWindow::~Graph3DWindow() {
    EndMode(false);
}

void Graph3DWindow::LayOut() {
    fullHeight_ = GraphWindow::IsFullHeight(frame_.bottom - frame_.top + 1, ScreenHeight());
    formulaLine_->Resize(GrfFormulaLineRect(frame_));
    subView_->Resize(GrfAboveFormulaLine(client_));
}

void Graph3DWindow::Resize(const GuiRect& frame) {
    const GuiRect old = frame_;
    OsAppView::Resize(frame);
    LayOut();
    if (old.right - old.left != frame_.right - frame_.left) subView_->ReallocateAndReplot();
    ShowReadouts();
    if (tracing_) PlaceCursor(trace_.screenX, trace_.screenY, trace_.outside);
}

GuiBottomBar* Graph3DWindow::CreateBottomBar() {
    return new GraphStatusBar(false);
}

void Graph3DWindow::MarkActive() {
    OsAppView::MarkActive();
    if (auto* bar = dynamic_cast<GraphStatusBar*>(BottomBar())) bar->UpdateSettings();
    if (OsTestChanged(kWindowType) == 1) GrfPostCommand(this, 3121);
}

void Graph3DWindow::MarkInactive() {
    OsAppView::MarkInactive();
    OsTestChanged(kWindowType);
}

void Graph3DWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    struct Tool {
        std::uint16_t command;
        const GuiBitmap* picture;
    };
    const Tool tools[] = {
        {GrfWindowType::kGraph3DEditor, &Graph3DPicture(G3Pic::kEditor3D)},
        {OsWindowRequestNumber::kViewWindow, GrfGraphToolIcon(GrfCommand::kOpenTableInput)},
        {GrfCommand::kTrace, GrfGraphToolIcon(GrfCommand::kTrace)},
        {GrfCommand::kZoomIn, &Graph3DPicture(G3Pic::kZoomIn)},
        {GrfCommand::kZoomOut, &Graph3DPicture(G3Pic::kZoomOut)},
        {GrfWindowType::kMain, GrfGraphToolIcon(GrfWindowType::kMain)},
    };
    for (const Tool& t : tools)
        panel->AppendAtRight(new GuiBitmapButton(GuiRectOf(0, 0, kIconWidth - 1, kIconHeight - 1),
                                                 t.picture, t.command, 0x8000,
                                                 GuiType::kToolBarButton, true),
                             false);
    auto* axes = new GuiBitmapButton(GuiRectOf(0, 0, 19, 13), &Graph3DPicture(G3Pic::kAxes), 3212,
                                     0x8000, GuiType::kToolBarButton, true);
    panel->AppendAtRight(axes, false);
}

const GuiMenuEntry* Graph3DWindow::MenuDescription() {
    return kBar.data();
}

// ---- plotting ----

void Graph3DWindow::ShowFormula(const std::string& text) {
    formulaLine_->SetText(text.c_str());
    if (formulaLine_->IsShown()) formulaLine_->Draw();
}

void Graph3DWindow::ClearFunction() {
    mesh_.reset();
    function_ = Graph3DFunction{};
    display_.clear();
    ShowFormula("");
}

int Graph3DWindow::ComputeAndDraw() {
    Graph3DView v;
    GrfRead3DViewVariables(v.values);
    int code = Graph3DCheckView(v);
    if (code == 0) {
        view_ = v;
        theta_ = v.theta;
        phi_ = v.phi;
        auto mesh = std::make_unique<Graph3DMesh>();
        mesh_.reset();
        GuiPresentationManager* pm = GuiGetPresentationManager();
        Graph3DMeterWindow* meter = nullptr;
        if (pm && IsShown()) {
            meter = new Graph3DMeterWindow(App() ? App()->Frame() : frame_);
            pm->Add(meter, true);
        }
        code = Graph3DComputeMesh(*mesh, v, function_, [meter](int percent) {
            if (meter) meter->Show(percent);
        });
        if (meter) {
            pm->Remove(meter, true);
            delete meter;
            if (App()) App()->Draw();
        }
        CasMemoryReset();
        if (code == 0) mesh_ = std::move(mesh);
    }
    if (code != 0) {
        mesh_.reset();
        return code;
    }
    ShowFormula(display_);
    Redraw();
    return 0;
}

int Graph3DWindow::PlotFunction(const Graph3DFunction& function, const std::string& display) {
    EndMode(false);
    function_ = function;
    display_ = display;
    if (const int code = ComputeAndDraw()) {
        ClearFunction();
        Redraw();
        OsErrorBox(code, false);
        return 1;
    }
    Graph3DSharedAngles() = {theta_, phi_};
    return 0;
}

int Graph3DWindow::PlotTypedText(const std::string& typed, bool dropped) {
    std::string text = typed;
    if (text.rfind("z=", 0) == 0) text.erase(0, 2);
    auto tokenize = [](const std::string& in, std::string& out) {
        std::vector<char> tokens(in.size() * 2 + 16);
        int length = 0, position = 0;
        const int code = TxtToTokens(in.c_str(), tokens.data(), &length, &position);
        out.assign(tokens.data(), std::size_t(code == 0 ? length : 0));
        return code;
    };
    std::string tokens;
    int code = tokenize(text, tokens);
    if (code == 0 && text.find('=') != std::string::npos) {
        // A relation in x, y and z becomes the function z of x and y.
        const char* function = CasEvalXYRelation(text.c_str(), 1);
        if (!function) {
            code = 2;
        } else {
            text = function;
            code = tokenize(text, tokens);
        }
    }
    if (code == 0 && tokens.empty()) code = 2;
    if (code != 0) {
        OsErrorBox(code, false);
        ClearFunction();
        Redraw();
        return 1;
    }
    Graph3DFunction f;
    f.text = tokens;
    if (PlotFunction(f, "z=" + text) != 0) return 1;
    if (dropped) {
        OsTestChanged(kWindowType);
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(this);
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeTarget(this);
    }
    return 0;
}

int Graph3DWindow::Plot(int request) {
    EndMode(false);
    if (request == 3101) zoom_ = 32;
    const bool typed = display_.size() >= 2 && display_[1] == '=';
    if (!((request == 3014 || request == 3121) && typed && Loaded())) {
        int sheet = GrfGetGraph3DSetting0();
        if (sheet < 0 || sheet >= kGraph3DSheets) sheet = 0;
        int found = 0;
        Graph3DRowTexts row;
        for (int i = 1; i <= kGraph3DRowsPerSheet && !found; ++i) {
            const int n = i + kGraph3DRowsPerSheet * sheet;
            if (Graph3DReadFunctions(n, row) && (row.word >> 24) != 0 && !row.main.empty())
                found = n;
        }
        if (!found) {
            ClearFunction();
            Redraw();
            if (request == 3101) OsErrorBox(kNoItemsChecked, false);
            return request == 3101 ? 1 : 0;
        }
        const bool param = (row.word & 0xFFFF) == kGraph3DParamType;
        function_.kind = param ? kGraph3DParamType : 0;
        function_.text = row.main;
        function_.yst = row.yst;
        function_.zst = row.zst;
        display_ = (param ? "Xst" : "z") + std::to_string(found) + "=" + GrfDisplayText(row.main);
    }
    if (const int code = ComputeAndDraw()) {
        ClearFunction();
        Redraw();
        OsErrorBox(code, false);
        return 1;
    }
    if (request != 3014) Graph3DSharedAngles() = {theta_, phi_};
    return 0;
}

void Graph3DWindow::Redraw() {
    GuiBitmap* layer = subView_->GraphLayer();
    if (layer && layer->data) {
        std::memset(layer->data, 0, GuiBitmapDataBytes(*layer));
        if (OsGetSetupFlag(kFlagBackground) == 1 && OsGetSetupFlag(kFlagBackgroundChosen) == 1) {
            std::uint8_t folder[13] = {}, name[13] = {};
            int kind = 0;
            if (OsReadListElement("system", "StupPict", 12, 0, &kind, folder) == 0 &&
                OsReadListElement("system", "StupPict", 12, 1, &kind, name) == 0)
                GrfDrawPictureVariable(*layer, reinterpret_cast<const char*>(folder),
                                       reinterpret_cast<const char*>(name), 0);
        }
        if (mesh_) {
            Graph3DDrawing d;
            d.theta = theta_;
            d.phi = phi_;
            d.zoom = zoom_;
            d.axes = OsGetSetupFlag(kFlag3DAxes);
            d.labels = OsGetSetupFlag(kFlag3DLabels) == 1;
            int labels[6] = {};
            Graph3DDraw(*layer, *mesh_, d, screen_, labels);
            GuiScreen* s = GuiGetScreen();
            if (d.labels && s) {
                GrfBeginBitmapDraw(subView_, layer);
                const char* names[3] = {"x", "y", "z"};
                for (int a = 0; a < 3; ++a)
                    s->DrawText(nullptr, labels[2 * a], labels[2 * a + 1], names[a],
                                GuiPen{1, 0, 0}, GuiGetFont(1), -1);
                s->EndBitmapDraw(subView_);
            }
        }
    }
    InvalidateClient();
    Draw();
}

void Graph3DWindow::StoreAngles() {
    GrfWriteCodeNumber(kThetaCode, GrfRealInt(theta_));
    GrfWriteCodeNumber(kPhiCode, GrfRealInt(phi_));
}

void Graph3DWindow::SetAngles(int theta, int phi, bool store) {
    theta_ = theta;
    phi_ = phi;
    Redraw();
    if (store) StoreAngles();
}

void Graph3DWindow::Animate(int command) {
    OsBusyBegin();
    const std::uint32_t start = HostTickCount();
    while (HostPollBreak() == 0) {
        HostSleep(kAnimationStepMs);
        if (HostTickCount() - start >= kAnimationLimitMs) break;
        int theta = theta_, phi = phi_;
        switch (command) {
            case Graph3DCommand::kTurnLeftToRight: theta -= 10; break;
            case Graph3DCommand::kTurnRightToLeft: theta += 10; break;
            case Graph3DCommand::kTurnTopToBottom: phi -= 10; break;
            default: phi += 10; break;
        }
        SetAngles(Graph3DWrapTheta(theta), Graph3DWrapPhi(phi), true);
    }
}

void Graph3DWindow::CycleAxes() {
    std::uint8_t bits[16];
    McsGetChangeBits(bits);
    const int axes = OsGetSetupFlag(kFlag3DAxes);
    const int labels = OsGetSetupFlag(kFlag3DLabels);
    int nextAxes = 0, nextLabels = 0;
    if (axes == 0) {
        nextAxes = 1;
    } else if (axes == 1 && labels == 0) {
        nextAxes = 1;
        nextLabels = 1;
    } else if (axes == 1) {
        nextAxes = 2;
    }
    OsSetSetupFlag(kFlag3DAxes, std::uint8_t(nextAxes));
    OsSetSetupFlag(kFlag3DLabels, std::uint8_t(nextLabels));
    McsSetChangeBits(bits);
    Redraw();
}

void Graph3DWindow::ClearAll() {
    EndMode(false);
    BcdReal values[14];
    Graph3DDefaultView(values, OsGetSetupFlag(kFlagAngleUnit));
    GrfWrite3DViewVariables(values);
    ClearFunction();
    Redraw();
}

// ---- modes ----

bool Graph3DWindow::CursorShown() const {
    return cursor_ && cursor_->Parent() != nullptr;
}

void Graph3DWindow::RemoveReadouts() {
    for (GrfValueLabel*& r : readouts_) {
        if (!r) continue;
        if (r->Parent()) r->Parent()->Remove(r, false);
        delete r;
        r = nullptr;
    }
}

void Graph3DWindow::ShowModeLabel(int messageId) {
    if (!modeLabel_) {
        const GuiRect& v = subView_->Frame();
        modeLabel_ = new GuiPrompt(GuiRectOf(v.left + 1, v.top + 1, v.left + 40, v.top + 8), "", 0,
                                   kLabelStyle);
        subView_->GuiObject::Add(modeLabel_, false);
    }
    if (const char* text = OsGetMessage(messageId)) modeLabel_->SetText(text);
}

void Graph3DWindow::EndMode(bool redraw) {
    if (cursor_) {
        if (cursor_->Parent()) cursor_->Parent()->Remove(cursor_, false);
        delete cursor_;
        cursor_ = nullptr;
    }
    RemoveReadouts();
    if (modeLabel_) {
        if (modeLabel_->Parent()) modeLabel_->Parent()->Remove(modeLabel_, false);
        delete modeLabel_;
        modeLabel_ = nullptr;
    }
    tracing_ = false;
    sketchText_.clear();
    const bool hadMode = mode_ != GrfMode::kIdle;
    mode_ = GrfMode::kIdle;
    if (hadMode && formulaLine_) ShowFormula(display_);
    if (redraw) Redraw();
}

void Graph3DWindow::PlaceCursor(int screenX, int screenY, bool outside) {
    if (!cursor_) cursor_ = new Graph3DCursor;
    const bool shown = cursor_->Parent() != nullptr;
    if (outside) {
        if (shown) subView_->Remove(cursor_, false);
        return;
    }
    const GuiRect& v = subView_->Frame();
    const int y = screenY - (fullHeight_ ? 0 : HalfShift());
    cursor_->CentreOn(v.left + screenX, v.top + y);
    if (!shown) subView_->GuiObject::Add(cursor_, false);
}

void Graph3DWindow::ShowReadouts() {
    if (!tracing_ || OsGetSetupFlag(kFlagReadout) == 2) return;
    struct Line {
        const char* label;
        BcdReal value;
    };
    std::vector<Line> lines;
    const bool param = function_.kind == kGraph3DParamType;
    if (OsGetSetupFlag(kFlagReadout) == 1) {
        BcdReal r = num::Add(num::Mul(trace_.x, trace_.x), num::Mul(trace_.y, trace_.y));
        BcdSqrt(r);
        BcdReal angle = trace_.x, y = trace_.y;
        BcdAngleOf(angle, y, OsGetSetupFlag(kFlagAngleUnit));
        GrfWriteCodeNumber(kRc, r);
        GrfWriteCodeNumber(kThetac, angle);
        lines.push_back({"rc=", r});
        lines.push_back({"\xED\x6E" "c=", angle});
    } else {
        if (param) {
            lines.push_back({"sc=", trace_.s});
            lines.push_back({"tc=", trace_.t});
        }
        lines.push_back({"xc=", trace_.x});
        lines.push_back({"yc=", trace_.y});
    }
    lines.push_back({"zc=", trace_.z});
    const GuiRect& v = subView_->Frame();
    const int mid = (v.left + v.right) / 2;
    const int rows = int(lines.size() + 1) / 2;
    for (std::size_t n = 0; n < lines.size() && n < std::size_t(kMaxReadouts); ++n) {
        GrfValueLabel*& label = readouts_[n];
        if (!label) {
            label = new GrfValueLabel(GuiRectOf(0, 0, 0, 0), "", kReadoutId, kReadoutStyle);
            subView_->GuiObject::Add(label, false);
        }
        const int row = int(n) / 2;
        const int bottom = v.bottom - (rows - 1 - row) * kLineHeight;
        const int left = n % 2 == 0 ? v.left + 1 : mid + 7;
        label->Resize(GuiRectOf(left, bottom - 7, n % 2 == 0 ? mid : v.right, bottom));
        label->SetLabelAndValue(lines[n].label, lines[n].value, kReadoutDigits);
    }
}

int Graph3DWindow::EvalPoint(const BcdReal& a, const BcdReal& b) {
    Graph3DEvaluator eval;
    if (const int code = eval.Compile(function_)) return code;
    const bool param = function_.kind == kGraph3DParamType;
    BcdReal x = a, y = b, z{};
    if (param) {
        if (const int code = eval.Eval(1, a, b, x)) return code;
        if (const int code = eval.Eval(2, a, b, y)) return code;
    }
    if (const int code = eval.Eval(param ? 3 : 0, a, b, z)) return code;
    CasMemoryReset();
    if (param) {
        trace_.s = a;
        trace_.t = b;
    }
    trace_.x = x;
    trace_.y = y;
    trace_.z = z;
    if (OsGetSetupFlag(kFlagReadout) != 1) {
        GrfWriteCodeNumber(kXc, x);
        GrfWriteCodeNumber(kYc, y);
    }
    GrfWriteCodeNumber(kZc, z);
    return 0;
}

int Graph3DWindow::TraceAtGridPoint(int i, int j) {
    const BcdReal a = num::Add(num::Mul(GrfRealInt(i), mesh_->step[0]), mesh_->gridMin[0]);
    const BcdReal b = num::Add(num::Mul(GrfRealInt(j), mesh_->step[1]), mesh_->gridMin[1]);
    if (const int code = EvalPoint(a, b)) {
        OsErrorBox(code, false);
        return code;
    }
    trace_.i = i;
    trace_.j = j;
    const Graph3DMeshPoint& p = mesh_->At(i, j);
    trace_.screenX = p.sx;
    trace_.screenY = p.sy;
    trace_.outside = p.sx <= screen_.clipLeft || p.sx >= screen_.clipRight ||
                     p.sy <= screen_.clipTop || p.sy >= screen_.clipBottom || p.invalid ||
                     !GrfIsFinite(trace_.z);
    return 0;
}

int Graph3DWindow::StartTrace() {
    if (!mesh_) return 0;
    if (const int code = TraceAtGridPoint(mesh_->xCount / 2, mesh_->yCount / 2)) return code;
    tracing_ = true;
    mode_ = GrfMode::kTrace;
    ShowReadouts();
    PlaceCursor(trace_.screenX, trace_.screenY, trace_.outside);
    InvalidateClient();
    Draw();
    return 0;
}

int Graph3DWindow::TraceTo(const BcdReal& a, const BcdReal& b) {
    if (!mesh_) return 0;
    if (const int code = EvalPoint(a, b)) {
        OsErrorBox(code, false);
        return code;
    }
    // The nearest lower grid point, held to the grid.
    const BcdReal values[2] = {a, b};
    const int counts[2] = {mesh_->xCount, mesh_->yCount};
    int index[2] = {};
    for (int g = 0; g < 2; ++g) {
        const BcdReal top = num::Add(mesh_->gridMin[g],
                                   num::Mul(GrfRealInt(counts[g] - 1), mesh_->step[g]));
        std::int32_t n = 0;
        if (GrfLess(values[g], mesh_->gridMin[g]))
            n = 0;
        else if (GrfGreater(values[g], top))
            n = counts[g] - 1;
        else if (BcdToIntChecked(num::Div(num::Sub(values[g], mesh_->gridMin[g]), mesh_->step[g]), n))
            n = 0;
        index[g] = std::min(std::max(int(n), 0), counts[g] - 1);
    }
    trace_.i = index[0];
    trace_.j = index[1];
    Graph3DMeshPoint p;
    bool outside = !(mesh_->ax.ToInt(trace_.x, p.x) && mesh_->ay.ToInt(trace_.y, p.y) &&
                     mesh_->az.ToInt(trace_.z, p.z));
    Graph3DProject(p, Graph3DMakeCoefficients(theta_, phi_), zoom_, screen_);
    outside = outside || !mesh_->ax.Contains(trace_.x) || !mesh_->ay.Contains(trace_.y) ||
              !mesh_->az.Contains(trace_.z) || p.sx <= screen_.clipLeft ||
              p.sx >= screen_.clipRight || p.sy <= screen_.clipTop || p.sy >= screen_.clipBottom;
    trace_.screenX = p.sx;
    trace_.screenY = p.sy;
    trace_.outside = outside;
    tracing_ = true;
    ShowReadouts();
    PlaceCursor(p.sx, p.sy, outside);
    InvalidateClient();
    Draw();
    return 0;
}

int Graph3DWindow::EnterValues(std::uint16_t firstKey, BcdReal& a, BcdReal& b) {
    const bool param = function_.kind == kGraph3DParamType;
    auto* dialog = new GrfInputDialog(OsGetMessage(86), OsGetMessage(param ? 1528 : 157), &a,
                                      OsGetMessage(param ? 1529 : 158), &b, false, false, firstKey);
    return GrfRunBox(dialog) == GuiButtonId::kOk ? 1 : 0;
}

int Graph3DWindow::TraceKey(std::uint16_t key) {
    if (!mesh_) return 0;
    if (key == kEscape) {
        EndMode(true);
        return 1;
    }
    int i = trace_.i, j = trace_.j;
    switch (key) {
        case kUp: j = std::min(j + 1, mesh_->yCount - 1); break;
        case kDown: j = std::max(j - 1, 0); break;
        case kRight: i = std::min(i + 1, mesh_->xCount - 1); break;
        case kLeft: i = std::max(i - 1, 0); break;
        default:
            if (ControlKey(key)) return 0;
            {
                BcdReal a{}, b{};
                if (EnterValues(key, a, b)) TraceTo(a, b);
            }
            return 1;
    }
    if (TraceAtGridPoint(i, j)) return 1;
    ShowReadouts();
    PlaceCursor(trace_.screenX, trace_.screenY, trace_.outside);
    InvalidateClient();
    Draw();
    return 1;
}

int Graph3DWindow::ZCal() {
    EndMode(false);
    BcdReal a{}, b{};
    if (!EnterValues(0, a, b)) return 0;
    ShowModeLabel(816);
    mode_ = GrfMode::kZCal;
    return TraceTo(a, b) ? 1 : 0;
}

int Graph3DWindow::RunText() {
    EndMode(true);
    std::vector<char> text(2 * kSketchTextLimit + 4, 0);
    auto* dialog = new OsInputDialog(OsGetMessage(893), "", text.data(), kSketchTextLimit, 0);
    if (GrfRunBox(dialog) != GuiButtonId::kOk) return 0;
    sketchText_ = text.data();
    ShowModeLabel(150);
    mode_ = GrfMode::kTextWait;
    return 0;
}

void Graph3DWindow::DrawSketchText(int x, int y, bool intoPicture) {
    GuiScreen* s = GuiGetScreen();
    if (!s || sketchText_.empty()) return;
    if (intoPicture) {
        GuiBitmap* layer = subView_->GraphLayer();
        if (!layer) return;
        GrfBeginBitmapDraw(subView_, layer);
        s->DrawText(nullptr, x, y + (fullHeight_ ? 0 : HalfShift()), sketchText_.c_str(),
                    GuiPen{1, 0, 0}, GuiGetFont(6), -1);
        s->EndBitmapDraw(subView_);
        return;
    }
    InvalidateClient();
    Draw();
    const GuiRect& v = subView_->Frame();
    s->BeginDraw(subView_);
    s->DrawText(subView_, v.left + x, v.top + y, sketchText_.c_str(), GuiPen{1, 0, 0},
                GuiGetFont(6));
    s->EndDraw();
}

int Graph3DWindow::RunPicture(bool store) {
    EndMode(false);
    char folder[GrfStoreRecallDialog::kMaxNameBytes + 1] = {};
    char name[GrfStoreRecallDialog::kMaxNameBytes + 1] = {};
    GuiWindow* dialog =
        store ? GrfStoreRecallDialog::GrfStoreRecallDialogStore(
                    OsGetMessage(89), folder, name, GrfStoreRecallDialog::kKindPicture)
              : new GrfStoreRecallDialog(OsGetMessage(87), folder, name,
                                         GrfStoreRecallDialog::kKindPicture,
                                         GrfStoreRecallDialog::kRecall);
    if (GrfRunBox(dialog) != GuiButtonId::kOk) return 0;
    // The picture services find this window as the application's graph.
    const int code = store ? GrfStorePicture(folder, name, nullptr)
                           : GrfRecallPicture(folder, name, nullptr);
    if (code != 0) OsErrorBox(store ? 4 : code, false);
    return code != 0 ? 1 : 0;
}

// ---- commands and messages ----

int Graph3DWindow::RunCommand(int command) {
    switch (command) {
        case 3101:
        case 3014:
        case 3121:
            return Plot(command);
        case 3037:
        case 3038:
            if (!Loaded()) return 0;
            EndMode(false);
            if (command == 3037 && zoom_ > 5) zoom_ -= 2;
            if (command == 3038 && zoom_ < 61) zoom_ += 2;
            Redraw();
            return 0;
        case 3052:
        case 3053:
        case 3054:
            if (!Loaded()) return 0;
            EndMode(false);
            if (command == 3052) SetAngles(0, 90, true);
            if (command == 3053) SetAngles(90, 90, true);
            if (command == 3054) SetAngles(-90, 0, true);
            return 0;
        case 3045:
            if (Loaded()) {
                EndMode(false);
                theta_ = Graph3DSharedAngles().theta;
                phi_ = Graph3DSharedAngles().phi;
                zoom_ = 32;
            }
            SetAngles(theta_, phi_, true);
            return 0;
        case Graph3DCommand::kTurnLeftToRight:
        case Graph3DCommand::kTurnRightToLeft:
        case Graph3DCommand::kTurnTopToBottom:
        case Graph3DCommand::kTurnBottomToTop:
            if (!Loaded()) return 0;
            EndMode(false);
            Animate(command);
            return 0;
        case 3008:
            if (!Loaded()) return 0;
            EndMode(false);
            return StartTrace() ? 1 : 0;
        case 3068:
            if (!Loaded()) return 0;
            return ZCal();
        case 3021:
            return RunText();
        case 3212:
            if (mode_ == GrfMode::kIdle) CycleAxes();
            return 0;
        case 3087:
        case 3088:
            return RunPicture(command == 3087);
        case 1914:
            EndMode(false);
            if (OsConfirmClearAll() == GuiButtonId::kOk) ClearAll();
            return 0;
        case 209:
        case 3004:
        case 203:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        default:
            return -1;
    }
}

std::uint16_t Graph3DWindow::HandleKey(GuiMessage& m) {
    const std::uint16_t key = m.data;
    if (mode_ == GrfMode::kTrace || mode_ == GrfMode::kZCal) {
        if (TraceKey(key)) return 0;
        return OsAppView::HandleKey(m);
    }
    if (mode_ != GrfMode::kIdle) {
        if (key == kEscape) {
            EndMode(true);
            return 0;
        }
        return OsAppView::HandleKey(m);
    }
    int command = -1;
    switch (key) {
        case '+': command = 3037; break;
        case '-': command = 3038; break;
        case 'x': case 0xEDB8: command = 3052; break;
        case 'y': case 0xEDB9: command = 3053; break;
        case 'z': case 0xEDBA: command = 3054; break;
        case '=': command = 3212; break;
        default: break;
    }
    if (command > 0) {
        RunCommand(command);
        return 0;
    }
    if (key >= kUp && key <= kRight && Loaded()) {
        int theta = theta_, phi = phi_;
        if (key == kUp) phi += 10;
        if (key == kDown) phi -= 10;
        if (key == kLeft) theta += 10;
        if (key == kRight) theta -= 10;
        SetAngles(Graph3DWrapTheta(theta), Graph3DWrapPhi(phi), true);
        return 0;
    }
    return OsAppView::HandleKey(m);
}

void Graph3DWindow::DragStart(int x, int y) {
    dragging_ = true;
    dragX_ = x;
    dragY_ = y;
}

void Graph3DWindow::DragTo(int x, int y) {
    if (!dragging_) return;
    const int dx = x - dragX_, dy = y - dragY_;
    if (dx > -2 && dx < 2 && dy > -2 && dy < 2) return;
    dragX_ = x;
    dragY_ = y;
    SetAngles(Graph3DWrapTheta(theta_ - dx), Graph3DWrapPhi(phi_ - dy), true);
}

std::uint16_t Graph3DWindow::PenMessage(GuiMessage& m) {
    const GuiRect& v = subView_->Frame();
    const int x = GuiPackedX(m.Point()) - v.left;
    const int y = GuiPackedY(m.Point()) - v.top;
    const bool inside = v.Contains(m.Point());
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (mode_ == GrfMode::kTextWait) {
                mode_ = GrfMode::kTextDown;
                DrawSketchText(x, y, false);
            } else if (mode_ == GrfMode::kIdle && inside && Loaded()) {
                DragStart(x, y);
            }
            return 1;
        case GuiMsg::kPenMove:
            if (mode_ == GrfMode::kTextDown) {
                DrawSketchText(x, y, false);
            } else if (mode_ == GrfMode::kIdle && inside) {
                DragTo(x, y);
            }
            return 1;
        case GuiMsg::kPenUp:
            dragging_ = false;
            if (mode_ == GrfMode::kTextDown) {
                DrawSketchText(x, y, true);
                EndMode(true);
            }
            return 1;
        default:
            return 0;
    }
}

std::uint16_t Graph3DWindow::GraphSubViewMessage(GuiMessage& m) {
    if (m.type == GuiMsg::kKey) return HandleKey(m);
    return PenMessage(m);
}

std::uint16_t Graph3DWindow::TakeDrop(GuiMessage&) {
    // The pen drops what was dragged out of the field that holds the focus.
    std::string text;
    if (!GrfTakeDroppedText(text, this)) return kNotDropped;
    PlotTypedText(text, true);
    return 0;
}

std::uint16_t Graph3DWindow::Message(GuiMessage& m) {
    if (std::uint16_t answer = 0; FocusOrDrop(m, answer)) return answer;
    switch (m.type) {
        case GuiMsg::kShow:
            if (pending_) {
                pending_ = false;
                Redraw();
            }
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            return HandleKey(m);
        case GuiMsg::kPenUp:
        case GuiMsg::kPenDown:
        case GuiMsg::kPenMove:
            if (subView_->Frame().Contains(m.Point()) || m.type == GuiMsg::kPenUp) {
                PenMessage(m);
                return m.target == this ? OsAppView::Message(m) : 0;
            }
            return OsAppView::Message(m);
        case OsMsg::kAfterLoop:
            if (m.data == OsSettingsCommand::kResetSetup ||
                m.data == OsSettingsCommand::k3DFormat ||
                m.data == OsSettingsCommand::kGraphFormat ||
                m.data == OsSettingsCommand::kBasicFormat) {
                if (auto* bar = dynamic_cast<GraphStatusBar*>(BottomBar())) bar->UpdateSettings();
            }
            if (m.data == OsSettingsCommand::kMemoryUsage ||
                m.data == OsSettingsCommand::kViewWindow ||
                m.data == OsSettingsCommand::kResetSetup ||
                m.data == OsSettingsCommand::k3DFormat ||
                m.data == OsSettingsCommand::kGraphFormat ||
                m.data == OsSettingsCommand::kBasicFormat) {
                OsApplication* app = App();
                GuiMessageQueue* q = GuiGetMessageQueue();
                if (app && app->ActiveWindow() == this && (!q || q->Count() == 0))
                    GrfPostCommand(this, 3121);
                return 1;
            }
            break;
        case OsMsg::kMayClose:
            EndMode(false);
            return OsAppView::Message(m);
        default:
            break;
    }
    if (m.type == GuiSignalType(kFormulaLineId, 13)) {
        // EXE in the formula line: a function typed there is drawn.
        const char* typed = formulaLine_->Text();
        if (mode_ == GrfMode::kIdle && typed && typed[0]) PlotTypedText(typed, false);
        return 0;
    }
    if (m.type == GuiSignalType(kReadoutId, 8)) {
        if (auto* label = dynamic_cast<GrfValueLabel*>(m.source)) {
            if (label->ValueShown()) {
                char text[kBcdTextCapacity] = {};
                BcdToTextNormalZ(label->Value(), text);
                ShowFormula(text);
            } else {
                ShowFormula(label->GetText() ? label->GetText() : "");
            }
        }
        return 0;
    }
    // Posted notices arrive as 136 + 16 x code.
    if (m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 8) {
        const int command = GrfCommandOf(m);
        if (command >= 0 && RunCommand(command) >= 0) return 0;
    }
    return OsAppView::Message(m);
}

}  // namespace tl
