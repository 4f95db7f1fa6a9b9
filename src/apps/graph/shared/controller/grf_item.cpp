#include "apps/graph/shared/controller/grf_item.h"

#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "base/mb_char.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "os/os_shared_functions.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr const char* kTheta = "\xED\x6E";

// The graphs the formula stands for in the variable: 0 for one graph.
int GraphsOf(const std::uint8_t* stored, const char* variable) {
    int count = 0;
    if (!stored || CasEvalGraphFunction(stored, variable, &count) != 0) return 0;
    return count;
}

GrfStoredForm Compile(const std::string& text, int& code) {
    code = 0;
    if (text.empty()) return nullptr;
    return GrfStoredForm(CasEvalTextToStored(text.c_str(), std::malloc, &code));
}

std::uint32_t CharacterFlags(const std::string& text) {
    std::uint32_t flags = 0;
    int at = 0;
    if (TxtFindChar(text.c_str(), '|', &at)) flags |= GrfItemFlag::kWith;
    if (TxtFindChar(text.c_str(), 0xE0A7, &at)) flags |= GrfItemFlag::kPiecewise;
    if (TxtFindChar(text.c_str(), 0xE08A, &at)) flags |= GrfItemFlag::kTrigToExp;
    return flags;
}

// The result matrices the sequence items read, in "system".
constexpr const char* kSystem = "system";
constexpr const char* kTableResult = "\xE4\x2F";     // "FResult"
constexpr const char* kSequenceResult = "\xE4\x47";  // "SqResult"
constexpr std::uint32_t kFlags2Derivative = 0x4;
constexpr std::uint32_t kFlags2SecondColumn = 0x1;
constexpr std::uint32_t kFlags2StatMark = 0x2;

int TableRows(const char* name) {
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int rows = 0, columns = 0;
    if (OsGetMatrixSize(kSystem, name, &size, &data, &record, &rows, &columns) != 0) return 0;
    return rows;
}

}  // namespace

void StatPlotData::FreeBuffers() {
    X = {};
    Y = {};
    XCount = 0;
    YCount = 0;
}

void GrfCopyStatPlotSet(const std::array<StatPlotData, 10>& source,
                        std::array<StatPlotData, 10>& out) {
    // The records own their value buffers: copying duplicates them.
    out = source;
}

bool StatPlotData::Point(int n, BcdReal& x, BcdReal& y) const {
    if (n < 1 || n > PointCount()) return false;
    x = X[std::size_t(n - 1)];
    if (std::size_t(n) <= Y.size()) y = Y[std::size_t(n - 1)];
    return true;
}

std::uint32_t GrfGraphTypeToItemFlags(std::uint32_t command) {
    struct Entry {
        std::uint16_t command;
        std::uint32_t flags;
    };
    static constexpr Entry kTable[] = {
        {3123, 0x108}, {3124, 0x409}, {3125, 0x40A},  {3126, 0x208}, {3127, 0x198},
        {3128, 0x298}, {3129, 0x188}, {3130, 0x288},  {3131, 0x1B8}, {3132, 0x2B8},
        {3133, 0x1A8}, {3134, 0x2A8}, {3199, 0xA008},
    };
    for (const Entry& e : kTable)
        if (e.command == command) return e.flags;
    return command;
}

int GrfMapMathErrorToUndefined(int code, BcdReal& real) {
    switch (code) {
        case 3:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 27:
        case 53:
            BcdSetUndefined(real);
            return 1;
        default:
            return 0;
    }
}

void GrfBoolToNumber(BcdReal& real) {
    const int c = BcdClassify(real);
    if (c == kBcdClassTrue) real = GrfRealInt(1);
    if (c == kBcdClassFalse) real = GrfRealInt(0);
}

