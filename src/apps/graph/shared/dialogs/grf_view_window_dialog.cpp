#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kMiddleSize = 1;
constexpr int kCentred = 1;
constexpr int kMathKeyboard = 3;
constexpr std::uint16_t kTitleText = 155;
constexpr std::uint16_t kAutoText = 114;
constexpr std::uint16_t kRowStyle = 0x2101;  // editable, own text, plain frame
constexpr int kMaxRowText = 3072;
constexpr std::uint16_t kCheckSignals = 0x0600;
constexpr std::uint16_t kBoxStyleBits = GuiButtonStyle::kEnabled | GuiButtonStyle::kPressed;
constexpr int kRowPitch = 10;
constexpr int kButtonLeft = 5;
constexpr int kButtonGap = 46;
constexpr std::uint16_t kPressSignal = 8;

namespace Cmd {
constexpr std::uint16_t kInitial = 3045;
constexpr std::uint16_t kTrig = 3046;
constexpr std::uint16_t kStandard = 3051;
}  // namespace Cmd

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;
constexpr std::uint16_t kRadioOn = kRadio | GuiMenuFlag::kSelected;
constexpr GuiMenuEntry kEnd{nullptr, -1, 0, 0, nullptr};

// Menu tables list their entries bottom (right) first.
constexpr GuiMenuEntry kMemory2D[] = {
    {nullptr, GuiText::kRecall, GrfViewWindowDialog::kCommandRecall, kOn, nullptr},
    {nullptr, GuiText::kStore, GrfViewWindowDialog::kCommandStore, kOn, nullptr},
    {nullptr, GuiText::kAuto, GrfViewWindowDialog::kCommandAuto, kOn, nullptr},
    {nullptr, GuiText::kStandard, Cmd::kStandard, kOn, nullptr},
    {nullptr, GuiText::kTrigonometric, Cmd::kTrig, kOn, nullptr},
    {nullptr, GuiText::kInitial, Cmd::kInitial, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kMemory3D[] = {
    {nullptr, GuiText::kInitial, Cmd::kInitial, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kBar2D[] = {
    {nullptr, GuiText::k3D, GrfViewWindowDialog::kCommand3D, kRadio, nullptr},
    {nullptr, GuiText::k2D, GrfViewWindowDialog::kCommand2D, kRadioOn, nullptr},
    {nullptr, GuiText::kMemory, 0, kOn, kMemory2D},
    kEnd,
};
constexpr GuiMenuEntry kBar3D[] = {
    {nullptr, GuiText::k3D, GrfViewWindowDialog::kCommand3D, kRadioOn, nullptr},
    {nullptr, GuiText::k2D, GrfViewWindowDialog::kCommand2D, kRadio, nullptr},
    {nullptr, GuiText::kMemory, 0, kOn, kMemory3D},
    kEnd,
};

struct RowSpec {
    std::uint16_t text;
    bool indented;
    std::uint16_t id;
};
constexpr RowSpec kRows2D[kGrfViewValues] = {
    {208, false, 3000}, {201, true, 3000}, {202, true, 3001}, {209, true, 3001},
    {210, false, 3000}, {201, true, 3000}, {202, true, 3002}, {209, true, 3002},
    {211, false, 3000}, {201, true, 3000}, {214, true, 3000},
};
constexpr RowSpec kRows3D[kGrf3DViewValues] = {
    {208, false, 3000},  {201, true, 3000},  {818, true, 3000},   {210, false, 3000},
    {201, true, 3000},   {818, true, 3000},  {817, false, 3000},  {201, true, 3000},
    {819, false, 3000},  {820, false, 3000}, {1532, false, 3000}, {201, true, 3000},
    {1533, false, 3000}, {201, true, 3000},
};

// The 3D values of "Initial" and the Default button; s and t by the angle
// unit.
constexpr const char* k3DDefaults[10] = {"-3", "3", "25", "-3", "3", "25", "-3", "3", "20", "70"};
constexpr const char* k3DRanges[3][2] = {
    {"-180", "180"}, {"-3.14159265358979", "3.14159265358979"}, {"-200", "200"}};

bool Checked(const GuiCheckBox* box) {
    return box && box->IsChecked();
}

// The signal of one of the row ids.
bool RowSignal(std::uint16_t type, unsigned n) {
    for (const std::uint16_t id :
         {GrfViewWindowDialog::kRowId, GrfViewWindowDialog::kXRowId, GrfViewWindowDialog::kYRowId})
        if (type == GuiSignalType(id, n)) return true;
    return false;
}

std::uint16_t RunModalDialog(GuiWindow* dialog) {
    OsWindowHolder holder(dialog);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

}  // namespace

// ---- the view window as a list ----

int GrfStoreViewWindowList(const char* folder, const char* name, const GrfViewBlock& values,
                           bool xLog, bool yLog, bool autoView) {
    char f[9] = {};
    char n[9] = {};
    std::copy_n(folder, strnlen(folder, 8), f);
    std::copy_n(name, strnlen(name, 8), n);
    constexpr int kCount = kGrfViewValues + 3;
    const int created = OsCreateList(f, n, kOsRealBytes, kCount, kMcsKindReal);
    if (created == 50 || created == 53) return 47;
    if (created == 52) return 64;
    if (created != 0) return 4;
    for (int i = 0; i < kCount; ++i) {
        BcdReal r = i < kGrfViewValues ? values[i] : BcdReal{};
        if (i >= kGrfViewValues) {
            const bool flag = i == kGrfViewValues       ? xLog
                              : i == kGrfViewValues + 1 ? yLog
                                                        : autoView;
            if (flag)
                BcdMakeTrue(r);
            else
                BcdMakeFalse(r);
        }
        std::uint8_t bytes[kOsRealBytes] = {};
        OsRealToBytes(r, bytes);
        if (OsSetListElement(f, n, kOsRealBytes, i, kMcsKindReal, bytes) != 0) return 4;
    }
    return 0;
}

int GrfRecallViewWindowList(const char* folder, const char* name, GrfViewBlock& values, bool& xLog,
                            bool& yLog, bool& autoView) {
    constexpr int kDataType = 32;
    if (GrfVarTypeInFolder(folder, name) != kMcsTypeList) return kDataType;
    int count = 0;
    if (OsGetListCount(folder, name, nullptr, nullptr, nullptr, &count) != 0) return 4;
    if (count != kGrfViewValues + 3) return kDataType;
    for (int i = 0; i < count; ++i) {
        std::uint8_t bytes[kOsRealBytes] = {};
        int kind = 0;
        if (OsReadListElement(folder, name, kOsRealBytes, i, &kind, bytes) != 0 ||
            kind != kMcsKindReal)
            return kDataType;
        const BcdReal r = OsRealFromBytes(bytes);
        if (i < kGrfViewValues) {
            values[i] = r;
            continue;
        }
        const int c = BcdClassify(r);
        if (c != kBcdClassTrue && c != kBcdClassFalse) return kDataType;
        const bool flag = c == kBcdClassTrue;
        if (i == kGrfViewValues)
            xLog = flag;
        else if (i == kGrfViewValues + 1)
            yLog = flag;
        else
            autoView = flag;
    }
    return 0;
}

// ---- the dialog ----

GrfViewWindowDialog::GrfViewWindowDialog(bool fullScreen, int page)
    : OsDialog(kMiddleSize, kCentred, GuiOsMessageText(kTitleText), 0, GuiBorder::kThin,
               kMathKeyboard),
      page_(page == kPage3D ? kPage3D : kPage2D),
      fullScreen_(fullScreen) {
    const GuiRect c = Client();
    const int top = c.bottom - 15;
    GrfAddOkCancel(*this, kButtonLeft);
    GrfDialogButton(*this, c.left + kButtonLeft + 2 * kButtonGap, top, 46, 2109, kDefaultId);
    BuildPage();
}

GrfEditLine* GrfViewWindowDialog::Row(int row) const {
    return row >= 0 && row < RowCount() ? rows_[std::size_t(row)] : nullptr;
}

int GrfViewWindowDialog::RowOf(const GuiObject* object) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == object) return int(i);
    return -1;
}

GrfViewBlock GrfViewWindowDialog::Block2D() const {
    GrfViewBlock b;
    std::copy_n(values_, kGrfViewValues, b.r);
    return b;
}

void GrfViewWindowDialog::BuildPage() {
    for (GuiObject** o :
         {reinterpret_cast<GuiObject**>(&menu_), reinterpret_cast<GuiObject**>(&rowsWindow_),
          reinterpret_cast<GuiObject**>(&xLog_), reinterpret_cast<GuiObject**>(&yLog_)}) {
        if (!*o) continue;
        Remove(*o, false);
        delete *o;
        *o = nullptr;
    }
    rows_.clear();
    const bool is2D = page_ == kPage2D;
    menu_ = new GuiMenuBar(is2D ? kBar2D : kBar3D, GuiType::kMenuBar);
    AddDecoration(menu_, false);
    const GuiRect c = Client();
    int top = c.top;
    if (is2D) {
        auto_ = GrfGetViewWindowSetting0() != 0;
        GrfViewBlock b;
        GrfReadViewVariables(b);
        if (fullScreen_) GrfFitViewToPlotHeight(b, GrfGetViewYLog() != 0, false);
        std::copy_n(b.r, kGrfViewValues, values_);
        xLog_ = GuiCheckBox::GuiCheckBoxAt(c.left + 5, c.top, GuiOsMessageText(203), kXLogId, 0);
        yLog_ = GuiCheckBox::GuiCheckBoxAt(xLog_->Frame().right + 7, c.top, GuiOsMessageText(204),
                                           kYLogId, 0);
        const bool checked[2] = {GrfGetViewXLog() != 0, GrfGetViewYLog() != 0};
        GuiCheckBox* boxes[2] = {xLog_, yLog_};
        for (int i = 0; i < 2; ++i) {
            GuiCheckBox* box = boxes[i];
            box->RemoveStatus(GuiStatus::kCanFocus);
            box->SetSignalMask(std::uint16_t(box->SignalMask() | kCheckSignals));
            std::uint16_t style = std::uint16_t(box->GetStyle() & ~kBoxStyleBits);
            if (!auto_) style |= GuiButtonStyle::kEnabled;
            if (!auto_ && checked[i]) style |= GuiButtonStyle::kPressed;
            box->SetStyle(style);
            GuiObject::Add(box, false);
        }
        top = xLog_->Frame().bottom + 1;
    } else {
        GrfRead3DViewVariables(values_ + kGrfViewValues);
    }

    rowsWindow_ = new GuiWindow(
        GuiRect(c.left, std::int16_t(top), c.right, std::int16_t(c.bottom - 19)), GuiBorder::kThin);
    rowsWindow_->RemoveStatus(GuiStatus::kCanFocus);
    rowsWindow_->SetScrollMode(GuiScrollMode::kAutoVertical);
    GuiObject::Add(rowsWindow_, false);
    const GuiRect r = rowsWindow_->Client();
    const RowSpec* specs = is2D ? kRows2D : kRows3D;
    const int count = is2D ? kGrfViewValues : kGrf3DViewValues;
    int colon = r.left;
    for (int i = 0; i < count; ++i) {
        GuiPrompt* p =
            GuiPrompt::GuiPromptAt(r.left + (specs[i].indented ? 10 : 5), r.top + 2 + kRowPitch * i,
                                   GuiOsMessageText(specs[i].text), 0, 0, nullptr);
        rowsWindow_->GuiObject::Add(p, false);
        colon = std::max<int>(colon, p->Frame().right);
    }
    for (int i = 0; i < count; ++i)
        rowsWindow_->GuiObject::Add(
            GuiPrompt::GuiPromptAt(colon, r.top + 2 + kRowPitch * i, ":", 0, 0, nullptr), false);
    for (int i = 0; i < count; ++i) {
        const int y = r.top + 1 + kRowPitch * i;
        auto* line =
            new GrfEditLine(GuiRect(std::int16_t(colon + 6), std::int16_t(y),
                                    std::int16_t(r.right - 11), std::int16_t(y + kRowPitch - 1)),
                            "", specs[i].id, kRowStyle, kMaxRowText, 1);
        rows_.push_back(line);
        rowsWindow_->GuiObject::Add(line, false);
    }
    ShowRows();
    if (GrfEditLine* first = GrfNearestRow(*rowsWindow_, nullptr, true)) {
        SetFocusTarget(first);
        if (IsShown()) FocusRow(first);
    }
    rowsWindow_->CheckScrollBars();
}

bool GrfViewWindowDialog::RowShowsAuto(int row) const {
    if (page_ != kPage2D) return false;
    const std::uint16_t id = kRows2D[row].id;
    return (auto_ && row < kAutoRows) || (Checked(xLog_) && id == kXRowId) ||
           (Checked(yLog_) && id == kYRowId);
}

void GrfViewWindowDialog::ShowRow(int row) {
    GrfEditLine* line = rows_[std::size_t(row)];
    if (RowShowsAuto(row)) {
        line->SetText(GuiOsMessageText(kAutoText));
        line->SetStyle(std::uint16_t(line->GetStyle() & ~GuiEditLine::kEditable));
        line->RemoveStatus(GuiStatus::kCanFocus);
    } else {
        line->SetText(GrfNormalText(Slot(row)).c_str());
        line->SetStyle(std::uint16_t(line->GetStyle() | GuiEditLine::kEditable));
        line->AddStatus(GuiStatus::kCanFocus);
    }
}

void GrfViewWindowDialog::ShowRows() {
    for (int i = 0; i < RowCount(); ++i) ShowRow(i);
}

void GrfViewWindowDialog::FocusRow(GrfEditLine* row) {
    if (!row) return;
    // The scroll takes the far edge as the first row past the rectangle.
    GuiRect r = row->Frame();
    ++r.bottom;
    rowsWindow_->ScrollIntoView(r);
    rowsWindow_->CheckScrollBars();
    GrfFocus(row);
}

void GrfViewWindowDialog::FailAt(int row, int code) {
    GrfShowError(code);
    FocusRow(Row(row));
}

int GrfViewWindowDialog::CheckRow(const BcdReal& value, int row) {
    if (GrfCheckRealMagnitude(value) != 0) return GrfViewError::kOutOfRange;
    const BcdReal wp = GrfRealInt(GrfPlotWidth());
    const BcdReal hp = GrfRealInt(fullScreen_ ? GrfFullPlotHeight() : GrfHalfPlotHeight());
    BcdReal* v = values_;
    switch (row) {
        case kGrfXMin:
            v[kGrfXDot] = GrfChecked(num::Div(num::Sub(v[kGrfXMax], value), wp));
            break;
        case kGrfXMax:
            v[kGrfXDot] = GrfChecked(num::Div(num::Sub(value, v[kGrfXMin]), wp));
            break;
        case kGrfXDot:
            v[kGrfXMax] = GrfChecked(num::Add(v[kGrfXMin], num::Mul(value, wp)));
            break;
        case kGrfYDot:
            v[kGrfYMax] = GrfChecked(num::Add(v[kGrfYMin], num::Mul(value, hp)));
            break;
        case kGrfYMin:
            v[kGrfYDot] = GrfChecked(num::Div(num::Sub(v[kGrfYMax], value), hp));
            break;
        case kGrfYMax:
            v[kGrfYDot] = GrfChecked(num::Div(num::Sub(value, v[kGrfYMin]), hp));
            break;
        case kGrfTMin:
        case kGrfTMax: {
            const BcdReal& low = row == kGrfTMin ? value : v[kGrfTMin];
            const BcdReal& high = row == kGrfTMax ? value : v[kGrfTMax];
            const BcdReal& step = v[kGrfTStep];
            if ((GrfGreater(low, high) && GrfIsPositive(step)) ||
                (GrfLess(low, high) && GrfIsNegative(step)))
                BcdNegate(v[kGrfTStep]);
            break;
        }
        default:
            break;
    }
    return 0;
}

int GrfViewWindowDialog::TakeRow(int row) {
    BcdReal value{};
    int code = GrfTextToReal(rows_[std::size_t(row)]->Text(), value, true);
    if (code == 0) code = page_ == kPage2D ? CheckRow(value, row) : GrfCheckRealMagnitude(value);
    if (code == 0) Slot(row) = value;
    return code;
}

int GrfViewWindowDialog::StoreValues() {
    const bool is2D = page_ == kPage2D;
    for (int row = RowCount() - 1; row >= 0; --row) {
        GrfEditLine* line = rows_[std::size_t(row)];
        if (!line->Editable() || !line->IsChanged()) continue;
        int code = TakeRow(row);
        if (code == 0 && is2D && row == kGrfYMin && Checked(yLog_) && !fullScreen_ &&
            GrfIsPositive(values_[kGrfYMin])) {
            // The full-height plot must still have a positive bottom.
            GrfViewBlock wide = Block2D();
            GrfFitViewToPlotHeight(wide, true, false);
            if (!GrfIsPositive(wide[kGrfYMin])) code = GrfViewError::kInvalidValue;
        }
        if (code != 0) {
            FailAt(row, code);
            return 1;
        }
    }
    if (is2D) {
        // Nothing is written unless the whole page passes.
        GrfViewBlock b = Block2D();
        if (fullScreen_) GrfFitViewToPlotHeight(b, Checked(yLog_), true);
        if (!GrfGreater(b[kGrfXMin], b[kGrfXMax]) && !GrfGreater(b[kGrfYMin], b[kGrfYMax])) {
            GrfSetViewXLog(Checked(xLog_) ? 1 : 0);
            GrfSetViewYLog(Checked(yLog_) ? 1 : 0);
            GrfSetViewWindowSetting0(auto_ ? 1 : 0);
            GrfWriteViewVariables(b);
            GrfSetCurrentView(b, true);
            return 0;
        }
    } else {
        const BcdReal* v = values_ + kGrfViewValues;
        if (!GrfGreater(v[0], v[1]) && !GrfGreater(v[3], v[4]) && !GrfGreater(v[6], v[7])) {
            GrfWrite3DViewVariables(v);
            return 0;
        }
    }
    GrfShowError(GrfViewError::kMinAboveMax);
    return 1;
}

void GrfViewWindowDialog::SetLogBoxesEnabled(bool on) {
    for (GuiCheckBox* box : {xLog_, yLog_}) {
        if (!box) continue;
        const std::uint16_t style = box->GetStyle();
        box->SetStyle(on ? std::uint16_t(style | GuiButtonStyle::kEnabled)
                         : std::uint16_t(style & ~kBoxStyleBits));
    }
}

void GrfViewWindowDialog::SetAuto(bool on) {
    auto_ = on;
    if (on) GrfFocus(this);
    SetLogBoxesEnabled(!on);
    for (int row = 0; row < std::min(kAutoRows, RowCount()); ++row) ShowRow(row);
    Draw();
}

void GrfViewWindowDialog::FillPreset(int command) {
    if (page_ == kPage3D) {
        BcdReal* v = values_ + kGrfViewValues;
        for (int i = 0; i < 10; ++i) v[i] = GrfReal(k3DDefaults[i]);
        int unit = OsGetSetupFlag(kFlagAngleUnit);
        if (unit < kCasAngleDegree || unit > kCasAngleGrad) unit = kCasAngleRadian;
        for (int i = 0; i < 4; ++i) v[10 + i] = GrfReal(k3DRanges[unit][i % 2]);
    } else {
        if (auto_) SetAuto(false);
        GrfViewBlock b = Block2D();
        GrfFillViewPreset(b, command);
        GrfFillThetaPreset(b);
        if (Checked(xLog_)) {
            b[kGrfXMin] = GrfReal("1");
            b[kGrfXMax] = GrfReal("1000");
        }
        if (Checked(yLog_)) {
            b[kGrfYMin] = GrfReal("1");
            b[kGrfYMax] = GrfReal("1000");
        }
        if (fullScreen_) GrfFitViewToPlotHeight(b, Checked(yLog_), false);
        std::copy_n(b.r, kGrfViewValues, values_);
    }
    ShowRows();
    FocusRow(GrfNearestRow(*rowsWindow_, nullptr, true));
    Draw();
}

void GrfViewWindowDialog::StoreList() {
    char folder[9] = {};
    char name[9] = {};
    auto* store = GrfStoreRecallDialog::GrfStoreRecallDialogStore(
        GuiOsMessageText(89), folder, name, GrfStoreRecallDialog::kKindList);
    if (RunModalDialog(store) != 1002) return;
    GrfShowError(
        GrfStoreViewWindowList(folder, name, Block2D(), Checked(xLog_), Checked(yLog_), auto_));
}

void GrfViewWindowDialog::Recall() {
    char folder[9] = {};
    char name[9] = {};
    auto* recall =
        new GrfStoreRecallDialog(GuiOsMessageText(87), folder, name,
                                 GrfStoreRecallDialog::kKindList, GrfStoreRecallDialog::kRecall);
    if (RunModalDialog(recall) != 1002) return;
    GrfViewBlock b;
    bool xLog = false, yLog = false, autoView = false;
    if (const int code = GrfRecallViewWindowList(folder, name, b, xLog, yLog, autoView)) {
        GrfShowError(code);
        return;
    }
    for (GuiCheckBox* box : {xLog_, yLog_})
        box->SetStyle(std::uint16_t(box->GetStyle() & ~GuiButtonStyle::kPressed));
    if (auto_) SetAuto(false);
    std::copy_n(b.r, kGrfViewValues, values_);
    if (xLog) xLog_->SetStyle(std::uint16_t(xLog_->GetStyle() | GuiButtonStyle::kPressed));
    if (yLog) yLog_->SetStyle(std::uint16_t(yLog_->GetStyle() | GuiButtonStyle::kPressed));
    ShowRows();
    if (autoView) SetAuto(true);
    Draw();
}

void GrfViewWindowDialog::SwitchPage(int page) {
    if (page == page_) return;
    if (StoreValues() != 0) {
        // The radio marks go back to the page shown.
        menu_->SelectItemQuiet(page == kPage2D ? kCommand2D : kCommand3D, false);
        menu_->SelectItemQuiet(page_ == kPage2D ? kCommand2D : kCommand3D, true);
        menu_->Draw();
        return;
    }
    page_ = page;
    BuildPage();
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    Draw();
    FocusRow(GrfNearestRow(*rowsWindow_, nullptr, true));
}

bool GrfViewWindowDialog::ExeInRow(int row) {
    GrfEditLine* line = rows_[std::size_t(row)];
    if (!line->IsChanged()) return true;
    BcdReal value{};
    if (const int code = GrfTextToReal(line->Text(), value, true)) {
        GrfShowError(code);
        GrfFocus(line);
        return false;
    }
    const bool is2D = page_ == kPage2D;
    if (is2D) {
        for (int other = 0; other < RowCount(); ++other) {
            GrfEditLine* o = rows_[std::size_t(other)];
            if (other == row || !o->Editable() || !o->IsChanged()) continue;
            if (const int code = TakeRow(other)) {
                FailAt(other, code);
                return false;
            }
        }
    }
    const int code = is2D ? CheckRow(value, row) : GrfCheckRealMagnitude(value);
    if (code != 0) {
        GrfShowError(code);
        GrfFocus(line);
        return false;
    }
    Slot(row) = value;
    if (is2D)
        ShowRows();
    else
        ShowRow(row);
    rowsWindow_->Draw();
    return true;
}

std::uint16_t GrfViewWindowDialog::Message(GuiMessage& m) {
    const std::uint16_t type = m.type;
    if (type == GuiSignalType(1002, kPressSignal)) {
        if (StoreValues() != 0) return 0;
        return OsDialog::Message(m);
    }
    if (type == GuiSignalType(kCommand2D, 11) || type == GuiSignalType(kCommand3D, 11)) {
        SwitchPage(type == GuiSignalType(kCommand2D, 11) ? kPage2D : kPage3D);
        return 0;
    }
    if (type == GuiSignalType(kCommandAuto, kPressSignal)) {
        if (page_ == kPage2D) SetAuto(!auto_);
        return 0;
    }
    if (type == GuiSignalType(kCommandStore, kPressSignal)) {
        if (page_ == kPage2D) StoreList();
        return 0;
    }
    if (type == GuiSignalType(kCommandRecall, kPressSignal)) {
        if (page_ == kPage2D) Recall();
        return 0;
    }
    for (const std::uint16_t id : {kXLogId, kYLogId}) {
        if (type != GuiSignalType(id, 9) && type != GuiSignalType(id, 10)) continue;
        ShowRows();
        rowsWindow_->Draw();
        return 0;
    }
    for (const std::uint16_t command : {Cmd::kInitial, Cmd::kTrig, Cmd::kStandard}) {
        if (type != GuiSignalType(command, kPressSignal)) continue;
        FillPreset(command);
        return 0;
    }
    const int row = RowOf(m.source);
    if (row >= 0 && RowSignal(type, 11)) {
        FocusRow(GrfNearestRow(*rowsWindow_, m.source, false));
        return 0;
    }
    const bool exe = RowSignal(type, 13);
    if (row >= 0 && (exe || RowSignal(type, 12))) {
        if (exe && !ExeInRow(row)) return 0;
        if (GrfEditLine* next = GrfNearestRow(*rowsWindow_, m.source, true))
            FocusRow(next);
        else if (exe)
            GrfFocus(this);
        return 0;
    }
    return OsDialog::Message(m);
}

}  // namespace tl
