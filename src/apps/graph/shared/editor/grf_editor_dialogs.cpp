#include "apps/graph/shared/editor/grf_editor_dialogs.h"

#include <algorithm>
#include <cstring>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/shared/editor/grf_editor_pictures.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_shade_text.h"
#include "base/gui_bitmap.h"
#include "numbers/bcd_real.h"
#include "gui/gui_button.h"
#include "gui/gui_display.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"
#include "os/os_boxes.h"
#include "os/os_shared_functions.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kMiddle = 1;
constexpr int kLarge = 2;
constexpr int kCentred = 1;
constexpr int kMathKeyboard = 3;
constexpr std::uint16_t kFieldStyle = 0x2102;  // editable, own text, thin frame
constexpr int kMaxText = 3072;
constexpr int kOkLeft = 5;
constexpr unsigned kUpSignal = 11;
constexpr unsigned kDownSignal = 12;
constexpr unsigned kExeSignal = 13;
constexpr unsigned kLeaveSignal = 2;
constexpr int kInvalidName = 38;

// Which field of the list a signal of type n came from; -1 for none.
int FieldOf(GrfEditLine* const* fields, int count, const GuiMessage& m, unsigned n) {
    for (int i = 0; i < count; ++i)
        if (fields[i] && m.source == fields[i] && m.type == GuiSignalType(fields[i]->Id(), n))
            return i;
    return -1;
}

std::string TextOf(const GrfEditLine* field) {
    return field && field->Text() ? field->Text() : "";
}

GrfEditLine* AddField(OsDialog& dialog, int left, int top, int right, const char* text,
                      std::uint16_t id) {
    auto* field = new GrfEditLine(GuiRect(std::int16_t(left), std::int16_t(top),
                                          std::int16_t(right), std::int16_t(top + 12)),
                                  text, id, kFieldStyle, kMaxText, 1);
    dialog.Add(field, false);
    return field;
}

GuiPrompt* AddPrompt(OsDialog& dialog, int x, int y, const char* text) {
    GuiPrompt* p = GuiPrompt::GuiPromptAt(x, y, text, 0, 0, nullptr);
    dialog.GuiObject::Add(p, false);
    return p;
}

// Up, down and EXE between the fields: up and down move, EXE moves down and
// past the last field to the dialog; with ring, up from the first goes to
// the last and down from the last to the first. True when handled.
bool MoveFocus(OsDialog& dialog, GrfEditLine* const* fields, int count, const GuiMessage& m,
               bool ring) {
    int i = FieldOf(fields, count, m, kUpSignal);
    if (i >= 0) {
        if (i > 0 || ring) GrfFocus(fields[(i + count - 1) % count]);
        return true;
    }
    const bool exe = (i = FieldOf(fields, count, m, kExeSignal)) >= 0;
    if (!exe) i = FieldOf(fields, count, m, kDownSignal);
    if (i < 0) return false;
    if (i + 1 < count)
        GrfFocus(fields[i + 1]);
    else if (exe)
        GrfFocus(&dialog);
    else if (ring)
        GrfFocus(fields[0]);
    return true;
}

// A number field's value: false after the error box, with the focus on it.
bool Evaluate(GrfEditLine* field, BcdReal& out) {
    const int code = GrfTextToReal(field->Text(), out, true);
    if (code == 0) return true;
    GrfShowError(code);
    GrfFocus(field);
    return false;
}

}  // namespace

// ---- Graph Plot Type ----

GraphPlotTypeDialog::GraphPlotTypeDialog(std::uint8_t* style)
    : OsDialog(kMiddle, kCentred, GuiOsMessageText(740), 0, GuiBorder::kThin, 0), style_(style) {
    static constexpr std::uint16_t kTexts[6] = {699, 732, 741, 742, 743, 744};
    const GuiRect c = Client();
    for (int i = 5; i >= 0; --i) {
        radios_[i] = GuiRadioButton::GuiRadioButtonAt(c.left + 5, c.top + 4 + 15 * i,
                                                     GuiOsMessageText(kTexts[i]),
                                                     std::uint16_t(kFirstId + i), 0);
        GuiObject::Add(radios_[i], false);
    }
    const int current = style && *style < 6 ? *style : 0;
    radios_[current]->Select(true);
    GrfAddOkCancel(*this, kOkLeft);
}