void GrfPolarToXY(BcdReal& x, BcdReal& y, const BcdReal& r, const BcdReal& theta) {
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    BcdReal c = theta;
    BcdReal s = theta;
    BcdCos(c, unit);
    BcdSin(s, unit);
    x = num::Mul(c, r);
    y = num::Mul(s, r);
}

void GrfExprDivide(ExprRef& out, const ExprRef& a, const ExprRef& b) {
    out = a.ApplyBinary(kKindDivide, b);
}

BcdReal GrfNumericDelta(const BcdReal& x) {
    const int e = GrfIsZero(x) ? 0 : BcdGetExponent(x);
    BcdReal h = GrfRealInt(1);
    if (!GrfIsFinite(x) || BcdScalePow10(h, static_cast<std::int16_t>(e - 8)) != 0 ||
        !GrfIsFinite(h) || GrfIsZero(h))
        BcdMakeError(3, h);
    return h;
}

GraphItem::GraphItem(std::uint32_t flags, const char* text, int row, int lineStyle)
    : Text(text ? text : ""), Row(row), LineStyle(lineStyle), Flags(flags) {
    OsBusyBegin();
    int code = 0;
    Stored = tl::Compile(Text, code);
    GraphCount = GraphsOf(Stored.get(), Variable());
    if (GraphCount != 0) Flags |= GrfItemFlag::kList;
    Flags |= CharacterFlags(Text);
    const std::uint8_t command = row == 0 ? GrfItemKind::kCommandOffset : 0;
    if (Flags & GrfItemFlag::kVarX)
        Kind = GrfItemKind::kFunctionX + command;
    else if (Flags & GrfItemFlag::kVarY)
        Kind = GrfItemKind::kFunctionY + command;
    else if (Flags & GrfItemFlag::kVarParameter)
        Kind = GrfItemKind::kPolar + command;
    ReadoutClass = (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) ? 1 : 2;
}

GraphItem::GraphItem(std::uint32_t flags, const char* text, int lineStyle, const BcdReal& lower,
                     const BcdReal& upper)
    : Text(text ? text : ""),
      LineStyle(lineStyle),
      Flags(flags | GrfItemFlag::kOwnsText),
      Kind(GrfItemKind::kFunctionX + GrfItemKind::kCommandOffset),
      ReadoutClass(1),
      ShadeLower(lower),
      ShadeUpper(upper) {
    int code = 0;
    Stored = tl::Compile(Text, code);
}

GraphItem::GraphItem(std::uint32_t flags, const char* xtText, const char* ytText, int row,
                     int lineStyle)
    : Text(xtText ? xtText : ""),
      Row(row),
      Text2(ytText ? ytText : ""),
      LineStyle(lineStyle),
      Flags(flags),
      Kind(row == 0 ? GrfItemKind::kParametric + GrfItemKind::kCommandOffset
                    : GrfItemKind::kParametric),
      ReadoutClass(3) {
    OsBusyBegin();
    int code = 0;
    Stored = tl::Compile(Text, code);
    Stored2 = tl::Compile(Text2, code);
    const int xt = GraphsOf(Stored.get(), "t");
    if (xt != 0) {
        GraphCount = xt;
        if (GraphsOf(Stored2.get(), "t") == xt) Flags |= GrfItemFlag::kList;
    }
    Flags |= CharacterFlags(Text) | CharacterFlags(Text2);
}

