#include "mathdisplay/mth_wrap_row_box.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/mb_char.h"
#include "gui/gui_font.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

namespace {

int Ascent(const MthBox* box) {
    return box->Bounds().bottom - box->Bounds().top - box->Descent();
}

// Runs that the unwrapped row would hold as one: plain, one font, one mode.
bool SameFlow(const MthTextBox& a, const MthTextBox& b, int bytes) {
    return a.SameFont(b) && a.Mode() == b.Mode() &&
           bytes + b.Text().ByteLength() <= MbString::kMaxBytes;
}

// The bytes of the characters from..to of a text.
void AppendChars(std::string& out, const MbString& text, int fromByte, int toByte) {
    out.append(text.Text() + fromByte, static_cast<std::size_t>(toByte - fromByte));
}

}  // namespace

// ---- breaking into lines ----

// Fills lines from the first line an edit may have changed, splitting runs at
// the places FindLineBreak would choose, and stops where a new line starts at
// an old line's first child that no edit touched: from there on the old lines
// are what the same walk would give again.
class MthLineBreaker {
public:
    MthLineBreaker(MthWrapRowBox& row, int width)
        : row_(row), in_(row.children_), n_(static_cast<int>(in_.size())), width_(width) {
        // A rewrap after a keystroke replaces a line or two.
        out_.reserve(8);
        lines_.reserve(8);
    }

    void Run() {
        const int dirty = std::clamp(row_.dirtyLow_, 0, n_ - 1);
        const int startLine = std::max(0, row_.LineOfChild(dirty) - 1);
        first_ = row_.lines_[static_cast<std::size_t>(startLine)].firstChild;
        offset_ = row_.lines_[static_cast<std::size_t>(startLine)].firstOffset;
        tailStart_ = n_ - std::clamp(row_.cleanTail_, 0, n_);
        int resync = n_;
        for (int i = first_; i < n_;) {
            if (Resyncs(i)) {
                resync = i;
                break;
            }
            MthTextBox* run = MthAsPlainText(MthBoxOf(in_[static_cast<std::size_t>(i)]));
            if (run == nullptr) {
                PlaceBox(i++);
                continue;
            }
            const int stop = PlaceFlow(i);
            if (stop >= 0) {
                resync = stop;
                break;
            }
            i = flowEnd_;
        }
        Splice(startLine, resync);
    }

private:
    // A place in a flow of runs: the child, and the character and byte in it.
    struct Place {
        int child = 0;
        int chr = 0;
        int byte = 0;
    };
    enum class Scan { kFits, kNone, kBreak };

    MthTextBox& RunAt(int child) const {
        return *static_cast<MthTextBox*>(MthBoxOf(in_[static_cast<std::size_t>(child)]));
    }

    bool Resyncs(int child) const {
        return lineEmpty_ && child > first_ && child >= tailStart_ && row_.LineStartsAt(child);
    }

    void Emit(const RefHandle& box, int length, int width) {
        if (lineEmpty_) {
            MthWrapRowBox::Line line;
            line.firstChild = first_ + static_cast<int>(out_.size());
            line.firstOffset = offset_;
            lines_.push_back(line);
            used_ = 0;
            lineEmpty_ = false;
        }
        out_.push_back(box);
        offset_ += length;
        used_ += width;
    }

    void PlaceBox(int child) {
        const RefHandle& handle = in_[static_cast<std::size_t>(child)];
        const MthBox* box = MthBoxOf(handle);
        const int width = MthBoxWidth(box);
        if (!lineEmpty_ && used_ + width > width_) lineEmpty_ = true;
        Emit(handle, box->Length(), width);
        // Wider than a line: it stands alone, what follows starts a new line.
        if (width > width_) lineEmpty_ = true;
    }

    // The walk of FindLineBreak over the flow from a place, with one change:
    // reaching the end within the limit means that the rest fits.
    // Whether the child belongs to the flow being placed; the flow grows one
    // child at a time, so that a rewrap never looks further than it places.
    bool InFlow(int child) {
        if (child < flowEnd_) return true;
        if (child != flowEnd_ || child >= n_) return false;
        const MthTextBox* next = MthAsPlainText(MthBoxOf(in_[static_cast<std::size_t>(child)]));
        if (next == nullptr || !SameFlow(RunAt(flowFirst_), *next, flowBytes_)) return false;
        flowBytes_ += next->Text().ByteLength();
        ++flowEnd_;
        return true;
    }