std::uint16_t GraphPlotTypeDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) && style_) {
        for (int i = 0; i < 6; ++i)
            if (radios_[i]->IsSelected()) *style_ = std::uint8_t(radios_[i]->Id() - kFirstId);
    }
    return OsDialog::Message(m);
}

// ---- Type ----

bool GraphTypeDialog::YFamily(int code) {
    return code == GrfType::kY || code == GrfType::kYGreater || code == GrfType::kYLess ||
           code == GrfType::kYGreaterEq || code == GrfType::kYLessEq || code == GrfType::kShade;
}

GraphTypeDialog::GraphTypeDialog(std::uint16_t* code)
    : OsDialog(kMiddle, kCentred, GuiOsMessageText(719), 0, GuiBorder::kThin, 0), code_(code) {
    static constexpr int kY[6] = {GrfType::kY,         GrfType::kYGreater, GrfType::kYLess,
                                  GrfType::kYGreaterEq, GrfType::kYLessEq,  GrfType::kShade};
    static constexpr int kX[5] = {GrfType::kX, GrfType::kXGreater, GrfType::kXLess,
                                  GrfType::kXGreaterEq, GrfType::kXLessEq};
    const int current = code ? *code : GrfType::kY;
    const bool y = YFamily(current);
    count_ = y ? 6 : 5;
    const GuiRect c = Client();
    for (int i = count_ - 1; i >= 0; --i) {
        codes_[i] = y ? kY[i] : kX[i];
        radios_[i] = GuiRadioButton::GuiRadioButtonAt(c.left + 5, c.top + 4 + 15 * i,
                                                     GuiOsMessageText(GrfTypeMessage(codes_[i])),
                                                     std::uint16_t(1300 + i), 0);
        GuiObject::Add(radios_[i], false);
    }
    for (int i = 0; i < count_; ++i)
        if (codes_[i] == current) radios_[i]->Select(true);
    GrfAddOkCancel(*this, kOkLeft);
}

std::uint16_t GraphTypeDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) && code_)
        for (int i = 0; i < count_; ++i)
            if (radios_[i]->IsSelected()) *code_ = std::uint16_t(codes_[i]);
    return OsDialog::Message(m);
}

// ---- Built-in Function ----

namespace {

#define TL_DOT "\xEE\x92"
constexpr const char* kTemplates[11] = {
    "y=a" TL_DOT "x+b",
    "y=a" TL_DOT "x^2+b" TL_DOT "x+c",
    "y=a" TL_DOT "x^3+b" TL_DOT "x^2+c" TL_DOT "x+d",
    "y=a" TL_DOT "sin(b" TL_DOT "x+c)+d",
    "y=a" TL_DOT "cos(b" TL_DOT "x+c)+d",
    "y=a" TL_DOT "tan(b" TL_DOT "x+c)+d",
    "y=a" TL_DOT "log(b" TL_DOT "x+c)+d",
    "y=a" TL_DOT "ln(b" TL_DOT "x+c)+d",
    "y=a" TL_DOT "\xEE\x02^(b" TL_DOT "x+c)+d",
    "y=a^(b" TL_DOT "x+c)+d",
    "y=a/(b" TL_DOT "x+c)+d",
};
#undef TL_DOT

}  // namespace

const char* GrfBuiltInTemplate(int index) {
    return index >= 0 && index < 11 ? kTemplates[index] : "";
}

int GrfBuiltInCoefficients(int index) {
    if (index < 0 || index > 10) return 0;
    return index == 0 ? 2 : index == 1 ? 3 : 4;
}