GraphItem::GraphItem(std::unique_ptr<StatPlotData> data) {
    if (!data || data->Type < 1 || data->Type > GrfStatType::kLast) return;
    const int type = data->Type;
    if (type <= GrfStatType::kModifiedBox || type == 8) {
        Aux2 = type;
        Kind = GrfItemKind::kStatistics;
        Flags = GrfItemFlag::kOwnsStatData | GrfItemFlag::kSequence | GrfItemFlag::kVarX;
        if (type == 2 || type == 8) Flags2 |= kFlags2StatMark;
        Aux3 = data->Name;
        Marker = data->Marker;
        GraphCount = type == GrfStatType::kBoxPlot ? 5
                     : type == GrfStatType::kModifiedBox
                         ? data->GetXCount() + data->GetYCount() + 5
                         : data->PointCount();
        ReadoutClass = type == 4 || type == 8              ? 17
                       : type == GrfStatType::kBoxPlot     ? 18
                       : type == GrfStatType::kModifiedBox ? 19
                                                           : 1;
        StatData = std::move(data);
        return;
    }
    // A regression and the like: its formula drawn as a function of x.
    std::string tokens(data->Formula.size() * 2 + 16, '\0');
    int length = 0, position = 0;
    if (TxtToTokens(data->Formula.c_str(), tokens.data(), &length, &position) == 0)
        Text.assign(tokens.data(), std::size_t(length));
    Aux3 = data->Name;
    Kind = GrfItemKind::kStatisticsByName;
    Flags = GrfItemFlag::kVarX | GrfItemFlag::kOwnsText;
    ReadoutClass = 1;
    data->FreeBuffers();
    int code = 0;
    Stored = tl::Compile(Text, code);
}

GraphItem::GraphItem(SequenceTag, std::uint32_t flags, const char* text, const char* text2, int row,
                     int lineStyle, int source)
    : Text(text ? text : ""),
      GraphCount(TableRows(kTableResult)),
      Row(row),
      Aux2(source),
      Text2(text2 ? text2 : ""),
      Marker(5),
      LineStyle(lineStyle),
      Flags(flags | GrfItemFlag::kSequence) {
    const std::uint8_t command = row == 0 ? GrfItemKind::kCommandOffset : 0;
    if (Flags & GrfItemFlag::kParametric) {
        Kind = GrfItemKind::kParametric + command;
        ReadoutClass = 3;
    } else {
        if (Flags & GrfItemFlag::kVarX)
            Kind = GrfItemKind::kFunctionX + command;
        else if (Flags & GrfItemFlag::kVarY)
            Kind = GrfItemKind::kFunctionY + command;
        else
            Kind = GrfItemKind::kPolar + command;
        ReadoutClass = (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) ? 1 : 2;
    }
    if (OsGetSetupFlag(kFlagDerivative) != 0) Flags2 |= kFlags2Derivative;
}

GraphItem::GraphItem(SequenceTableTag, const char* text, int column, int command, int groupWidth,
                     bool sum, bool connect, bool web)
    : Text(text ? text : ""),
      GraphCount(TableRows(kSequenceResult)),
      Aux1(groupWidth),
      Row(column),
      Aux2(22),
      Marker(5),
      Flags(web ? GrfItemFlag::kSequenceResult | GrfItemFlag::kVarX | GrfItemFlag::kOwnsText
                : GrfItemFlag::kSequence | GrfItemFlag::kVarX | GrfItemFlag::kOwnsText) {
    Kind = command == 3138 || command == 3139 ? 10 : command == 3140 ? 11 : GrfItemKind::kSequence;
    // Classes 5 to 16: a, b, c by column; the sum forms 3 further; the
    // explicit forms 6 further.
    const int c = column >= 1 && column <= 3 ? column - 1 : 0;
    ReadoutClass = std::uint8_t(5 + c + (sum ? 3 : 0) + (command == 3140 ? 6 : 0));
    if (sum) Flags2 |= kFlags2SecondColumn;
    if (connect) Flags2 |= kFlags2StatMark;
}

namespace {

// The points either side of t for the slopes, h away.
struct SlopePoints {
    BcdReal xp{}, yp{}, rp{}, xm{}, ym{}, rm{}, h{};
};

int SlopePointsAt(GraphItem& item, const BcdReal& t, int listIndex, SlopePoints& p) {
    p.h = GrfNumericDelta(t);
    if (!GrfIsFinite(p.h)) return 3;
    if (const int code = item.EvalPoint(p.xp, p.yp, p.rp, num::Add(t, p.h), listIndex)) return code;
    return item.EvalPoint(p.xm, p.ym, p.rm, num::Sub(t, p.h), listIndex);
}

bool SlopeCodeSucceeds(int code) {
    return code == 0 || code == 3 || code == 17 || code == 29;
}

}  // namespace