    // A character's width, one-byte characters remembered per font.
    int CharWidth(const GuiFont* font, const char* c, int bytes) {
        if (bytes != 1) return GuiFontTextWidth(font, c, bytes);
        if (font != widthFont_) {
            widths_.fill(-1);
            widthFont_ = font;
        }
        std::int16_t& known = widths_[static_cast<std::uint8_t>(*c)];
        if (known < 0) known = static_cast<std::int16_t>(GuiFontTextWidth(font, c, 1));
        return known;
    }

    Scan ScanFrom(Place from, int limit, Place& at, bool& blank, int& width) {
        const GuiFont* font = RunAt(from.child).GetFont();
        width = 0;
        int breakWidth = 0;
        bool seenBreak = false;
        for (Place p = from; InFlow(p.child); p = Place{p.child + 1, 0, 0}) {
            const MbString& text = RunAt(p.child).Text();
            const char* base = text.Text();
            for (const char* c = base + p.byte; *c != '\0';) {
                const int bytes = MbNavCharWidth(c);
                const std::uint32_t code = MbByte(c);
                const int charWidth = CharWidth(font, c, bytes);
                ++p.chr;
                c += bytes;
                p.byte = static_cast<int>(c - base);
                if (bytes == 1 && (code == 13 || code == 32)) {
                    seenBreak = true;
                    at = p;
                    breakWidth = width + charWidth;
                    if (width > limit) {
                        blank = false;
                        width = breakWidth;
                        return Scan::kBreak;
                    }
                    blank = true;
                    if (code == 13) {
                        width = breakWidth;
                        return Scan::kBreak;
                    }
                }
                width += charWidth;
                if (width > limit && seenBreak) {
                    width = breakWidth;
                    return Scan::kBreak;
                }
            }
        }
        return width <= limit ? Scan::kFits : Scan::kNone;
    }

    // Places the flow of runs that starts at the child; answers the child
    // where the old lines take over again, or -1.
    int PlaceFlow(int first) {
        flowFirst_ = first;
        flowEnd_ = first + 1;
        flowBytes_ = RunAt(first).Text().ByteLength();
        Place p{first, 0, 0};
        while (InFlow(p.child)) {
            if (p.chr == 0 && Resyncs(p.child)) return p.child;
            Place at;
            bool blank = false;
            int width = 0;
            const Scan scan = ScanFrom(p, lineEmpty_ ? width_ : width_ - used_, at, blank, width);
            if (scan == Scan::kFits) {
                EmitPiece(p, FlowEnd(), false, width);
                break;
            }
            if (!lineEmpty_ && (scan == Scan::kNone || !blank)) {
                // Nothing of it fits behind what the line holds: a new line.
                lineEmpty_ = true;
                continue;
            }
            if (scan == Scan::kNone) {
                EmitPiece(p, FlowEnd(), false, width);
                break;
            }
            EmitPiece(p, at, true, width);
            lineEmpty_ = true;
            p = at;
            if (p.chr == RunAt(p.child).Length()) p = Place{p.child + 1, 0, 0};
        }
        return -1;
    }

    // The end of the flow, once a scan has reached it.
    Place FlowEnd() const {
        const MthTextBox& last = RunAt(flowEnd_ - 1);
        return Place{flowEnd_ - 1, last.Length(), last.Text().ByteLength()};
    }

    // The characters from..to as one run; a whole child that already is that
    // run is kept.
    void EmitPiece(Place from, Place to, bool hide, int width) {
        const MthTextBox& source = RunAt(from.child);
        if (from.child == to.child && from.chr == 0 && to.chr == source.Length() &&
            source.HideLast() == hide) {
            Emit(in_[static_cast<std::size_t>(from.child)], source.Length(), width);
            return;
        }
        std::string bytes;
        for (int child = from.child; child <= to.child; ++child) {
            const MbString& text = RunAt(child).Text();
            const int low = child == from.child ? from.byte : 0;
            const int high = child == to.child ? to.byte : text.ByteLength();
            AppendChars(bytes, text, low, high);
        }
        MthTextBox* piece =
            MthTextBox::FromStringStyledFlags(MbString(bytes.c_str()), source.Mode(), hide);
        piece->SetFont(source.GetFont());
        const RefHandle held(piece);
        Emit(held, piece->Length(), width);
    }

