#include "gui/gui_scroll_bar.h"

#include <array>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_thumb.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint8_t kClear = 255;  // the colour key: the button shows through
constexpr int kArrowSide = GuiScrollBar::kThickness - 1;

// An 8-bit picture made from rows of '#' (ink) and other characters (the
// key), or '.' for paper when paper is asked for.
template <size_t W, size_t H>
struct Picture {
    std::array<uint8_t, W * H> pixels{};
    GuiBitmap bitmap;

    Picture(const std::array<const char*, H>& rows, uint8_t other) {
        for (size_t y = 0; y < H; ++y)
            for (size_t x = 0; x < W; ++x) pixels[y * W + x] = rows[y][x] == '#' ? 1 : other;
        bitmap.flags = GuiBitmap::kNotOwned;
        bitmap.bitsPerPixel = 8;
        bitmap.width = uint16_t(W);
        bitmap.height = uint16_t(H);
        bitmap.colorKey = kClear;
        bitmap.data = pixels.data();
    }
};

const GuiBitmap* UpArrow() {
    static const Picture<7, 4> p({"...#...", "..###..", ".#####.", "#######"}, kClear);
    return &p.bitmap;
}

const GuiBitmap* DownArrow() {
    static const Picture<7, 5> p({".......", "#######", ".#####.", "..###..", "...#..."}, kClear);
    return &p.bitmap;
}

const GuiBitmap* LeftArrow() {
    static const Picture<4, 7> p({"...#", "..##", ".###", "####", ".###", "..##", "...#"}, kClear);
    return &p.bitmap;
}

const GuiBitmap* RightArrow() {
    static const Picture<5, 7> p({".#...", ".##..", ".###.", ".####", ".###.", ".##..", ".#..."},
                                 kClear);
    return &p.bitmap;
}

GuiRect Square(int left, int top) {
    return GuiRect(int16_t(left), int16_t(top), int16_t(left + kArrowSide),
                   int16_t(top + kArrowSide));
}

GuiBitmapButton* MakeArrow(const GuiRect& square, const GuiBitmap* picture, uint16_t id) {
    auto* arrow = new GuiBitmapButton(square, picture, id, GuiScrollBar::kArrowStyle,
                                      GuiType::kScrollArrow, true);
    arrow->AddStatus(GuiStatus::kNonClient);
    arrow->RemoveStatus(GuiStatus::kCanFocus);
    return arrow;
}

}  // namespace

GuiRect GuiInsetAcross(GuiRect r, bool vertical, int n) {
    return GuiInsetAlong(r, !vertical, n);
}

GuiRect GuiInsetAlong(GuiRect r, bool vertical, int n) {
    int16_t& nearEdge = vertical ? r.top : r.left;
    int16_t& farEdge = vertical ? r.bottom : r.right;
    nearEdge = int16_t(nearEdge + n);
    farEdge = int16_t(farEdge - n);
    return r;
}

bool GuiScrollInfoEqual(const GuiScrollInfo& a, const GuiScrollInfo& b) {
    return a.minimum == b.minimum && a.maximum == b.maximum && a.position == b.position &&
           a.step == b.step && a.visible == b.visible;
}

const GuiBitmap& GuiScrollBar::TroughPattern() {
    static const Picture<16, 4> p(
        {"#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#", "#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#"}, 0);
    return p.bitmap;
}

GuiScrollBar::GuiScrollBar(bool vertical, const GuiRect& rect, const GuiScrollInfo& range,
                           uint16_t id)
    : GuiObject(rect, id, GuiBorder::kPlainFrame), vertical_(vertical), range_(range) {
    Build();
    UpdateThumb();
}

GuiScrollBar::GuiScrollBar(bool vertical)
    : GuiObject(GuiRect(), 0, GuiBorder::kPlainFrame), vertical_(vertical) {
    range_ = GuiScrollInfo{0, 1, 0, 1, 1};
    AddStatus(GuiStatus::kNonClient);
    Build();
}