int GraphItem::PolarSlope(GrfPlotSession& s, int listIndex, int) {
    SlopePoints p;
    const int code = SlopePointsAt(*this, s.T, listIndex, p);
    if (code != 0) {
        for (BcdReal* slope : {&s.LastX, &s.Aux, &s.InvSlope}) BcdMakeError(code, *slope);
    } else if (!GrfIsFinite(p.xp) || !GrfIsFinite(p.yp) || !GrfIsFinite(p.rp) ||
               !GrfIsFinite(p.xm) || !GrfIsFinite(p.ym) || !GrfIsFinite(p.rm)) {
        for (BcdReal* slope : {&s.LastX, &s.Aux, &s.InvSlope}) BcdSetUndefined(*slope);
    } else {
        const BcdReal dx = num::Sub(p.xp, p.xm);
        const BcdReal dy = num::Sub(p.yp, p.ym);
        s.LastX = num::Div(num::Sub(p.rp, p.rm), num::Mul(GrfRealInt(2), p.h));
        s.Aux = num::Div(dy, dx);
        s.InvSlope = num::Div(dx, dy);
    }
    GrfWriteCodeNumber(GrfSysVar::kXc, s.X);
    GrfWriteCodeNumber(GrfSysVar::kYc, s.Y);
    GrfWriteCodeNumber(GrfSysVar::kThetac, s.T);
    GrfWriteCodeNumber(GrfSysVar::kRc, s.R);
    return SlopeCodeSucceeds(code) ? 0 : code;
}

int GraphItem::ParamSlope(GrfPlotSession& s, int listIndex, int) {
    SlopePoints p;
    const int code = SlopePointsAt(*this, s.T, listIndex, p);
    if (code != 0) {
        for (BcdReal* slope : {&s.LastX, &s.CursorX, &s.InvSlope}) BcdMakeError(code, *slope);
        BcdMakeError(3, s.Aux);
    } else if (!GrfIsFinite(p.xp) || !GrfIsFinite(p.yp) || !GrfIsFinite(p.xm) ||
               !GrfIsFinite(p.ym)) {
        for (BcdReal* slope : {&s.LastX, &s.CursorX, &s.Aux, &s.InvSlope}) BcdSetUndefined(*slope);
    } else {
        const BcdReal twoH = num::Mul(GrfRealInt(2), p.h);
        const BcdReal dx = num::Sub(p.xp, p.xm);
        const BcdReal dy = num::Sub(p.yp, p.ym);
        s.LastX = num::Div(dx, twoH);
        s.CursorX = num::Div(dy, twoH);
        s.Aux = num::Div(dy, dx);
        s.InvSlope = num::Div(dx, dy);
    }
    GrfWriteCodeNumber(GrfSysVar::kTc, s.T);
    GrfWriteCodeNumber(GrfSysVar::kXc, s.X);
    GrfWriteCodeNumber(GrfSysVar::kYc, s.Y);
    return SlopeCodeSucceeds(code) ? 0 : code;
}