    // Children first_..resync-1 become the new ones, and their lines the new lines.
    void Splice(int startLine, int resync) {
        std::vector<MthWrapRowBox::Line>& lines = row_.lines_;
        std::vector<RefHandle>& children = row_.children_;
        const int removed = resync - first_;
        const int shift = static_cast<int>(out_.size()) - removed;
        // Old lines from startLine up to the one starting at resync go.
        auto keepFrom = std::lower_bound(
            lines.begin() + startLine, lines.end(), resync,
            [](const MthWrapRowBox::Line& line, int child) { return line.firstChild < child; });
        if (shift != 0)
            for (auto it = keepFrom; it != lines.end(); ++it) it->firstChild += shift;
        const auto first = lines.begin() + startLine;
        if (keepFrom - first == static_cast<std::ptrdiff_t>(lines_.size())) {
            std::copy(lines_.begin(), lines_.end(), first);
        } else {
            const auto at = lines.erase(first, keepFrom);
            lines.insert(at, lines_.begin(), lines_.end());
        }
        const auto begin = children.begin() + first_;
        if (shift == 0) {
            std::copy(out_.begin(), out_.end(), begin);
        } else {
            const auto pos = children.erase(begin, begin + removed);
            children.insert(pos, out_.begin(), out_.end());
        }
        if (lines.empty()) lines.push_back(MthWrapRowBox::Line{});
    }

    MthWrapRowBox& row_;
    const std::vector<RefHandle>& in_;
    const int n_;
    const int width_;
    const GuiFont* widthFont_ = nullptr;
    std::array<std::int16_t, 256> widths_{};
    int first_ = 0;
    int flowFirst_ = 0;
    int flowEnd_ = 0;
    int flowBytes_ = 0;
    int offset_ = 0;
    int tailStart_ = 0;
    int used_ = 0;
    bool lineEmpty_ = true;
    std::vector<RefHandle> out_;
    std::vector<MthWrapRowBox::Line> lines_;
};

// ---- the row ----

MthWrapRowBox::MthWrapRowBox(std::vector<RefHandle> boxes) {
    children_ = std::move(boxes);
    Normalize(nullptr);
}

MthWrapRowBox* MthWrapRowBox::Clone() const {
    // The plain row's copy clones the children.
    return new MthWrapRowBox(*this);
}

void MthWrapRowBox::InvalidateLines() {
    dirtyLow_ = 0;
    cleanTail_ = 0;
}

void MthWrapRowBox::LinesFromMarkers() {
    lines_.assign(1, Line{});
    int offset = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        const MthBox* child = ChildAt(i);
        offset += child->Length();
        const MthTextBox* run = MthAsPlainText(child);
        if (run != nullptr && run->HideLast() && i + 1 < ChildCount()) {
            Line line;
            line.firstChild = i + 1;
            line.firstOffset = offset;
            lines_.push_back(line);
        }
    }
}

void MthWrapRowBox::AfterNormalize() {
    if (inEdit_) {
        linesStale_ = true;
        return;
    }
    // Changed by someone who did not say where: start over.
    LinesFromMarkers();
    InvalidateLines();
}