BuiltInFunctionDialog::BuiltInFunctionDialog(int index, std::string* result)
    : OsDialog(kMiddle, kCentred, GuiOsMessageText(762), 0, GuiBorder::kThin, kMathKeyboard),
      index_(index),
      count_(GrfBuiltInCoefficients(index)),
      result_(result) {
    const GuiRect c = Client();
    AddPrompt(*this, c.left + 5, c.top + 4, GrfBuiltInTemplate(index));
    for (int i = count_ - 1; i >= 0; --i) {
        const int top = c.top + 18 + 15 * i;
        const char name[3] = {char('a' + i), ':', 0};
        AddPrompt(*this, c.left + 5, top + 2, name);
        fields_[i] = AddField(*this, c.left + 20, top, c.right - 5, "", std::uint16_t(kFirstId + i));
    }
    if (count_ > 0) SetFocusTarget(fields_[0]);
    GrfAddOkCancel(*this, kOkLeft);
}

int BuiltInFunctionDialog::Build(std::string& out) {
    std::string text = GrfBuiltInTemplate(index_);
    for (int i = 0; i < count_; ++i) {
        if (GrfRowEmpty(fields_[i])) {
            GrfFocus(fields_[i]);
            return -1;
        }
        BcdReal value{};
        if (!Evaluate(fields_[i], value)) return -1;
        text += std::string("|") + char('a' + i) + "=" + GrfNormalText(value);
    }
    std::string evaluated;
    if (const int code = GrfEvaluateText(text, evaluated)) return code;
    out = evaluated;
    return 0;
}

std::uint16_t BuiltInFunctionDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        std::string out;
        const int code = Build(out);
        if (code > 0) GrfShowError(code);
        if (code != 0) return 0;
        if (result_) *result_ = out;
        return OsDialog::Message(m);
    }
    const int exe = FieldOf(fields_, count_, m, kExeSignal);
    if (exe >= 0) {
        BcdReal value{};
        if (!GrfRowEmpty(fields_[exe]) && !Evaluate(fields_[exe], value)) return 0;
        if (!GrfRowEmpty(fields_[exe])) fields_[exe]->SetText(GrfNormalText(value).c_str());
    }
    if (MoveFocus(*this, fields_, count_, m, false)) return 0;
    return OsDialog::Message(m);
}

// ---- Dynamic Graph ----

namespace {
constexpr std::uint16_t kDynamicCodes[6] = {0xE426, 0xE427, 0xE428, 0xE429, 0xE42A, 0xE42B};
// Rows 1-3 and 5-7 are numbers; the value index of a row.
int ValueOf(int row) {
    return row < 4 ? row - 1 : row - 2;
}
bool IsName(int row) {
    return row == 0 || row == 4;
}
}  // namespace

DynamicGraphDialog::DynamicGraphDialog()
    : OsDialog(kLarge, kCentred, GuiOsMessageText(749), 0, GuiBorder::kThin, kMathKeyboard) {
    const GuiRect c = Client();
    AddPrompt(*this, c.left + 5, c.top + 4, GuiOsMessageText(751));
    manual_ = GuiRadioButton::GuiRadioButtonAt(c.left + 90, c.top + 4, GuiOsMessageText(134),
                                               kManualId, 0);
    auto_ = GuiRadioButton::GuiRadioButtonAt(c.left + 45, c.top + 4, GuiOsMessageText(114),
                                             kAutoId, 0);
    GuiObject::Add(manual_, false);
    GuiObject::Add(auto_, false);
    (GrfGetGraph2DSetting1() != 0 ? auto_ : manual_)->Select(true);
    static constexpr std::uint16_t kLabels[8] = {752, 717, 715, 802, 752, 717, 715, 802};
    int wide = 0;
    for (int row = 0; row < 8; ++row) {
        const int indent = IsName(row) ? 5 : 15;
        GuiPrompt* p = AddPrompt(*this, c.left + indent, c.top + 22 + 17 * row,
                                 GuiOsMessageText(kLabels[row]));
        wide = std::max<int>(wide, p->Frame().right);
    }
    for (int row = 7; row >= 0; --row) {
        const int top = c.top + 20 + 17 * row;
        AddPrompt(*this, wide, top + 2, ":");
        std::string text;
        if (IsName(row)) {
            char name[kGrfModifyNameBytes + 1] = {};
            GrfGetModifyName(row == 0 ? 0 : 1, name);
            text = name;
        } else {
            GrfReadCodeNumber(kDynamicCodes[ValueOf(row)], &values_[ValueOf(row)]);
            text = GrfNormalText(values_[ValueOf(row)]);
        }
        fields_[row] = AddField(*this, wide + 5, top, c.right - 5, text.c_str(),
                                IsName(row) ? kNameId : kNumberId);
    }
    SetFocusTarget(fields_[0]);
    GrfAddOkCancel(*this, kOkLeft);
}