void GuiScrollBar::Build() {
    type_ = vertical_ ? GuiType::kVScrollBar : GuiType::kHScrollBar;
    status_ |= GuiStatus::kEdgeResizable;
    status_ &= uint16_t(~GuiStatus::kCanFocus);
    const GuiRect f = frame_;
    // An attached bar starts empty, both arrows at the origin.
    GuiRect far = Square(0, 0);
    if (!IsAttached())
        far =
            vertical_ ? Square(f.left, f.bottom - kArrowSide) : Square(f.right - kArrowSide, f.top);
    first_ = MakeArrow(Square(f.left, f.top), vertical_ ? UpArrow() : LeftArrow(), kFirstArrowId);
    second_ = MakeArrow(far, vertical_ ? DownArrow() : RightArrow(), kSecondArrowId);
    client_ = GuiInsetAlong(client_, vertical_, kThickness);
    thumb_ = new GuiScrollThumb(vertical_);
    GuiObject::Add(first_, true);
    GuiObject::Add(second_, true);
    GuiObject::Add(thumb_, true);
}

int GuiScrollBar::Along(uint32_t point) const {
    return vertical_ ? GuiPackedY(point) : GuiPackedX(point);
}

// ---- range ----

void GuiScrollBar::SetRange(const GuiScrollInfo& info) {
    range_ = info;
    UpdateThumb();
}

bool GuiScrollBar::QuietClamp() {
    const int16_t old = range_.position;
    if (range_.position < range_.minimum) range_.position = range_.minimum;
    if (range_.position > int16_t(range_.maximum - range_.visible)) {
        range_.position = int16_t(range_.maximum - range_.visible);
        if (range_.position < range_.minimum) range_.position = range_.minimum;
    }
    return range_.position != old;
}

void GuiScrollBar::ClampPosition() {
    const int16_t old = range_.position;
    if (!QuietClamp()) return;
    Report(old);
    UpdateThumb();
    Draw();
}

void GuiScrollBar::FillRangeFromParent() {
    auto* window = dynamic_cast<GuiWindow*>(parent_);
    if (!window) return;
    if (vertical_) {
        window->VerticalScrollRange(range_);
    } else {
        window->HorizontalScrollRange(range_);
    }
}

void GuiScrollBar::ResetRange() {
    range_ = GuiScrollInfo{0, 0, 0, 1, 0};
    FillRangeFromParent();
    UpdateThumb();
}

void GuiScrollBar::UpdateThumb() {
    const GuiRect& c = client_;
    GuiRect t = c;
    const int minimum = range_.minimum;
    const int span = range_.maximum - minimum;
    const int visible = range_.visible;
    if (visible < span) {
        const int length = int16_t(Far(c) - Near(c) + 1);
        int thumb = visible * length / span;
        if (thumb < kThickness) thumb = kThickness;
        int nearEdge =
            int16_t(Near(c) + (length - thumb) * (range_.position - minimum) / (span - visible));
        int farEdge = nearEdge + thumb;
        // The thumb at the end overshoots the client by a pixel: the vertical one
        // keeps its length, the horizontal one gets shorter.
        if (farEdge > Far(c)) {
            if (vertical_) nearEdge -= farEdge - Far(c);
            farEdge = Far(c);
        }
        if (vertical_) {
            t.top = int16_t(nearEdge);
            t.bottom = int16_t(farEdge);
        } else {
            t.left = int16_t(nearEdge);
            t.right = int16_t(farEdge);
        }
    }
    thumb_->Resize(t);
    if (IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(client_);
    }
}

// ---- reports ----

void GuiScrollBar::Report(int16_t oldPosition) {
    if (!parent_) return;
    GuiMessage m;
    if (IsAttached()) {
        m.type = vertical_ ? GuiMsg::kScrollVertical : GuiMsg::kScrollHorizontal;
    } else if (id_ != 0) {
        m.type = GuiSignalType(id_, 8);
    } else {
        return;
    }
    m.data = uint16_t(oldPosition);
    m.source = this;
    m.SetWord0(uint32_t(int32_t(range_.position)));
    parent_->Message(m);
}

void GuiScrollBar::Step(int delta, bool reportAlways) {
    const int16_t old = range_.position;
    range_.position = int16_t(range_.position + delta);
    QuietClamp();
    if (!reportAlways && range_.position == old) return;
    Report(old);
    UpdateThumb();
    Draw();
}