int GraphItem::GetPoint(int n, BcdReal& x, BcdReal& y, int position) {
    if (Kind == GrfItemKind::kStatistics && StatData) {
        const StatPlotData& d = *StatData;
        const int type = d.Type;
        if (type == GrfStatType::kBoxPlot) {
            if (n >= 1 && n <= 5) x = d.Summary[std::size_t(n - 1)];
            return 0;
        }
        if (type == GrfStatType::kModifiedBox) {
            const int low = d.GetXCount();
            if (n >= 1 && n <= low)
                x = d.LowOutlier(n - 1);
            else if (n > low && n <= low + 5)
                x = d.Summary[std::size_t(n - low - 1)];
            else if (n > low + 5 && n <= low + 5 + d.GetYCount())
                x = d.HighOutlier(n - low - 6);
            GrfWriteCodeNumber(GrfSysVar::kXc, x);
            GrfWriteCodeNumber(GrfSysVar::kYc, y);
            return 0;
        }
        d.Point(n, x, y);
        GrfWriteCodeNumber(GrfSysVar::kXc, x);
        GrfWriteCodeNumber(type == 4 || type == 8 ? GrfSysVar::kFValuec : GrfSysVar::kYc, y);
        return 0;
    }
    if (Aux2 == 22) {
        if (const int code = GrfReadResultCell(kSystem, kSequenceResult, n, 1, &x)) return code;
        // The running sum follows its sequence's term in the group.
        const int column = position * Aux1 + ((Flags2 & kFlags2SecondColumn) ? 3 : 2);
        if (const int code = GrfReadResultCell(kSystem, kSequenceResult, n, column, &y))
            return code;
    } else {
        const bool derivative = (Flags2 & kFlags2Derivative) != 0;
        BcdReal first{}, second{};
        int a = 1, b = 1;
        if (Flags & GrfItemFlag::kParametric) {
            a = derivative ? 5 * position + 2 : 2 * position + 2;
            b = a + 1;
        } else if (Flags & GrfItemFlag::kPolar) {
            b = derivative ? 3 * position + 2 : position + 2;
        } else {
            b = derivative ? 2 * position + 2 : position + 2;
        }
        if (const int code = GrfReadResultCell(kSystem, kTableResult, n, a, &first)) return code;
        if (const int code = GrfReadResultCell(kSystem, kTableResult, n, b, &second)) return code;
        if (Flags & GrfItemFlag::kPolar) {
            GrfPolarToXY(x, y, second, first);
        } else if (Flags & GrfItemFlag::kVarY) {
            x = second;
            y = first;
        } else {
            x = first;
            y = second;
        }
    }
    GrfWriteCodeNumber(GrfSysVar::kXc, x);
    GrfWriteCodeNumber(GrfSysVar::kYc, y);
    return 0;
}

const char* GraphItem::Variable() const {
    if (Flags & GrfItemFlag::kVarY) return "y";
    if (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kShadeType)) return "x";
    if (Flags & GrfItemFlag::kParametric) return "t";
    return kTheta;
}

int GraphItem::Compile() {
    int code = 0;
    Stored = tl::Compile(Text, code);
    if (code != 0) return code;
    if (Flags & GrfItemFlag::kParametric) Stored2 = tl::Compile(Text2, code);
    return code;
}

int GraphItem::EvalStored(BcdReal& y, const BcdReal& x, int listIndex, const std::uint8_t* stored,
                          const char* variable) {
    y = x;
    const int code = CasEvalAtValueForApp(stored, variable, &y, 0, listIndex);
    if (code == 0) {
        GrfBoolToNumber(y);
        return 0;
    }
    if (GrfMapMathErrorToUndefined(code, y)) return 0;
    BcdMakeError(code, y);
    return code;
}

int GrfSequenceColumnIndex(int count) {
    const int command = GrfGetSequenceSetting0() != 0 ? 3140 : 3136 + OsGetSetupFlag(30);
    const auto& read = GrfGlobals().sequences.readSettingForCommand;
    int seen = 0;
    for (int sequence = 1; sequence <= 3; ++sequence) {
        std::string text;
        bool selected = false;
        if (read(sequence, text, selected, command) != 0 && selected && ++seen == count)
            return sequence - 1;
    }
    return 0;
}

