#include "os/dialogs/setup/os_setup_bars.h"

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "base/gui_point.h"
#include "base/setup_flags.h"
#include "gui/gui_font.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/os_application.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr unsigned kTapSignal = 8;
constexpr std::uint16_t kTapMask = 1u << kTapSignal;
constexpr std::uint16_t kTakesTaps = 4;
constexpr std::uint16_t kNoFrameStyle = 0x4000;

namespace Text {
constexpr std::uint16_t kAlg = 73;
constexpr std::uint16_t kAssist = 74;
constexpr std::uint16_t kStandard = 69;
constexpr std::uint16_t kDecimal = 70;
constexpr std::uint16_t kCplx = 75;
constexpr std::uint16_t kReal = 76;
constexpr std::uint16_t kDeg = 67;
constexpr std::uint16_t kRad = 68;
constexpr std::uint16_t kGra = 1526;
constexpr std::uint16_t kAssistantTitle = 234;
constexpr std::uint16_t kSure = 161;
}  // namespace Text
constexpr std::uint16_t kSureStyle = 194;
constexpr const char* kMarkText = "\xEE\x7B";

int Half(int v) {
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

bool Inside(const GuiRect& r, std::uint32_t point) {
    const int x = GuiPackedX(point);
    const int y = GuiPackedY(point);
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

std::uint16_t TapSignal(std::uint16_t id) {
    return GuiSignalType(id, kTapSignal);
}

const char* ComplexText() {
    return GuiOsMessageText(OsGetSetupFlag(kFlagComplex) == 1 ? Text::kReal : Text::kCplx);
}

const char* DecimalText() {
    switch (OsGetSetupFlag(kFlagDecimal)) {
        case 0:
            return GuiOsMessageText(Text::kStandard);
        case 1:
            return GuiOsMessageText(Text::kDecimal);
        default:
            return "";
    }
}

bool AskAssistant() {
    auto* box = new GuiMessageWindow(GuiMessageWindow::kShortForm,
                                     GuiOsMessageText(Text::kAssistantTitle),
                                     GuiOsMessageText(Text::kSure), kSureStyle, 0, nullptr, nullptr);
    OsWindowHolder holder(box);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer == GuiButtonId::kYes;
}

// The modes that the decimal, complex and angle fields switch; true when
// something changed.
bool ToggleDecimal() {
    const int mode = CasGetDecimalMode();
    if (mode != 0 && mode != 1) return false;
    CasSetDecimalMode(1 - mode);
    return true;
}

bool ToggleComplex() {
    const int mode = OsGetSetupFlag(kFlagComplex);
    if (mode != 1 && mode != 2) return false;
    OsSetSetupFlag(kFlagComplex, std::uint8_t(3 - mode));
    return true;
}

// Degree to grad, radian to degree, grad to radian; then the stored angle
// values are re-expressed. Answers what the re-expression answered.
int StepAngle() {
    constexpr std::uint8_t kNext[3] = {2, 0, 1};
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    if (unit >= 0 && unit < 3) OsSetSetupFlag(kFlagAngleUnit, kNext[unit]);
    return CasAngleUnitChanged();
}

}  // namespace

const char* OsSetupBar::AngleText() {
    switch (OsGetSetupFlag(kFlagAngleUnit)) {
        case 0:
            return GuiOsMessageText(Text::kDeg);
        case 1:
            return GuiOsMessageText(Text::kRad);
        case 2:
            return GuiOsMessageText(Text::kGra);
        default:
            return "";
    }
}

// ---- field ----

OsSetupBarField::OsSetupBarField(const GuiRect& rect, const char* text, std::uint16_t id)
    : GuiPrompt(rect, text, id, kStyle) {
    AddStatus(kTakesTaps);
    SetSignalMask(kTapMask);
}

GuiRect OsSetupBarField::TextRect() const {
    const GuiFont* font = Font();
    const char* text = Text();
    const int width = GuiFontTextWidth(font, text);
    const int height = GuiFontTextHeight(font, text);
    const GuiRect& c = Client();
    int x = c.left + Half(c.Width() - width);
    if (GetStyle() & GuiPromptStyle::kTextLeft)
        x = c.left + 1;
    else if (GetStyle() & GuiPromptStyle::kTextRight)
        x = c.right - width - 1;
    const int y = c.top + Half(c.Height() - height);
    return GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + width - 1),
                   std::int16_t(y + height - 1));
}