template <typename Edit>
RefHandle MthWrapRowBox::Edited(int low, int high, Edit edit) {
    const int before = ChildCount();
    const int lengthBefore = Length();
    // Normalising may merge a changed child with a neighbour; a neighbour
    // still in its place afterwards was left alone (edits never change a
    // child they do not hold in place, merging makes a new one).
    const MthBox* left = low > 0 ? ChildAt(low - 1) : nullptr;
    const MthBox* right = high + 1 < before ? ChildAt(high + 1) : nullptr;
    inEdit_ = true;
    RefHandle result = edit();
    inEdit_ = false;
    linesStale_ = false;
    const int after = ChildCount();
    const int shift = after - before;
    const int lengthShift = Length() - lengthBefore;
    const bool leftKept = left != nullptr && low - 1 < after && ChildAt(low - 1) == left;
    const bool rightKept = right != nullptr && high + 1 + shift >= 0 && high + 1 + shift < after &&
                           ChildAt(high + 1 + shift) == right;
    const int lo = std::max(0, leftKept ? low : low - 1);
    const int hi = std::min(before - 1, rightKept ? high : high + 1);
    // Lines before the changed children stay, lines after them move with
    // them, and the changed ones break after their hidden characters until
    // the next rewrap.
    const int changedEnd = std::min(after, hi + 1 + shift);
    std::vector<Line> kept;
    kept.reserve(lines_.size() + 2);
    auto keep = [&](const Line& line) {
        if (line.firstChild >= after ||
            (!kept.empty() && line.firstChild <= kept.back().firstChild))
            return;
        kept.push_back(line);
    };
    bool regionDone = false;
    for (Line line : lines_) {
        if (line.firstChild > hi) {
            line.firstChild += shift;
            line.firstOffset += lengthShift;
        } else if (line.firstChild > lo) {
            continue;
        }
        if (!regionDone && line.firstChild > lo) {
            LinesInRegion(lo, changedEnd, keep);
            regionDone = true;
        }
        keep(line);
    }
    if (!regionDone) LinesInRegion(lo, changedEnd, keep);
    if (kept.empty() || kept.front().firstChild != 0) kept.insert(kept.begin(), Line{});
    lines_ = std::move(kept);
    dirtyLow_ = std::min(dirtyLow_, lo);
    cleanTail_ = std::clamp(std::min(cleanTail_, after - (hi + 1 + shift)), 0, after);
    return result;
}

template <typename Keep>
void MthWrapRowBox::LinesInRegion(int low, int end, Keep keep) const {
    int offset = ChildStart(low);
    for (int i = low; i < end; ++i) {
        const MthBox* child = ChildAt(i);
        offset += child->Length();
        const MthTextBox* run = MthAsPlainText(child);
        if (run != nullptr && run->HideLast() && i + 1 < ChildCount()) {
            Line line;
            line.firstChild = i + 1;
            line.firstOffset = offset;
            keep(line);
        }
    }
}

bool MthWrapRowBox::LineStartsAt(int child) const {
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), child,
                                     [](const Line& line, int c) { return line.firstChild < c; });
    return it != lines_.end() && it->firstChild == child;
}

void MthWrapRowBox::Rewrap(int width) {
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        InvalidateLines();
    }
    if (dirtyLow_ == INT_MAX) return;
    MthLineBreaker(*this, width).Run();
    dirtyLow_ = INT_MAX;
    cleanTail_ = ChildCount();
}

int MthWrapRowBox::LineEndChild(int line) const {
    return line + 1 < LineCount() ? LineAt(line + 1).firstChild : ChildCount();
}

int MthWrapRowBox::LineOfChild(int child) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), child,
                                     [](int c, const Line& line) { return c < line.firstChild; });
    return std::max(0, static_cast<int>(it - lines_.begin()) - 1);
}

int MthWrapRowBox::LineOfOffset(int offset) const {
    int local = 0;
    return LineOfChild(ChildAtOffset(offset, local));
}

int MthWrapRowBox::ChildAtOffset(int offset, int& local) const {
    // A line's first offset is the start of that line, not the end of the last.
    // Once an edit has changed the children the line list lags behind them.
    if (offset > 0 && !linesStale_) {
        const auto it =
            std::lower_bound(lines_.begin() + 1, lines_.end(), offset,
                             [](const Line& line, int o) { return line.firstOffset < o; });
        if (it != lines_.end() && it->firstOffset == offset && it->firstChild < ChildCount()) {
            local = 0;
            return it->firstChild;
        }
    }
    return MthRowBox::ChildAtOffset(offset, local);
}

// ---- layout ----