void DynamicGraphDialog::Restore(int row) {
    if (!GrfRowEmpty(fields_[row])) return;
    if (IsName(row)) {
        char name[kGrfModifyNameBytes + 1] = {};
        GrfGetModifyName(row == 0 ? 0 : 1, name);
        fields_[row]->SetText(name);
    } else {
        fields_[row]->SetText(GrfNormalText(values_[ValueOf(row)]).c_str());
    }
}

int DynamicGraphDialog::Accept() {
    BcdReal values[6];
    std::copy(std::begin(values_), std::end(values_), values);
    std::string names[2];
    for (int row = 0; row < 8; ++row) {
        GrfEditLine* f = fields_[row];
        if (IsName(row)) {
            if (GrfRowEmpty(f)) {
                GrfFocus(f);
                return -1;
            }
            const std::string name = TextOf(f);
            if (const int code = OsCheckVarNameBox(name.c_str())) {
                GrfFocus(f);
                return code;
            }
            names[row == 0 ? 0 : 1] = name;
        } else if (!GrfRowEmpty(f)) {
            if (!Evaluate(f, values[ValueOf(row)])) return -1;
        }
    }
    if (names[0] == names[1]) {
        GrfShowError(kInvalidName);
        GrfFocus(fields_[0]);
        return kInvalidName;
    }
    GrfSetGraph2DSetting1(auto_->IsSelected() ? 1 : 0);
    for (const int step : {2, 5})
        if (GrfIsNegative(values[step])) BcdNegate(values[step]);
    for (int i = 0; i < 6; ++i) {
        values_[i] = values[i];
        GrfWriteCodeNumber(kDynamicCodes[i], values[i]);
    }
    GrfSetModifyName(0, names[0].c_str());
    GrfSetModifyName(1, names[1].c_str());
    return 0;
}

std::uint16_t DynamicGraphDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) || m.type == GuiSignalType(1023, 8)) {
        if (Accept() != 0) return 0;
        return OsDialog::Message(m);
    }
    const int left = FieldOf(fields_, 8, m, kLeaveSignal);
    if (left >= 0) {
        Restore(left);
        return 0;
    }
    const int exe = FieldOf(fields_, 8, m, kExeSignal);
    if (exe >= 0 && !GrfRowEmpty(fields_[exe])) {
        if (IsName(exe)) {
            if (OsCheckVarNameBox(TextOf(fields_[exe]).c_str()) != 0) return 0;
        } else {
            BcdReal value{};
            if (!Evaluate(fields_[exe], value)) return 0;
            values_[ValueOf(exe)] = value;
            fields_[exe]->SetText(GrfNormalText(value).c_str());
        }
    }
    if (MoveFocus(*this, fields_, 8, m, false)) return 0;
    return OsDialog::Message(m);
}

