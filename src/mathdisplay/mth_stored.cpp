#include "mathdisplay/mth_stored.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/data_in_stream.h"
#include "base/mb_text.h"
#include "base/stream_errors.h"
#include "gui/gui_font_table.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"

namespace tl {

namespace {

RefHandle ReadAt(DataInStream& in, int depth);

RefHandle EmptyRun() {
    return RefHandle(MthTextBox::FromString(MbString()));
}

// The text of a run: a 32-bit byte length, then the bytes.
bool ReadText(DataInStream& in, MbString& text) {
    const auto count = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return false;
    if (count < 0) {
        in.SetError(kStreamErrShortRead);
        return false;
    }
    // Longer than any run can hold: a forged record, refused before allocating.
    if (count > MbString::kMaxBytes) {
        in.SetError415();
        return false;
    }
    if (count == 0) return true;
    char* buffer = MbTextAlloc(count + 1);
    if (buffer == nullptr) {
        in.SetError95();
        return false;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(count) + 1);
    in.Read(buffer, count);
    if (!text.TakeBuffer(buffer)) MbTextFree(buffer);
    return !in.HasError();
}

RefHandle ReadRun(DataInStream& in, bool withValue) {
    in.ReadByte();
    const std::uint8_t flag = in.ReadByte();
    if (in.HasError()) return RefHandle();
    MbString text;
    if (!ReadText(in, text)) return RefHandle();
    MthTextBox* run = nullptr;
    if (withValue) {
        BcdReal value{};
        in.ReadBcd(value);
        if (in.HasError()) return RefHandle();
        run = MthValueTextBox::FromTextAndValue(text, value);
    } else {
        run = MthTextBox::FromString(text);
    }
    run->UseAltFont(flag != 0);
    return RefHandle(run);
}

// Two halves of a row, joined flat; kind 24 appends a character to the first.
RefHandle ReadRow(DataInStream& in, int kind, int depth) {
    std::uint32_t appended = 0;
    if (kind == MthKind::kWrapRow) appended = in.ReadByte();
    if (in.HasError()) return RefHandle();
    RefHandle first = ReadAt(in, depth + 1);
    if (in.HasError() || !first.IsSet()) return RefHandle();
    RefHandle second = ReadAt(in, depth + 1);
    if (in.HasError() || !second.IsSet()) return RefHandle();
    // The character goes on before an empty half can be dropped with it.
    if (kind == MthKind::kWrapRow && appended != 0) {
        MthCursorPos unused;
        MthBox* box = MthBoxOf(first);
        first = box->InsertTextAt(MbString::FromChar(appended & 0xFF), box->Length(), unused);
    }
    if (MthBoxOf(first)->Length() == 0) return second;
    if (MthBoxOf(second)->Length() == 0) return first;
    RefHandle row = MthJoinRow(first, second);
    // Halves that merge into one run come back as that run, as a row of one
    // child does.
    const MthRowBox* joined = MthAsRow(MthBoxOf(row));
    if (joined != nullptr && joined->ChildCount() == 1) return RefHandle(joined->ChildAt(0));
    return row;
}

// Every child in stored order, or false at the first error.
template <std::size_t N>
bool ReadChildren(DataInStream& in, int depth, std::array<RefHandle, N>& children) {
    for (RefHandle& child : children) {
        child = ReadAt(in, depth + 1);
        if (in.HasError() || !child.IsSet()) return false;
    }
    return true;
}

RefHandle ReadOneChild(DataInStream& in, int kind, int depth) {
    std::array<RefHandle, 1> c;
    if (!ReadChildren(in, depth, c)) return RefHandle();
    switch (kind) {
        case MthKind::kSqrt:
            return RefHandle(new MthSqrtBox(c[0]));
        case MthKind::kParen:
            return RefHandle(new MthParenBox(c[0]));
        case MthKind::kAbs:
            return RefHandle(new MthAbsBox(c[0]));
        case MthKind::kPower:
            return RefHandle(new MthPowerBox(c[0]));
        case MthKind::kBracket:
            return RefHandle(new MthBracketBox(c[0]));
        case MthKind::kBrace:
            return RefHandle(new MthBraceBox(c[0]));
        case MthKind::kPiecewise:
            return RefHandle(new MthPiecewiseBox(c[0]));
        default:
            break;
    }
    in.SetError415();
    return RefHandle();
}

RefHandle ReadTwoChildren(DataInStream& in, int kind, int depth) {
    std::array<RefHandle, 2> c;
    if (!ReadChildren(in, depth, c)) return RefHandle();
    switch (kind) {
        case MthKind::kFraction:
            return RefHandle(new MthFractionBox(c[0], c[1]));
        case MthKind::kRoot:
            return RefHandle(new MthRootBox(c[0], c[1]));
        case MthKind::kDeriv:
            return RefHandle(new MthDerivBox(c[0], c[1]));
        case MthKind::kSimulEq:
            return RefHandle(new MthSimulEqBox(c[0], c[1]));
        case MthKind::kLogBase:
            return RefHandle(new MthLogBaseBox(c[0], c[1]));
        default:
            break;
    }
    in.SetError415();
    return RefHandle();
}

// The function templates: their children in stored order.
RefHandle ReadFunction(DataInStream& in, int kind, int depth) {
    std::vector<RefHandle> children(static_cast<std::size_t>(MthFunctionBox::ChildCountOf(kind)));
    for (RefHandle& child : children) {
        child = ReadAt(in, depth + 1);
        if (in.HasError() || !child.IsSet()) return RefHandle();
    }
    return RefHandle(new MthFunctionBox(kind, std::move(children)));
}

// Stored order: operand, lower, upper, variable.
RefHandle ReadFourChildren(DataInStream& in, int kind, int depth) {
    std::array<RefHandle, 4> c;
    if (!ReadChildren(in, depth, c)) return RefHandle();
    if (kind == MthKind::kSum) return RefHandle(new MthFourArgBox(c[0], c[3], c[1], c[2]));
    if (kind == MthKind::kProduct) return RefHandle(new MthProductBox(c[0], c[3], c[1], c[2]));
    return RefHandle(new MthIntegralBox(c[0], c[1], c[2], c[3]));
}

RefHandle ReadThreeChildren(DataInStream& in, int kind, int depth) {
    std::array<RefHandle, 3> c;
    if (!ReadChildren(in, depth, c)) return RefHandle();
    if (kind == MthKind::kLimit) return RefHandle(new MthLimitBox(c[0], c[1], c[2]));
    in.SetError415();
    return RefHandle();
}

// Rows, columns, then the cells row by row. A slice reads as the grid it showed.
RefHandle ReadGrid(DataInStream& in, int depth) {
    const int rows = static_cast<std::int16_t>(in.ReadU16());
    const int columns = static_cast<std::int16_t>(in.ReadU16());
    if (in.HasError()) return RefHandle();
    // Forged sizes are refused before anything is allocated.
    if (rows <= 0 || columns <= 0 || rows * columns > kMthMaxGridCells) {
        in.SetError415();
        return RefHandle();
    }
    std::vector<RefHandle> cells(static_cast<std::size_t>(rows * columns));
    for (RefHandle& cell : cells) {
        cell = ReadAt(in, depth + 1);
        if (in.HasError() || !cell.IsSet()) return RefHandle();
    }
    return RefHandle(MthGridBox::InitEmpty(std::move(cells), rows, columns));
}

RefHandle ReadAt(DataInStream& in, int depth) {
    if (in.HasError()) return RefHandle();
    if (depth > kMthMaxReadDepth) {
        in.SetError415();
        return RefHandle();
    }
    const int kind = in.ReadByte();
    if (in.HasError()) return RefHandle();
    switch (kind) {
        case MthKind::kRowCode:
        case MthKind::kWrapRow:
        case MthKind::kRow:
            return ReadRow(in, kind, depth);
        case MthKind::kText:
            return ReadRun(in, false);
        case MthKind::kValueText:
            return ReadRun(in, true);
        case MthKind::kFraction:
        case MthKind::kRoot:
        case MthKind::kDeriv:
        case MthKind::kSimulEq:
        case MthKind::kLogBase:
            return ReadTwoChildren(in, kind, depth);
        case MthKind::kSqrt:
        case MthKind::kParen:
        case MthKind::kAbs:
        case MthKind::kPower:
        case MthKind::kBracket:
        case MthKind::kBrace:
        case MthKind::kPiecewise:
            return ReadOneChild(in, kind, depth);
        case MthKind::kSum:
        case MthKind::kProduct:
        case MthKind::kIntegral:
            return ReadFourChildren(in, kind, depth);
        case MthKind::kLimit:
            return ReadThreeChildren(in, kind, depth);
        case MthKind::kDelta:
        case MthKind::kDeltaOrder:
        case MthKind::kGamma:
        case MthKind::kHeaviside:
        case MthKind::kFourier:
        case MthKind::kInvFourier:
        case MthKind::kLaplace:
        case MthKind::kInvLaplace:
        case MthKind::kNthDeriv:
            return ReadFunction(in, kind, depth);
        case MthKind::kGrid:
        case MthKind::kGridSlice:
            return ReadGrid(in, depth);
        default:
            break;
    }
    // Not a kind this reader knows: the caller still gets a box.
    in.SetError415();
    return EmptyRun();
}

}  // namespace

RefHandle MthReadBox(DataInStream& in) {
    return ReadAt(in, 0);
}

RefHandle MthReadBoxChecked(DataInStream& in) {
    RefHandle box = MthReadBox(in);
    if (!box.IsSet()) in.SetError95();
    return box;
}

}  // namespace tl