void MthWrapRowBox::Layout(MthLayoutContext context) {
    RefHandle previous;
    int top = 0;
    int width = 0;
    for (int l = 0; l < LineCount(); ++l) {
        Line& line = lines_[static_cast<std::size_t>(l)];
        line.top = top;
        line.width = 0;
        line.ascent = 0;
        line.descent = 0;
        for (int i = line.firstChild; i < LineEndChild(l); ++i) {
            MthBox* box = ChildAt(i);
            box->LayoutAfter(context, previous);
            line.width += MthBoxWidth(box);
            line.ascent = std::max(line.ascent, Ascent(box));
            line.descent = std::max(line.descent, static_cast<int>(box->Descent()));
        }
        top += line.ascent + line.descent;
        width = std::max(width, line.width);
    }
    descent_ = GuiClamp16(top - (lines_.empty() ? 0 : lines_.front().ascent));
    SetSize(width, top);
}

void MthWrapRowBox::MoveTo(GuiPoint point) {
    MthBox::MoveTo(point);
    for (int l = 0; l < LineCount(); ++l) {
        const Line& line = LineAt(l);
        int x = point.x;
        const int baseline = point.y + line.top + line.ascent;
        for (int i = line.firstChild; i < LineEndChild(l); ++i) {
            MthBox* box = ChildAt(i);
            box->MoveTo(GuiPoint{GuiClamp16(x), GuiClamp16(baseline - Ascent(box))});
            x += MthBoxWidth(box);
        }
    }
}

// ---- places ----

int MthWrapRowBox::ChildAtPoint(GuiPoint point) const {
    int l = 0;
    while (l + 1 < LineCount()) {
        const Line& line = LineAt(l);
        if (point.y < bounds_.top + line.top + line.ascent + line.descent) break;
        ++l;
    }
    const int end = LineEndChild(l);
    for (int i = LineAt(l).firstChild; i < end; ++i)
        if (point.x < ChildAt(i)->Bounds().right) return i;
    return std::max(LineAt(l).firstChild, end - 1);
}

int MthWrapRowBox::OffsetNearest(GuiPoint point) const {
    const int child = ChildAtPoint(point);
    const MthBox* box = ChildAt(child);
    return ChildStart(child) + std::clamp(box->OffsetNearest(point), 0, box->Length());
}

int MthWrapRowBox::OffsetBefore(GuiPoint point) const {
    if (!bounds_.ContainsXY(point.x, point.y)) return -1;
    const int child = ChildAtPoint(point);
    const int local = ChildAt(child)->OffsetBefore(point);
    return local < 0 ? -1 : ChildStart(child) + local;
}

int MthWrapRowBox::OffsetAfter(GuiPoint point) const {
    const int child = ChildAtPoint(point);
    const int local = ChildAt(child)->OffsetAfter(point);
    return local < 0 ? -1 : ChildStart(child) + local;
}

MthCursorPos MthWrapRowBox::PositionAt(GuiPoint point) {
    return ChildAt(ChildAtPoint(point))->PositionAt(point);
}

int MthWrapRowBox::MoveCursor(MthCursorPos& pos, int direction, bool enter) {
    const int answer = MthRowBox::MoveCursor(pos, direction, enter);
    if (answer != MthMove::kAtEdge || (direction != MthDir::kUp && direction != MthDir::kDown))
        return answer;
    // Up and down go to the neighbouring line, as near the same x as it allows.
    int line = 0;
    if (pos.IsIn(this)) {
        line = LineOfOffset(pos.Offset());
    } else {
        const int child = ChildHoldingPlace(pos.Box());
        if (child < 0) return answer;
        line = LineOfChild(child);
    }
    const int target = line + (direction == MthDir::kUp ? -1 : 1);
    if (target < 0 || target >= LineCount()) return answer;
    const Line& to = LineAt(target);
    const GuiPoint point{pos.GetPoint().x, GuiClamp16(bounds_.top + to.top + to.ascent)};
    pos = MthCursorPos(this, OffsetNearest(point));
    return MthMove::kMoved;
}

// ---- editing ----

int MthWrapRowBox::ChildHoldingPlace(const MthBox* box) const {
    if (box == nullptr) return -1;
    for (int i = 0; i < ChildCount(); ++i) {
        MthBox* child = ChildAt(i);
        if (child == box || child->ContainsBox(box)) return i;
    }
    return -1;
}

int MthWrapRowBox::ChildAtOffsetOrZero(int offset) const {
    int start = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        start += ChildAt(i)->Length();
        if (offset < start) return i;
    }
    return std::max(0, ChildCount() - 1);
}