std::uint16_t GrfRunDynamicGraphDialog() {
    OsWindowHolder holder(new DynamicGraphDialog());
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

// ---- Draw Shade ----

DrawShadeDialog::DrawShadeDialog(const char* lower, const char* upper, const char* xMin,
                                 const char* xMax)
    : OsDialog(kMiddle, kCentred, GuiOsMessageText(1534), 0, GuiBorder::kThin, kMathKeyboard) {
    static constexpr std::uint16_t kPrompts[5] = {1535, 1536, 1537, 1538, 1539};
    const char* texts[4] = {lower, upper, xMin, xMax};
    const GuiRect c = Client();
    for (int row = 0; row < 5; ++row)
        AddPrompt(*this, c.left + 5, c.top + 7 + 15 * row, GuiOsMessageText(kPrompts[row]));
    for (int i = 3; i >= 0; --i) {
        const int top = c.top + 5 + 15 * (i + 1);
        fields_[i] = AddField(*this, c.left + 62, top, c.left + 140, texts[i] ? texts[i] : "",
                              std::uint16_t(kFirstId + i));
    }
    // The pattern chooser: the six line styles as entries 500 to 505.
    static const GuiIconChoice kPatterns[] = {
        {&GrfLineStylePicture(0), kPatternBase},     {&GrfLineStylePicture(1), kPatternBase + 1},
        {&GrfLineStylePicture(2), kPatternBase + 2}, {&GrfLineStylePicture(3), kPatternBase + 3},
        {&GrfLineStylePicture(4), kPatternBase + 4}, {&GrfLineStylePicture(5), kPatternBase + 5},
        {nullptr, 0}};
    chooser_ = GuiIconButton::GuiIconButtonSized(c.left + 62, c.top + 5, kPatterns, 1, true,
                                                 GuiButtonStyle::kEnabled, kPatternWidth - 10,
                                                 kPatternHeight - 1);
    GuiObject::Add(chooser_, false);
    SetFocusTarget(fields_[0]);
    GrfAddOkCancel(*this, kOkLeft);
}

std::string DrawShadeDialog::GetShadeText(int* pattern, std::string* texts) const {
    if (pattern) *pattern = pattern_;
    if (texts)
        for (int i = 0; i < 4; ++i) texts[i] = TextOf(fields_[i]);
    return GrfShadeText(TextOf(fields_[0]), TextOf(fields_[1]), TextOf(fields_[2]),
                        TextOf(fields_[3]));
}

std::uint16_t DrawShadeDialog::Message(GuiMessage& m) {
    if (m.source == chooser_ && m.type >= GuiSignalType(kPatternBase, 0) &&
        m.type <= GuiSignalType(kPatternBase + 5, 15) && (m.type & 0xF) == 8) {
        pattern_ = std::uint8_t(m.data - kPatternBase);
        return 0;
    }
    if (MoveFocus(*this, fields_, 4, m, true)) return 0;
    return OsDialog::Message(m);
}

// ---- Dynamic step ----

namespace {

// 150 x 67 at the top of the screen, centred across it when it is wider
// than 160 pixels.
GuiRect StepBarFrame() {
    int width = 0, height = 0;
    OsScreenSize(&width, &height);
    const int left = width > 160 ? (width - 150) / 2 : 5;
    return GuiRect(std::int16_t(left), 0, std::int16_t(left + 149), 66);
}

}  // namespace

DynamicStepDialog::DynamicStepDialog()
    : OsDialog(StepBarFrame(), GuiOsMessageText(753), nullptr, GuiBorder::kThin, kMathKeyboard) {
    GrfReadCodeNumber(0xE428, &step_);
    const GuiRect f = Frame();
    AddPrompt(*this, f.left + 8, f.top + 26, GuiOsMessageText(802));
    field_ = AddField(*this, f.left + 35, f.top + 26, f.left + 149, GrfNormalText(step_).c_str(),
                      kFieldId);
    SetFocusTarget(field_);
    GrfDialogButton(*this, f.left + 56, f.top + 50, 40, 93, GuiButtonId::kOk);
}

int DynamicStepDialog::Accept() {
    BcdReal value = step_;
    if (!GrfRowEmpty(field_)) {
        const int code = GrfTextToReal(field_->Text(), value, true);
        if (code != 0) {
            GrfShowError(code);
            GrfFocus(field_);
            return code;
        }
    }
    if (GrfIsNegative(value)) BcdNegate(value);
    step_ = value;
    return GrfWriteCodeNumber(0xE428, value);
}

std::uint16_t DynamicStepDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        if (Accept() != 0) return 0;
        return OsDialog::Message(m);
    }
    if (m.source == field_ && m.type == GuiSignalType(kFieldId, kExeSignal)) {
        BcdReal value{};
        if (!GrfRowEmpty(field_) && GrfTextToReal(field_->Text(), value, true) == 0) {
            step_ = value;
            field_->SetText(GrfNormalText(value).c_str());
            GrfFocus(this);
        } else if (!GrfRowEmpty(field_)) {
            Evaluate(field_, value);
        }
        return 0;
    }
    return OsDialog::Message(m);
}

std::uint16_t GrfRunModifyBar() {
    OsWindowHolder holder(new DynamicStepDialog());
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

}  // namespace tl