void GuiScrollBar::DragReport(const GuiMessage& m) {
    const int length = m.data;
    const int coordinate = int16_t(m.Word0() & 0xFFFF);
    const int clientStart = Near(client_);
    const int clientLength = Far(client_) - clientStart + 1;
    int travel = (range_.maximum - range_.visible - range_.minimum) * (coordinate - clientStart);
    if (clientLength != length) travel /= clientLength - length;
    const int16_t fresh = int16_t(range_.minimum + travel);
    if (fresh == range_.position) return;
    const int16_t old = range_.position;
    range_.position = fresh;
    QuietClamp();
    // Only the vertical bar drops a drag that the clamp undid.
    if (vertical_ && range_.position == old) return;
    Report(old);
}

// ---- messages, geometry, drawing ----

void GuiScrollBar::PlaceAttached() {
    if (!parent_) return;
    const GuiRect& c = parent_->Client();
    const bool longer = (parent_->GetStyle() & GuiBorder::kMask) != GuiBorder::kPlainFrame;
    GuiRect r =
        vertical_ ? GuiRect(int16_t(c.right + 1), c.top, int16_t(c.right + kThickness), c.bottom)
                  : GuiRect(c.left, int16_t(c.bottom + 1), c.right, int16_t(c.bottom + kThickness));
    if (longer) r = GuiInsetAlong(r, vertical_, -1);
    GuiSendResize(this, r);
}

uint16_t GuiScrollBar::Message(GuiMessage& m) {
    const uint16_t firstArrow = GuiSignalType(kFirstArrowId, 8);
    const uint16_t secondArrow = GuiSignalType(kSecondArrowId, 8);
    switch (m.type) {
        case GuiMsg::kShow:
        case GuiMsg::kParentResized:
            GuiObject::Message(m);
            if (IsAttached()) {
                FillRangeFromParent();
                PlaceAttached();
            } else {
                UpdateThumb();
            }
            return 0;
        case GuiMsg::kPenDown: {
            const int at = Along(m.Point());
            const GuiRect& t = thumb_->Frame();
            int delta = 0;
            if (at < Near(t)) {
                delta = -range_.visible;
            } else if (at > Far(t)) {
                delta = range_.visible;
            }
            Step(delta, true);
            return 0;
        }
        case GuiMsg::kScrollVertical:
        case GuiMsg::kScrollHorizontal:
            if ((m.type == GuiMsg::kScrollVertical) != vertical_) break;
            DragReport(m);
            return 0;
        default:
            if (m.type == firstArrow) {
                Step(-range_.step, false);
                return 0;
            }
            if (m.type == secondArrow) {
                Step(range_.step, false);
                return 0;
            }
            break;
    }
    return GuiObject::Message(m);
}

void GuiScrollBar::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    const GuiRect& f = frame_;
    const GuiRect far = vertical_
                            ? GuiRect(f.left, int16_t(f.bottom - kArrowSide), f.right, f.bottom)
                            : GuiRect(int16_t(f.right - kArrowSide), f.top, f.right, f.bottom);
    second_->Resize(far);
    UpdateThumb();
}

void GuiScrollBar::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    const GuiRect& f = frame_;
    s->BeginDraw(this);
    const GuiRect trough = GuiInsetAcross(GuiInsetAlong(f, vertical_, kThickness), vertical_, 1);
    s->DrawRectangle(this, trough, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
    s->TileBitmap(this, GuiInsetAcross(trough, vertical_, 1), &TroughPattern());
    const GuiPen pen{1, colors_[0], 0};
    if (vertical_) {
        s->DrawLine(this, f.right, f.top, f.right, f.bottom, pen, 1, kGuiModeCopy);
        s->DrawLine(this, f.left, f.top, f.left, f.bottom, pen, 1, kGuiModeCopy);
    } else {
        s->DrawLine(this, f.left, f.top + kArrowSide, f.right, f.top + kArrowSide, pen, 1,
                    kGuiModeCopy);
        s->DrawLine(this, f.left, f.top, f.right, f.top, pen, 1, kGuiModeCopy);
    }
    DrawChildren();
    s->EndDraw();
}

}  // namespace tl
