#include "apps/geometry/geo_value_table.h"

#include <algorithm>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

constexpr std::uint8_t kKindValues = 0;
constexpr std::uint8_t kKindSteps = 1;

BcdValue Undefined() {
    BcdValue v;
    v.BcdValSetKind(0);
    return v;
}

}  // namespace

// --- columns ---------------------------------------------------------------------------------

BcdValue GeoValueColumn::Value(std::int32_t i) const {
    BcdValue v;
    if (i < 0 || i >= values_.Count() || !values_.Get(i, v)) return Undefined();
    return v;
}

std::unique_ptr<GeoValueColumn> GeoValueColumn::Clone() const {
    auto copy = std::make_unique<GeoValueColumn>(name_);
    copy->values_ = values_;
    return copy;
}

bool GeoValueColumn::Append(const BcdValue& v) {
    if (values_.Count() >= values_.Capacity()) {
        const std::int32_t more = values_.Capacity() < 8 ? 8 : values_.Capacity();
        if (values_.Grow(more) == 0) return false;
    }
    return values_.Set(values_.Count(), v);
}

BcdValue GeoStepColumn::Value(std::int32_t i) const {
    if (i < 0 || i >= count_) return Undefined();
    const BcdValue index = BcdValue::BcdValFromInt(i);
    const BcdValue offset = step_ * index;
    return start_ + offset;
}

std::unique_ptr<GeoValueColumn> GeoStepColumn::Clone() const {
    return std::make_unique<GeoStepColumn>(name_, count_, start_, step_);
}

// --- the table ---------------------------------------------------------------------------------

void GeoValueTable::Append(std::unique_ptr<GeoValueColumn> column) {
    if (column == nullptr) return;
    columns_.push_back(GeoValueColumnRef{std::move(column), 0});
}

std::int32_t GeoValueTable::MaxRows() const {
    std::int32_t rows = 0;
    for (const GeoValueColumnRef& ref : columns_) rows = std::max(rows, ref.column->Count());
    return rows;
}

void GeoValueTable::SelectAll() {
    for (GeoValueColumnRef& ref : columns_) ref.flags |= GeoValueColumnRef::kSelected;
}

bool GeoValueTable::ToggleSelected(std::int32_t i) {
    if (i < 0 || i >= ColumnCount()) return false;
    columns_[static_cast<std::size_t>(i)].flags ^= GeoValueColumnRef::kSelected;
    return true;
}

void GeoValueTable::DeleteSelected() {
    std::erase_if(columns_, [](const GeoValueColumnRef& ref) { return ref.Selected(); });
}

void GeoValueTable::MoveSelectedToFront() {
    std::stable_partition(columns_.begin(), columns_.end(),
                          [](const GeoValueColumnRef& ref) { return ref.Selected(); });
}

void GeoValueTable::CopySelected(GeoValueColumnList& out) const {
    for (const GeoValueColumnRef& ref : columns_)
        if (ref.Selected()) out.push_back(GeoValueColumnRef{ref.column->Clone(), 0});
}

bool GeoValueTable::PasteFrom(const OsClipData* clip) {
    if (clip == nullptr || !clip->IsKind(GeoClipKind::kValueColumns)) return false;
    GeoValueColumnList pasted;
    clip->Dispatch(&pasted, GeoClipKind::kValueColumns);
    for (GeoValueColumnRef& ref : pasted) Append(std::move(ref.column));
    return true;
}

std::unique_ptr<GeoValueTableClip> GeoValueTable::MakeClip() const {
    GeoValueColumnList copies;
    CopySelected(copies);
    if (copies.empty()) return nullptr;
    return std::make_unique<GeoValueTableClip>(std::move(copies));
}