void OsSetupBarField::SetPressed(bool on) {
    if (IsPressed() == on) return;
    SetStyle(std::uint16_t(on ? GetStyle() | kPressed : GetStyle() & ~kPressed));
    if (IsShown()) GuiRepaint(this);
}

std::uint16_t OsSetupBarField::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown: {
            const char* text = Text();
            if (!text || !text[0]) return 0;
            if (Inside(TextRect(), m.Point())) {
                SetPressed(true);
                captured_ = true;
                GuiPushModal(this);
            }
            return 0;
        }
        case GuiMsg::kPenMove:
            if (captured_) SetPressed(Inside(Frame(), m.Point()));
            return 0;
        case GuiMsg::kPenUp:
            if (!captured_) return 0;
            captured_ = false;
            GuiPopModal(this);
            if (IsPressed()) {
                SetPressed(false);
                SignalIfEnabled(kTapSignal);
            }
            return 0;
        case GuiMsg::kPointerLeave:
            SetPressed(false);
            return 0;
        case GuiMsg::kPointerEnter:
            return 0;
        default:
            return GuiPrompt::Message(m);
    }
}

void OsSetupBarField::DrawSelf(GuiScreen& s) {
    const std::uint16_t style = GetStyle();
    const bool pressed = IsPressed();
    const std::uint8_t ink = pressed ? Color(0) : Color(2);
    const std::uint8_t paper = pressed ? Color(2) : Color(0);
    if (!((style & kNoFrameStyle) && (style & GuiBorder::kMask) == GuiBorder::kPlainFrame))
        DrawFrameRect(Color(0));
    const char* text = Text();
    if (!text || !text[0]) return;
    const GuiRect r = TextRect();
    s.DrawText(this, r.left, r.top, text, GuiPen{ink, paper, GuiPen::kFilled}, Font());
    // The column left of the text in the text's paper.
    s.DrawLine(this, r.left - 1, r.top, r.left - 1, r.bottom, GuiPen{paper, paper, 0}, 1,
               kGuiModeCopy);
}

// ---- bar ----

std::uint16_t OsSetupBar::Message(GuiMessage& m) {
    return GuiBottomBar::Message(m);
}

GuiPrompt* OsSetupBar::AddField(int width, std::uint16_t id, const char* text) {
    int x = Frame().left;
    bool any = false;
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling()) {
        const int next = c->Frame().right + kFieldGap;
        if (!any || next > x) x = next;
        any = true;
    }
    auto* field = new OsSetupBarField(GuiRect(std::int16_t(x), std::int16_t(Frame().top + 1),
                                              std::int16_t(x + width - 1), Frame().bottom),
                                      text, id);
    field->SetFont(Font());
    AddToEnd(field, IsShown());
    return field;
}

void OsSetupBar::SetText(std::uint16_t id, const char* text) {
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
        if (c->Id() == id)
            if (auto* p = dynamic_cast<GuiPrompt*>(c)) p->SetText(text);
}

void OsSetupBar::Changed() {
    OsPostAfterLoop(OsSettingsCommand::kBasicFormat);
    Refresh();
    if (IsShown()) {
        InvalidateClient();
        GuiPostRedraw(this);
    }
}

// ---- Main's bar ----

OsCalcSetupBar::OsCalcSetupBar() {
    if (!CasNoSymbolicMode()) AddField(33, OsSetupBarId::kAssistant, nullptr);
    AddField(48, OsSetupBarId::kDecimal, nullptr);
    AddField(24, OsSetupBarId::kComplex, nullptr);
    AddField(22, OsSetupBarId::kAngle, nullptr);
    Refresh();
}

void OsCalcSetupBar::Refresh() {
    SetText(OsSetupBarId::kAngle, AngleText());
    SetText(OsSetupBarId::kComplex, ComplexText());
    if (!CasNoSymbolicMode()) {
        const bool assistant = OsGetSetupFlag(kFlagAssistant) != 0;
        SetText(OsSetupBarId::kAssistant,
                GuiOsMessageText(assistant ? Text::kAssist : Text::kAlg));
        if (assistant) {
            SetText(OsSetupBarId::kDecimal, "");
            CasSetDecimalMode(0);
            return;
        }
    }
    SetText(OsSetupBarId::kDecimal, DecimalText());
}

