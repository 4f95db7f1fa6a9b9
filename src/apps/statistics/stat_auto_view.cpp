#include "apps/statistics/stat_auto_view.h"

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/statistics/stat_value_range.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "stats/stat_bcd.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr int kZeroRange = 53;
constexpr int kSetting = 51;
constexpr int kNoText = 2;
constexpr int kDataType = 32;

// The view variables of "system", by their name codes.
constexpr std::uint16_t kXMin = 0xE41A, kXMax = 0xE41B, kXDot = 0xE41D;
constexpr std::uint16_t kYMin = 0xE41E, kYMax = 0xE41F, kYDot = 0xE4D0;

BcdReal Int(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

bool Equal(const BcdReal& a, const BcdReal& b) {
    return StatBcdCompare(a, b) == kBcdEqual;
}

// The range stretched to take in 0.
void StretchToZero(BcdReal& min, BcdReal& max) {
    const BcdReal zero = Int(0);
    if (StatLess(zero, min)) min = zero;
    if (StatLess(max, zero)) max = zero;
}

// Widens [min, max] by range / parts on each side.
void Widen(BcdReal& min, BcdReal& max, int parts) {
    BcdReal margin = max;
    StatBcdSub(margin, min);
    StatBcdDiv(margin, Int(parts));
    StatBcdSub(min, margin);
    StatBcdAdd(max, margin);
}

// The y range of one record; 0 or the reading's code.
int RecordYRange(int index, const StatPlotRecord& record, StatValueRange& range) {
    BcdReal lo{}, hi{};
    switch (record.type) {
        case kStatGraphScatter:
        case kStatGraphXyLine: {
            char x[9], y[9], f[9];
            StatGraphWorkListNames(index, x, y, f, true);
            if (StatListLength(kStatWorkFolder, y) >= 0) {
                const StatListRef work{kStatWorkFolder, y};
                const int code = StatListLength(kStatWorkFolder, f) >= 0
                                     ? StatReadListWithFreq(work, {kStatWorkFolder, f}, lo, hi)
                                     : StatReadListData(work, lo, hi);
                if (code) return code;
            } else {
                // The work list was moved into the plot list.
                if (const int code = StatReadListData(record.yList.Ref(), lo, hi)) return code;
                if (Equal(lo, hi)) StretchToZero(lo, hi);
            }
            break;
        }
        case kStatGraphHistogram:
        case kStatGraphBroken:
            if (const int code = StatReadListData(record.yList.Ref(), lo, hi)) return code;
            StretchToZero(lo, hi);
            break;
        case kStatGraphNDist:
            lo = Int(0);
            if (const int code = StatReadListElement(record.xList.folder, record.xList.name, 1, hi))
                return code;
            break;
        case kStatGraphMedBox:
        case kStatGraphModBox:
            return 0;
        default:  // NPPlot and the regressions
            if (const int code = StatReadListData(record.yList.Ref(), lo, hi)) return code;
            break;
    }
    range.Take(lo, hi);
    return 0;
}

const char* Text(int id) {
    const char* text = OsGetMessage(id);
    return text ? text : "";
}

constexpr int kTitleText = 653, kStartText = 654, kStepText = 655;
constexpr int kOkText = 93, kCancelText = 94;
constexpr std::uint16_t kLineStyle = 0x206 | GuiEditLine::kEditable;
constexpr std::uint16_t kCommandMessage = 6;

// The value a field opens with: the result variable, else the fallback.
std::string OpeningText(std::uint16_t code, std::uint16_t fallbackCode, int fallback) {
    BcdReal v{};
    if (!StatReadResultVar(code, v) && (fallbackCode == 0 || GrfReadCodeNumber(fallbackCode, &v) != 0 ||
                                        BcdClassify(v) != kBcdClassFinite))
        v = Int(fallback);
    return GrfNormalText(v);
}

}  // namespace

int StatWriteViewRange(const BcdReal& min, const BcdReal& max, bool isX) {
    if (const int code = GrfCheckRealMagnitude(min)) return code;
    if (const int code = GrfCheckRealMagnitude(max)) return code;
    const std::uint16_t minCode = isX ? kXMin : kYMin;
    BcdReal old{};
    const bool hadOld = GrfReadCodeNumber(minCode, &old) == 0;
    if (GrfWriteCodeNumber(minCode, min) != 0) return kCasInsufficientMemory;
    if (GrfWriteCodeNumber(isX ? kXMax : kYMax, max) != 0) {
        if (hadOld) GrfWriteCodeNumber(minCode, old);
        return kCasInsufficientMemory;
    }
    BcdReal dot = max;
    StatBcdSub(dot, min);
    StatBcdDiv(dot, Int(isX ? GrfPlotWidth() : GrfHalfPlotHeight()));
    return GrfWriteCodeNumber(isX ? kXDot : kYDot, dot) != 0 ? kCasInsufficientMemory : 0;
}

BcdReal StatHistogramDefaultStep(const BcdReal& min, const BcdReal& max) {
    BcdReal floor = min;
    BcdIntFloor(floor);
    BcdReal step = max;
    StatBcdSub(step, floor);
    StatBcdDiv(step, Int(9));
    // Four digits after the point.
    StatBcdMul(step, Int(10000));
    BcdRoundInt(step);
    StatBcdDiv(step, Int(10000));
    if (BcdClassify(step) == kBcdClassFinite && Equal(step, Int(0))) step = Int(1);
    return step;
}