RefHandle MthWrapRowBox::CopyRange(int from, int to) {
    RefHandle copy = MthRowBox::CopyRange(from, to);
    MthBox* box = MthBoxOf(copy);
    if (MthTextBox* run = MthAsPlainText(box)) {
        run->SetHideLast(0);
    } else if (MthRowBox* row = MthAsRow(box)) {
        for (int i = 0; i < row->ChildCount(); ++i)
            if (MthTextBox* part = MthAsPlainText(row->ChildAt(i))) part->SetHideLast(0);
        row->Normalize(nullptr);
        // Runs that were lines may now be one run.
        if (row->ChildCount() == 1) return RefHandle(row->ChildAt(0));
    }
    return copy;
}

RefHandle MthWrapRowBox::RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                       int& status) {
    const int child = at.IsIn(this) ? -1 : ChildHoldingPlace(at.Box());
    if (child < 0) return MthRowBox::RemoveEmptyAt(at, direction, cursor, status);
    return Edited(child, child,
                  [&] { return MthRowBox::RemoveEmptyAt(at, direction, cursor, status); });
}

RefHandle MthWrapRowBox::DeleteRange(const MthRange& range, MthCursorPos& cursor) {
    // A range of the row itself is cut through CutRange below.
    if (range.Box() == this) return MthRowBox::DeleteRange(range, cursor);
    const int child = ChildHoldingPlace(range.Box());
    if (child < 0) return RefHandle(this);
    return Edited(child, child, [&] { return MthRowBox::DeleteRange(range, cursor); });
}

RefHandle MthWrapRowBox::CutRange(int from, int to) {
    return Edited(ChildAtOffsetOrZero(from), ChildAtOffsetOrZero(to),
                  [&] { return MthRowBox::CutRange(from, to); });
}

RefHandle MthWrapRowBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return InsertBoxAt(box, cursor.Offset(), cursor);
    const int child = ChildHoldingPlace(cursor.Box());
    if (child < 0) return MthRowBox::InsertBox(cursor, box);
    return Edited(child, child, [&] { return MthRowBox::InsertBox(cursor, box); });
}

RefHandle MthWrapRowBox::InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    return Edited(child, child, [&] { return MthRowBox::InsertBoxAt(box, offset, cursor); });
}

RefHandle MthWrapRowBox::InsertText(MthCursorPos& cursor, const MbString& text) {
    if (cursor.IsIn(this)) return InsertTextAt(text, cursor.Offset(), cursor);
    const int child = ChildHoldingPlace(cursor.Box());
    if (child < 0) return MthRowBox::InsertText(cursor, text);
    return Edited(child, child, [&] { return MthRowBox::InsertText(cursor, text); });
}

RefHandle MthWrapRowBox::InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    return Edited(child, child, [&] { return MthRowBox::InsertTextAt(text, offset, cursor); });
}

// ---- selections ----

GuiRect MthWrapRowBox::LineRect(int from, int to, int line, bool& last) const {
    last = true;
    const int first = LineOfOffset(from);
    // The line of the last selected character.
    int lastLine = first;
    while (lastLine + 1 < LineCount() && LineAt(lastLine + 1).firstOffset < to) ++lastLine;
    const int l = first + line;
    if (line < 0 || l > lastLine) return GuiRect{};
    last = l == lastLine;
    const Line& at = LineAt(l);
    const int lineStart = at.firstOffset;
    const int lineEnd = l + 1 < LineCount() ? LineAt(l + 1).firstOffset : Length();
    auto x = [&](int offset) {
        if (offset <= lineStart) return static_cast<int>(bounds_.left);
        if (offset >= lineEnd && l + 1 < LineCount()) return bounds_.left + at.width;
        return static_cast<int>(CaretSegment(offset).x0);
    };
    const int left = l == first ? x(from) : bounds_.left;
    const int right = last ? x(to) : bounds_.left + at.width;
    const int top = bounds_.top + at.top;
    return GuiRect(GuiClamp16(left), GuiClamp16(top), GuiClamp16(right),
                   GuiClamp16(top + at.ascent + at.descent));
}

// ---- the line services of every box ----