std::string GrfSequenceTermAsX(const std::string& tokens, int index) {
    const std::string term = std::string(1, char('a' + index)) + "\xEC\xFE";
    std::string out;
    for (std::size_t i = 0; i < tokens.size();) {
        if (tokens.compare(i, term.size(), term) == 0) {
            out += 'x';
            i += term.size();
            continue;
        }
        const std::size_t width = std::size_t(MbStrCharWidth(tokens.c_str() + i));
        if (width == 2 && tokens.compare(i, 2, "\xEE\x92") == 0)
            out += '*';
        else
            out.append(tokens, i, width);
        i += width;
    }
    return out;
}

int GraphItem::EvalAt(BcdReal& y, const BcdReal& x, int listIndex, int sequenceColumn) {
    if (sequenceColumn >= 1) {
        // The item's own formula comes back afterwards.
        const std::string saved = Text;
        GrfStoredForm savedStored = std::move(Stored);
        Text = GrfSequenceTermAsX(saved, GrfSequenceColumnIndex(sequenceColumn));
        const int code = EvalAt(y, x, listIndex, 0);
        Text = saved;
        Stored = std::move(savedStored);
        return code;
    }
    if (!Stored)
        if (const int code = Compile()) return BcdMakeError(code, y);
    const bool ofX = (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kShadeType)) != 0;
    const int code = EvalStored(y, x, listIndex, Stored.get(), ofX ? "x" : "y");
    GrfWriteCodeNumber(ofX ? GrfSysVar::kXc : GrfSysVar::kYc, x);
    GrfWriteCodeNumber(ofX ? GrfSysVar::kYc : GrfSysVar::kXc, y);
    return code;
}

int GraphItem::EvalStoredTheta(BcdReal& value, const BcdReal& theta, int listIndex,
                               const std::uint8_t* stored) {
    return EvalStored(value, theta, listIndex, stored, kTheta);
}

int GraphItem::EvalPair(const BcdReal& x, BcdReal& first, BcdReal& second,
                        const std::uint8_t* stored) const {
    const bool ofX = (Flags & (GrfItemFlag::kVarX | GrfItemFlag::kShadeType)) != 0;
    BcdReal values[2] = {x, x};
    const int code = CasEvalPairAtValueForApp(stored, ofX ? "x" : "y", values, 0);
    first = values[0];
    second = values[1];
    if (code == 0) {
        GrfBoolToNumber(first);
        GrfBoolToNumber(second);
        return 0;
    }
    if (GrfMapMathErrorToUndefined(code, first)) {
        BcdSetUndefined(second);
        return 0;
    }
    BcdMakeError(code, first);
    return code;
}

int GraphItem::EvalPointStored(BcdReal& x, BcdReal& y, BcdReal& r, const BcdReal& t,
                               int listIndex, const std::uint8_t* stored,
                               const std::uint8_t* stored2) const {
    if (Flags & GrfItemFlag::kParametric) {
        if (const int code = EvalStored(x, t, listIndex, stored, "t")) return code;
        return EvalStored(y, t, listIndex, stored2, "t");
    }
    if (const int code = EvalStored(r, t, listIndex, stored, kTheta)) return code;
    GrfPolarToXY(x, y, r, t);
    return 0;
}

int GraphItem::EvalPoint(BcdReal& x, BcdReal& y, BcdReal& r, const BcdReal& t, int listIndex) {
    if (!Stored)
        if (const int code = Compile()) return BcdMakeError(code, x);
    const int code = EvalPointStored(x, y, r, t, listIndex, Stored.get(), Stored2.get());
    if (Flags & GrfItemFlag::kParametric) {
        GrfWriteCodeNumber(GrfSysVar::kTc, t);
    } else {
        GrfWriteCodeNumber(GrfSysVar::kRc, r);
        GrfWriteCodeNumber(GrfSysVar::kThetac, t);
    }
    GrfWriteCodeNumber(GrfSysVar::kXc, x);
    GrfWriteCodeNumber(GrfSysVar::kYc, y);
    return code;
}

}  // namespace tl
