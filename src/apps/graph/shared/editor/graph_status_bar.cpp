#include "apps/graph/shared/editor/graph_status_bar.h"

#include <algorithm>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "base/gui_point.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_text.h"
#include "os/os_services.h"

namespace tl {

namespace {

namespace Text {
constexpr std::uint16_t kCplx = 75;
constexpr std::uint16_t kReal = 76;
constexpr std::uint16_t kAuto = 114;
constexpr std::uint16_t kShadeHint = 1544;
}  // namespace Text

constexpr int kAngleWidth = 25;
constexpr int kModeWidth = 26;
constexpr int kAutoWidth = 30;
constexpr int kHintWidth = 180;
constexpr int kCoordinateDigits = 9;
constexpr int kAutoFlag = 24;

std::string Coordinate(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    BcdToTextFullZ(value, text, kCoordinateDigits, kBcdModeNormal1, 0);
    return text;
}

}  // namespace

GraphStatusBar::GraphStatusBar(bool graphMode) : graphMode_(graphMode) {
    AddNormalFields();
    UpdateSettings();
}

void GraphStatusBar::AddNormalFields() {
    AddField(kAngleWidth, kAngleField, "");
    if (graphMode_)
        AddField(kAutoWidth, kAutoField, "");
    else
        AddField(kModeWidth, kModeField, "");
}

void GraphStatusBar::RemoveFields() {
    while (GuiObject* child = FirstChild()) delete child;
}

const char* GraphStatusBar::FieldText(std::uint16_t id) const {
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
        if (c->Id() == id)
            if (auto* p = dynamic_cast<GuiPrompt*>(c)) return p->Text() ? p->Text() : "";
    return "";
}

void GraphStatusBar::UpdateSettings() {
    if (mode_ != 0) return;
    SetText(kAngleField, AngleText());
    if (graphMode_)
        SetText(kAutoField, OsGetSetupFlag(kAutoFlag) == 0 ? GuiOsMessageText(Text::kAuto) : "");
    else
        SetText(kModeField,
                GuiOsMessageText(OsGetSetupFlag(kFlagComplex) == 2 ? Text::kCplx : Text::kReal));
    if (IsShown()) {
        InvalidateClient();
        GuiRepaint(this);
    }
}

void GraphStatusBar::Refresh() {
    if (mode_ != 0) {
        mode_ = 0;
        RemoveFields();
        AddNormalFields();
    }
    UpdateSettings();
}

void GraphStatusBar::EnterHintMode() {
    if (mode_ != 0) return;
    mode_ = kHintMode;
    RemoveFields();
    AddField(kHintWidth, kHintField, "");
}

void GraphStatusBar::SetHint(const char* text) {
    SetText(kHintField, text);
    if (IsShown()) {
        InvalidateClient();
        GuiRepaint(this);
    }
}

void GraphStatusBar::ShowShadeHint(bool flag) {
    if (mode_ != kHintMode || !flag) return;
    SetHint(GuiOsMessageText(Text::kShadeHint));
}

void GraphStatusBar::ShowCoordinates(std::uint32_t pen, const GraphController& controller) {
    if (mode_ != kHintMode) return;
    GraphSubView* view = controller.SubView();
    if (!view) return;
    const GuiRect& f = view->Frame();
    const int x = std::clamp(GuiPackedX(pen) - f.left, 0, std::max(0, f.right - f.left));
    const int y = std::clamp(GuiPackedY(pen) - f.top, 0, std::max(0, f.bottom - f.top));
    const std::string text = "(" + Coordinate(controller.PixelToWorldX(x)) + "," +
                             Coordinate(controller.PixelToWorldY(y)) + ")";
    SetHint(text.c_str());
}

std::uint16_t GraphStatusBar::Message(GuiMessage& m) {
    if (mode_ == 0 && m.type == GuiSignalType(kAngleField, 8)) {
        constexpr std::uint8_t kNext[3] = {2, 0, 1};
        const int unit = OsGetSetupFlag(kFlagAngleUnit);
        if (unit >= 0 && unit < 3) OsSetSetupFlag(kFlagAngleUnit, kNext[unit]);
        if (CasAngleUnitChanged() != 1) return 0;
        Changed();
        return 0;
    }
    if (mode_ == 0 && !graphMode_ && m.type == GuiSignalType(kModeField, 8)) {
        const int mode = OsGetSetupFlag(kFlagComplex);
        if (mode == 1 || mode == 2) OsSetSetupFlag(kFlagComplex, std::uint8_t(3 - mode));
        Changed();
        return 0;
    }
    return OsSetupBar::Message(m);
}

}  // namespace tl
