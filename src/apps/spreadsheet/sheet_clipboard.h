// The Spreadsheet's clipboard object: a private copy of the copied cells,
// offered to other applications as text (under 100 cells) and as a
// two-dimensional matrix (under 500), and to sheets in its own form; and the
// text helpers of pasting.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/sheet_range_ref.h"
#include "base/os_clip_data.h"

namespace tl {

class SheetDocument;

namespace SheetClipKind {
constexpr int kText = OsClipKind::kText;
constexpr int kMath = OsClipKind::kExpr;
constexpr int kNative = 10;
}  // namespace SheetClipKind

// What every conversion asks of the main memory first.
inline constexpr std::uint32_t kSheetClipMemory = 56320;
inline constexpr int kSheetClipTextLimit = 100;
inline constexpr int kSheetClipMathLimit = 500;

// At least kSheetClipMemory bytes of main memory are free.
bool SheetClipMemoryOk();

class SheetClipData : public OsClipData {
public:
    // A private copy of the range of the document (none when it cannot be made).
    SheetClipData(SheetDocument* document, const SheetRange& range);
    SheetClipData(const SheetClipData& other);

    bool HasDocument() const { return payload_.Document() != nullptr; }
    const SheetRangeRef& Payload() const { return payload_; }
    // Rows times columns of the copied cells that hold data.
    int CellCount() const;

    bool CanProvide(int kind) const;
    bool IsKind(int kind) const override { return CanProvide(kind); }
    // Kind 10 assigns the payload to a SheetRangeRef*.
    int Dispatch(void* arg, int op) const override;
    void GetText(MbString& out) const override;
    void GetExpr(RefHandle& out) const override { GetMath(out); }
    // One cell: its box; more: a matrix of the cells' boxes.
    void GetMath(RefHandle& out) const;
    // Rows joined by "\r", cells by "\t"; the exponent character written "E".
    std::string GetPlainText() const;

private:
    SheetRangeRef payload_;
};

// The plain text of the clip handed to the desktop clipboard.
void SheetCopyRangeToHost(const SheetClipData& clip);

// A tab or carriage return outside two-byte characters.
bool SheetIsTableText(const std::string& text);
std::string SheetReplaceAll(const std::string& text, const std::string& from, const std::string& to);
int SheetCountOccurrences(const std::string& text, const std::string& pattern);

}  // namespace tl