namespace {

bool IsWordChar(std::uint32_t code) {
    if (code == 13 || code == 32) return false;
    static constexpr char kOperators[] = "+-*/^=<>()[]{},;:!&|'\"";
    return code > 0xFF ||
           std::string_view(kOperators).find(static_cast<char>(code)) == std::string_view::npos;
}

// The character at a row offset when a text run holds it, else 0.
std::uint32_t FlowCharAt(const MthRowBox& row, int offset) {
    int start = 0;
    for (int i = 0; i < row.ChildCount(); ++i) {
        const MthBox* child = row.ChildAt(i);
        if (offset < start + child->Length()) {
            const MthTextBox* run = MthAsPlainText(child);
            return run != nullptr ? run->Text().CharAtIndex(offset - start) : 0;
        }
        start += child->Length();
    }
    return 0;
}

}  // namespace

int MthBox::CompareOffsets(int first, int second) const {
    if (Kind() != MthKind::kWrapRow) return -1;
    return first < second ? -1 : (first > second ? 1 : 0);
}

RefHandle MthBox::WrapLines(int width) {
    if (MthWrapRowBox* wrapped = MthAsWrapRow(this)) {
        wrapped->Rewrap(width);
        return RefHandle(this);
    }
    // A plain row gives its children as they are, so places inside them stay.
    std::vector<RefHandle> boxes;
    if (const MthRowBox* row = MthAsRow(this)) {
        for (int i = 0; i < row->ChildCount(); ++i) boxes.emplace_back(row->ChildAt(i));
    } else {
        boxes.emplace_back(this);
    }
    auto* wrapped = new MthWrapRowBox(std::move(boxes));
    const RefHandle held(wrapped);
    wrapped->Rewrap(width);
    return held;
}

RefHandle MthBox::UnwrapLines() {
    const MthWrapRowBox* wrapped = MthAsWrapRow(this);
    if (wrapped == nullptr) return RefHandle(this);
    // Neighbouring runs of one flow become one run again, built in one pass.
    std::vector<RefHandle> boxes;
    const int n = wrapped->ChildCount();
    for (int i = 0; i < n;) {
        MthBox* child = wrapped->ChildAt(i);
        const MthTextBox* run = MthAsPlainText(child);
        if (run == nullptr) {
            boxes.emplace_back(child);
            ++i;
            continue;
        }
        int end = i + 1;
        int bytes = run->Text().ByteLength();
        for (; end < n; ++end) {
            const MthTextBox* next = MthAsPlainText(wrapped->ChildAt(end));
            if (next == nullptr || !SameFlow(*run, *next, bytes)) break;
            bytes += next->Text().ByteLength();
        }
        if (end == i + 1 && !run->HideLast()) {
            boxes.emplace_back(child);
        } else {
            std::string text;
            text.reserve(static_cast<std::size_t>(bytes));
            for (int k = i; k < end; ++k) {
                const MbString& part = MthAsPlainText(wrapped->ChildAt(k))->Text();
                AppendChars(text, part, 0, part.ByteLength());
            }
            MthTextBox* merged = MthTextBox::FromStringStyled(MbString(text.c_str()), run->Mode());
            merged->SetFont(run->GetFont());
            boxes.emplace_back(merged);
        }
        i = end;
    }
    return MthJoinRow(std::move(boxes));
}

MthCursorPos MthBox::MapPositionToRowOffset(const MthCursorPos& pos) {
    MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr || pos.IsIn(this)) return pos;
    int start = 0;
    for (int i = 0; i < row->ChildCount(); ++i) {
        if (pos.IsIn(row->ChildAt(i))) return MthCursorPos(this, start + pos.Offset());
        start += row->ChildAt(i)->Length();
    }
    return pos;
}

int MthBox::LineCount() const {
    const MthWrapRowBox* wrapped = MthAsWrapRow(this);
    return wrapped != nullptr ? wrapped->LineCount() : 1;
}

int MthBox::LineOfOffset(int offset) const {
    const MthWrapRowBox* wrapped = MthAsWrapRow(this);
    return wrapped != nullptr ? wrapped->LineOfOffset(offset) : 0;
}

int MthBox::LineStartOffset(int line) const {
    const MthWrapRowBox* wrapped = MthAsWrapRow(this);
    if (wrapped == nullptr || line <= 0) return 0;
    return line < wrapped->LineCount() ? wrapped->LineAt(line).firstOffset : Length();
}