int StatAutoViewWindow(const BcdReal& xmin, const BcdReal& xmax, const StatPlotArray& records,
                       int count) {
    if (Equal(xmin, xmax)) return kZeroRange;
    BcdReal lo = xmin, hi = xmax;
    Widen(lo, hi, 10);
    if (const int code = StatWriteViewRange(lo, hi, true)) return code;
    if (count < 2) return 0;
    StatValueRange range;
    for (int i = 1; i < count && i < kStatPlotRecords; ++i) {
        const StatPlotRecord* record = records[std::size_t(i)].get();
        if (!record || !record->on) continue;
        if (const int code = RecordYRange(i, *record, range)) return code;
    }
    if (!range.any) return 0;
    if (Equal(range.min, range.max)) return kZeroRange;
    Widen(range.min, range.max, 5);
    return StatWriteViewRange(range.min, range.max, false);
}

// ---- the "Set Interval" dialog ----

StatIntervalDialog::StatIntervalDialog(bool programFlag)
    : OsDialog(0, 1, Text(kTitleText), 0, GuiBorder::kThin, 0), program_(programFlag) {
    const GuiRect c = Client();
    const int x = c.left, y = c.top, b = c.bottom;
    Add(GuiPrompt::GuiPromptAt(x + 2, y + 5, Text(kStartText), 0, 0, nullptr), false);
    Add(GuiPrompt::GuiPromptAt(x + 2, y + 20, Text(kStepText), 0, 0, nullptr), false);
    Add(new GuiTextButton(GuiRectOf(x + 30, b - 15, x + 69, b - 3), Text(kOkText), GuiButtonId::kOk,
                          GuiButtonStyle::kDialog),
        false);
    Add(new GuiTextButton(GuiRectOf(x + 76, b - 15, x + 115, b - 3), Text(kCancelText),
                          GuiButtonId::kCancel, GuiButtonStyle::kDialog),
        false);
    const std::uint16_t hstart = StatResultCode(StatResult::kHStart);
    const std::uint16_t hstep = StatResultCode(StatResult::kHStep);
    step_ = new GuiEditLine(GuiRectOf(x + 50, y + 17, x + 145, y + 30),
                            OpeningText(hstep, 0, 1).c_str(), kStepId, kLineStyle,
                            GuiEditLine::kNoMaximum, true);
    Add(step_, false);
    start_ = new GuiEditLine(GuiRectOf(x + 50, y + 2, x + 145, y + 15),
                             OpeningText(hstart, kXMin, 0).c_str(), kStartId, kLineStyle,
                             GuiEditLine::kNoMaximum, true);
    Add(start_, false);
    SetFocusTarget(start_);
}

void StatIntervalDialog::Focus(GuiObject* object) {
    SetFocusTarget(object);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(object);
}

int StatIntervalDialog::CheckField(int field) {
    GuiEditLine* line = field == 1 ? start_ : step_;
    const char* text = line ? line->Text() : nullptr;
    if (!text || !*text) return kNoText;
    std::vector<char> tokens(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    if (const int code = TxtToTokens(text, tokens.data(), &length, &position)) return code;
    tokens[std::size_t(length)] = '\0';
    BcdComplex number{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int result = CasEvalTextToNumberSafe(tokens.data(), &number, &stored, &status, 1);
    return CheckValue(field, result, status, number);
}

int StatIntervalDialog::CheckValue(int field, int result, int status, const BcdComplex& number) {
    // The evaluator's own code, which may be 0: then there is nothing to store.
    if (result == kCasEvalFailed) return status;
    if (result != kCasEvalNumber) return kDataType;
    const int real = BcdComplexIsReal(number);
    // An error value keeps the variable as it is and is not refused.
    if (real == kBcdNotComparable) return 0;
    if (real != 1) return kCasNonReal;
    const BcdReal& value = number.re;
    if (GrfCheckRealMagnitude(value) != 0) return kSetting;
    if (field == 2 && !StatLess(Int(0), value)) return kSetting;
    const StatResult which = field == 1 ? StatResult::kHStart : StatResult::kHStep;
    return StatWriteResultVar(StatResultCode(which), value) ? 0 : kCasInsufficientMemory;
}

std::uint16_t StatIntervalDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        for (int field = 1; field <= 2; ++field) {
            if (const int code = CheckField(field)) {
                OsErrorBox(code, false);
                Focus(field == 1 ? start_ : step_);
                return 0;
            }
        }
        return OsDialog::Message(m);
    }
    if (m.type == kCommandMessage && program_) return kProgramEnd;
    // Leaving a line moves to the other one.
    for (const unsigned n : {11u, 12u, 13u})
        if (m.type == GuiSignalType(kStartId, n)) {
            Focus(step_);
            return 0;
        }
    for (const unsigned n : {11u, 12u})
        if (m.type == GuiSignalType(kStepId, n)) {
            Focus(start_);
            return 0;
        }
    return OsDialog::Message(m);
}

std::uint16_t StatRunIntervalDialog(bool programFlag) {
    return (new StatIntervalDialog(programFlag))->RunModal();
}

}  // namespace tl