bool OsCalcSetupBar::Tap(std::uint16_t id) {
    switch (id) {
        case OsSetupBarId::kAssistant:
            if (locked_) return false;
            if (OsGetSetupFlag(kFlagAssistant) == 0) {
                if (AskAssistant()) OsSetSetupFlag(kFlagAssistant, 1);
            } else {
                OsSetSetupFlag(kFlagAssistant, 0);
            }
            return true;
        case OsSetupBarId::kDecimal:
            ToggleDecimal();
            return true;
        case OsSetupBarId::kComplex:
            ToggleComplex();
            return true;
        case OsSetupBarId::kAngle:
            StepAngle();
            return true;
        default:
            return false;
    }
}

std::uint16_t OsCalcSetupBar::Message(GuiMessage& m) {
    for (const std::uint16_t id : {OsSetupBarId::kAssistant, OsSetupBarId::kDecimal,
                                   OsSetupBarId::kComplex, OsSetupBarId::kAngle}) {
        if (m.type != TapSignal(id)) continue;
        if (Tap(id)) Changed();
        return 0;
    }
    return OsSetupBar::Message(m);
}

// ---- the sequence bar ----

OsNumericSetupBar::OsNumericSetupBar() {
    AddField(48, OsSetupBarId::kDecimal, nullptr);
    AddField(24, OsSetupBarId::kComplex, nullptr);
    AddField(22, OsSetupBarId::kAngle, nullptr);
    Refresh();
}

void OsNumericSetupBar::Refresh() {
    SetText(OsSetupBarId::kAngle, AngleText());
    SetText(OsSetupBarId::kComplex, ComplexText());
    SetText(OsSetupBarId::kDecimal, DecimalText());
    if (IsShown()) GuiRepaint(this);
}

std::uint16_t OsNumericSetupBar::Message(GuiMessage& m) {
    if (m.type == TapSignal(OsSetupBarId::kDecimal)) {
        ToggleDecimal();
    } else if (m.type == TapSignal(OsSetupBarId::kComplex)) {
        ToggleComplex();
    } else if (m.type == TapSignal(OsSetupBarId::kAngle)) {
        // Only a re-expression of the stored values is news here.
        if (StepAngle() != 1) return 0;
    } else {
        return OsSetupBar::Message(m);
    }
    Changed();
    return 0;
}

// ---- the notebook's bar ----

OsDocumentSetupBar::OsDocumentSetupBar() {
    while (GuiObject* child = FirstChild()) {
        Remove(child, false);
        delete child;
    }
    // The mark is a plain field of its own width. Made through the bottom
    // bar's AddField it would be the bar's last field, which placing the bar
    // stretches to the bar's end, over the mode fields.
    auto* mark = new GuiPrompt(GuiRect(Frame().left, std::int16_t(Frame().top + 1),
                                       std::int16_t(Frame().left + 8), Frame().bottom),
                               " ", OsSetupBarId::kMark, kFieldStyle);
    mark->SetFont(Font());
    AddToEnd(mark, false);
    const bool symbolic = !CasNoSymbolicMode();
    GuiPrompt* assistant = symbolic ? AddField(21, OsSetupBarId::kAssistant, nullptr) : nullptr;
    AddField(48, OsSetupBarId::kDecimal, nullptr);
    AddField(24, OsSetupBarId::kComplex, nullptr);
    AddField(22, OsSetupBarId::kAngle, nullptr);
    if (assistant) {
        Remove(assistant, false);
        GuiObject::Add(assistant, false);
    }
    Refresh();
}

void OsDocumentSetupBar::SetMark(bool on) {
    mark_ = on ? 1 : 0;
    Refresh();
}

void OsDocumentSetupBar::Refresh() {
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(this);
    SetText(OsSetupBarId::kMark, mark_ ? kMarkText : " ");
    GuiObject* assistant = nullptr;
    GuiObject* decimal = nullptr;
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling()) {
        if (c->Id() == OsSetupBarId::kAssistant) assistant = c;
        if (c->Id() == OsSetupBarId::kDecimal) decimal = c;
    }
    if (assistant && decimal) {
        const GuiRect& a = assistant->Frame();
        const int width = OsGetSetupFlag(kFlagAssistant) ? 33 : 21;
        assistant->Resize(GuiRect(a.left, a.top, std::int16_t(a.left + width - 1), a.bottom));
        const GuiRect& d = decimal->Frame();
        decimal->Resize(GuiRect(std::int16_t(a.left + width - 1 + kFieldGap), d.top,
                                std::int16_t(a.left + 72), d.bottom));
    }
    OsCalcSetupBar::Refresh();
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
    if (screen) screen->EndDraw();
}

std::uint16_t OsDocumentSetupBar::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(OsSetupBarId::kMark, kTapSignal)) return 0;
    return OsCalcSetupBar::Message(m);
}

}  // namespace tl
