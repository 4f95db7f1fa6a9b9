// The animation table's model: columns of values measured at each position
// of a run, the selection among them, and their clipboard object, which
// pastes into another table (kind 5) or as a matrix into a math field.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "base/stored_collection.h"
#include "numbers/bcd_value.h"
#include "plot/real_array.h"

namespace tl {

namespace GeoClipKind {
// Columns of a value table: Dispatch appends copies to a GeoValueColumnList*.
constexpr int kValueColumns = 5;
}  // namespace GeoClipKind

// A named column of values. The view reads a column only through its count,
// value and name.
class GeoValueColumn {
public:
    GeoValueColumn() = default;
    explicit GeoValueColumn(MbString name) : name_(std::move(name)) {}
    virtual ~GeoValueColumn() = default;
    GeoValueColumn(const GeoValueColumn&) = delete;
    GeoValueColumn& operator=(const GeoValueColumn&) = delete;

    virtual std::int32_t Count() const { return values_.Count(); }
    // Undefined outside 0 .. Count() - 1.
    virtual BcdValue Value(std::int32_t i) const;
    virtual std::unique_ptr<GeoValueColumn> Clone() const;
    MbString GetName() const { return name_; }

    RealArray& Values() { return values_; }
    const RealArray& Values() const { return values_; }
    // The array grows as needed; false when it cannot.
    bool Append(const BcdValue& v);

protected:
    MbString name_;

private:
    RealArray values_;
};

// A column whose value i is start + step × i, computed when asked.
class GeoStepColumn : public GeoValueColumn {
public:
    GeoStepColumn(MbString name, std::int32_t count, const BcdValue& start, const BcdValue& step)
        : GeoValueColumn(std::move(name)), count_(count < 0 ? 0 : count), start_(start), step_(step) {}

    std::int32_t Count() const override { return count_; }
    BcdValue Value(std::int32_t i) const override;
    std::unique_ptr<GeoValueColumn> Clone() const override;
    const BcdValue& Start() const { return start_; }
    const BcdValue& Step() const { return step_; }

private:
    std::int32_t count_;
    BcdValue start_;
    BcdValue step_;
};

struct GeoValueColumnRef {
    static constexpr std::uint32_t kSelected = 1;

    std::unique_ptr<GeoValueColumn> column;
    std::uint32_t flags = 0;

    bool Selected() const { return (flags & kSelected) != 0; }
};

using GeoValueColumnList = std::vector<GeoValueColumnRef>;

class GeoValueTableClip;

class GeoValueTable : public StoredCollection {
public:
    static constexpr std::uint32_t kClassId = 219;
    static constexpr std::uint16_t kVersion = 1;
    // More columns than this in stored data is damage; a table grows one or
    // two columns per use of the table command.
    static constexpr std::uint32_t kMaxStoredColumns = 4096;

    std::uint32_t ClassId() const override { return kClassId; }
    std::uint16_t HighestVersion() const override { return kVersion; }
    // The collection's own form, then the columns: a count, and for each a
    // kind byte (0 values, 1 steps), the flags, the name, then the array or
    // the count, start and step.
    void WriteTo(DataOutStream& out) override;
    // Damaged data leaves the columns there were.
    void ReadFrom(DataInStream& in) override;

    void Append(std::unique_ptr<GeoValueColumn> column);
    std::int32_t MaxRows() const;
    std::int32_t ColumnCount() const { return static_cast<std::int32_t>(columns_.size()); }
    const GeoValueColumnRef& ColumnAt(std::int32_t i) const { return columns_[static_cast<std::size_t>(i)]; }
    void SelectAll();
    // Flips column i's selected bit; false (nothing changes) outside the columns.
    bool ToggleSelected(std::int32_t i);
    void DeleteSelected();
    // The selected columns first, then the others, each group in its order.
    void MoveSelectedToFront();
    void CopySelected(GeoValueColumnList& out) const;
    // Appends the columns of a clipboard object that offers kind 5; any
    // other object is left alone. Answers whether it offered them.
    bool PasteFrom(const OsClipData* clip);
    void Clear() { columns_.clear(); }
    // Null when no column is selected.
    std::unique_ptr<GeoValueTableClip> MakeClip() const;

private:
    GeoValueColumnList columns_;
};

class GeoValueTableClip : public OsClipData {
public:
    explicit GeoValueTableClip(GeoValueColumnList columns) : columns_(std::move(columns)) {}

    // Text, the matrix and kind 5; others as any clipboard object.
    bool IsKind(int kind) const override;
    // 5: copies of the columns appended to a GeoValueColumnList*; the text
    // (the matrix's linear text) and the matrix as any clipboard object.
    int Dispatch(void* arg, int op) const override;
    void GetText(MbString& out) const override;
    // A bracketed grid of as many rows as the longest column, one grid
    // column per column; cells past a shorter column's end are empty.
    void GetExpr(RefHandle& out) const override;

    const GeoValueColumnList& Columns() const { return columns_; }

private:
    GeoValueColumnList columns_;
};

}  // namespace tl