void GeoValueTable::WriteTo(DataOutStream& out) {
    StoredCollection::WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(columns_.size()));
    for (const GeoValueColumnRef& ref : columns_) {
        const auto* steps = dynamic_cast<const GeoStepColumn*>(ref.column.get());
        out.WriteByte(steps != nullptr ? kKindSteps : kKindValues);
        out.WriteU32(ref.flags & GeoValueColumnRef::kSelected);
        ref.column->GetName().WriteTo(out);
        if (steps != nullptr) {
            out.WriteU32(static_cast<std::uint32_t>(steps->Count()));
            steps->Start().WriteTo(out);
            steps->Step().WriteTo(out);
        } else {
            ref.column->Values().Write(out);
        }
    }
}

void GeoValueTable::ReadFrom(DataInStream& in) {
    StoredCollection::ReadFrom(in);
    if (!in.IsGood()) return;
    const std::uint32_t count = in.ReadU32();
    if (!in.IsGood()) return;
    if (count > kMaxStoredColumns) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    GeoValueColumnList read;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = in.ReadByte();
        const std::uint32_t flags = in.ReadU32();
        MbString name;
        name.ReadFrom(in);
        if (!in.IsGood()) return;
        if (kind == kKindSteps) {
            const auto n = static_cast<std::int32_t>(in.ReadU32());
            BcdValue start;
            BcdValue step;
            start.ReadFrom(in);
            step.ReadFrom(in);
            if (!in.IsGood()) return;
            if (n < 0 || n > kRealArrayMaxStoredCapacity) {
                in.LatchError(kStreamErrUnknownData);
                return;
            }
            read.push_back(GeoValueColumnRef{std::make_unique<GeoStepColumn>(name, n, start, step), flags});
        } else if (kind == kKindValues) {
            auto column = std::make_unique<GeoValueColumn>(name);
            column->Values().Read(in);
            if (!in.IsGood()) return;
            read.push_back(GeoValueColumnRef{std::move(column), flags});
        } else {
            in.LatchError(kStreamErrUnknownData);
            return;
        }
        if ((flags & ~GeoValueColumnRef::kSelected) != 0) {
            in.LatchError(kStreamErrUnknownData);
            return;
        }
    }
    for (GeoValueColumnRef& ref : read) columns_.push_back(std::move(ref));
}

// --- the clipboard object ------------------------------------------------------------------------

bool GeoValueTableClip::IsKind(int kind) const {
    if (kind == OsClipKind::kText || kind == OsClipKind::kExpr || kind == GeoClipKind::kValueColumns) return true;
    return OsClipData::IsKind(kind);
}

int GeoValueTableClip::Dispatch(void* arg, int op) const {
    switch (op) {
        case GeoClipKind::kValueColumns:
            if (arg != nullptr) {
                auto& out = *static_cast<GeoValueColumnList*>(arg);
                for (const GeoValueColumnRef& ref : columns_) out.push_back(GeoValueColumnRef{ref.column->Clone(), 0});
            }
            return 0;
        default:
            return OsClipData::Dispatch(arg, op);
    }
}

void GeoValueTableClip::GetExpr(RefHandle& out) const {
    std::int32_t rows = 0;
    for (const GeoValueColumnRef& ref : columns_) rows = std::max(rows, ref.column->Count());
    const auto columns = static_cast<int>(columns_.size());
    if (rows == 0 || columns == 0) return;
    auto* grid = new MthGridBox(rows, columns);
    RefHandle held(grid);
    for (int c = 0; c < columns; ++c) {
        const GeoValueColumn& column = *columns_[static_cast<std::size_t>(c)].column;
        const std::int32_t shown = std::min(column.Count(), static_cast<std::int32_t>(grid->RowCount()));
        for (std::int32_t r = 0; r < shown; ++r)
            grid->SetCell(r, c, RefHandle(MthTextBox::FromString(column.Value(r).BcdToMbString())));
    }
    out = RefHandle(new MthBracketBox(held));
}

void GeoValueTableClip::GetText(MbString& out) const {
    RefHandle tree;
    GetExpr(tree);
    const MthBox* box = MthBoxOf(tree);
    out = box != nullptr ? box->GetLinearText(nullptr) : MbString();
}

}  // namespace tl