int MthBox::LineEndOffset(int line) const {
    const MthWrapRowBox* wrapped = MthAsWrapRow(this);
    if (wrapped == nullptr || line + 1 >= wrapped->LineCount()) return Length();
    return wrapped->LineAt(std::max(line, 0) + 1).firstOffset;
}

void MthBox::OffsetToLineOffset(int offset, int& line, int& column) const {
    line = LineOfOffset(offset);
    column = offset - LineStartOffset(line);
}

int MthBox::LineOffsetToOffset(int line, int column) const {
    line = std::clamp(line, 0, LineCount() - 1);
    return std::clamp(LineStartOffset(line) + column, LineStartOffset(line), LineEndOffset(line));
}

RefHandle MthBox::DeleteContent(MthCursorPos& cursor) {
    return DeleteRange(MthRange(this, 0, Length()), cursor);
}

RefHandle MthBox::ClearAtCursor(MthCursorPos& cursor) {
    if (Kind() != MthKind::kWrapRow) return DeleteContent(cursor);
    const MthRange line = SelectLineAt(cursor);
    return DeleteRange(line, cursor);
}

GuiRect MthBox::LineRectOfRange(int from, int to, int line, bool& last) const {
    if (const MthWrapRowBox* wrapped = MthAsWrapRow(this))
        return wrapped->LineRect(from, to, line, last);
    last = true;
    return line == 0 ? RangeRect(from, to) : GuiRect{};
}

MthRange MthBox::SelectLineAt(const MthCursorPos& pos) {
    MthWrapRowBox* wrapped = MthAsWrapRow(this);
    if (wrapped == nullptr) return MthRange(this, 0, Length());
    const MthCursorPos at = MapPositionToRowOffset(pos);
    int line = 0;
    if (at.IsIn(this)) {
        line = wrapped->LineOfOffset(at.Offset());
    } else {
        // A place deeper down: the line of the child that holds it.
        for (int i = 0; i < wrapped->ChildCount(); ++i) {
            MthBox* child = wrapped->ChildAt(i);
            if (child->ContainsBox(at.Box())) {
                line = wrapped->LineOfChild(i);
                break;
            }
        }
    }
    return MthRange(this, LineStartOffset(line), LineEndOffset(line));
}

MthRange MthBox::SelectWordAt(const MthCursorPos& pos) {
    const MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr) return MthRange(this, 0, Length());
    const MthCursorPos at = MapPositionToRowOffset(pos);
    if (!at.IsIn(this)) {
        // Inside a structure: the structure is the word.
        int start = 0;
        for (int i = 0; i < row->ChildCount(); ++i) {
            MthBox* child = row->ChildAt(i);
            if (child->ContainsBox(at.Box())) return MthRange(this, start, start + child->Length());
            start += child->Length();
        }
        return MthRange(this, 0, Length());
    }
    int from = at.Offset();
    int to = at.Offset();
    while (from > 0 && IsWordChar(FlowCharAt(*row, from - 1)) && FlowCharAt(*row, from - 1) != 0)
        --from;
    while (to < Length() && IsWordChar(FlowCharAt(*row, to)) && FlowCharAt(*row, to) != 0) ++to;
    if (from == to && to < Length() && FlowCharAt(*row, to) == 0) ++to;  // a structure at the place
    return MthRange(this, from, to);
}

bool MthBox::CanTakeLinesAt(const MthCursorPos& pos) const {
    if (pos.IsIn(this)) return true;
    const MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr) return false;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (pos.IsIn(row->ChildAt(i))) return true;
    return false;
}

RefHandle MthInsertTextLines(const RefHandle& root, MthCursorPos& cursor, const MbString& text,
                             const GuiFont* font) {
    MthBox* box = MthBoxOf(root);
    if (box == nullptr) return root;
    if (box->CanTakeLinesAt(cursor)) return box->InsertTextInFont(cursor, text, font);
    // Inside a structure there are no lines: the breaks become blanks.
    MbString flat(text);
    flat.ReplaceAll(13, 32);
    return box->InsertTextInFont(cursor, flat, font);
}

}  // namespace tl
