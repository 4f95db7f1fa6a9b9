#include "apps/graph/shared/window/graph_sub_view.h"

#include <cstring>

#include "apps/graph/shared/window/graph_window_link.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_shared_functions.h"

namespace tl {

namespace {

constexpr int kFlagGController = 23;
constexpr std::uint16_t kWindowStyle = GuiBorder::kPlainFrame;
constexpr std::uint16_t kArrowStyle = GuiButtonStyle::kEnabled | GuiButtonStyle::kBorderless;
constexpr std::uint16_t kLetterStyle = 0x4041;
constexpr int kLetterFont = 6;
constexpr std::uint8_t kLayerColour = 255;
constexpr unsigned kPressSignal = 8;

// The solid triangles of the pan arrows, with a one-pixel blank border: the
// base is 11 pixels and narrows by a pixel on each side per row to one.
constexpr int kArrowLong = 13;
constexpr int kArrowShort = 8;

struct ArrowPicture {
    GuiBitmap bitmap;
    std::uint8_t data[kArrowLong * 2] = {};
};

// Row r (0 at the tip) of the triangle covers the pixels 6 - r to 6 + r
// along its base axis.
ArrowPicture MakeArrow(std::uint16_t key) {
    ArrowPicture a;
    const bool vertical = key == GrfPanKey::kUp || key == GrfPanKey::kDown;
    a.bitmap.width = vertical ? kArrowLong : kArrowShort;
    a.bitmap.height = vertical ? kArrowShort : kArrowLong;
    a.bitmap.colorKey = kLayerColour;
    a.bitmap.flags = GuiBitmap::kNotOwned;
    const int rowBytes = (a.bitmap.width + 7) / 8;
    auto set = [&](int x, int y) { a.data[y * rowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8)); };
    for (int r = 0; r < 6; ++r) {
        // The tip's line: 1 from the border, at the arrow's pointing side.
        const bool tipFirst = key == GrfPanKey::kUp || key == GrfPanKey::kLeft;
        const int line = tipFirst ? 1 + r : kArrowShort - 2 - r;
        for (int p = 6 - r; p <= 6 + r; ++p) {
            if (vertical)
                set(p, line);
            else
                set(line, p);
        }
    }
    return a;
}

const GuiBitmap* ArrowBitmap(std::uint16_t key) {
    static ArrowPicture pictures[4] = {MakeArrow(GrfPanKey::kUp), MakeArrow(GrfPanKey::kDown),
                                       MakeArrow(GrfPanKey::kLeft), MakeArrow(GrfPanKey::kRight)};
    ArrowPicture& p = pictures[key - GrfPanKey::kUp];
    p.bitmap.data = p.data;
    return &p.bitmap;
}

void ScreenSize(int& w, int& h) {
    OsScreenSize(&w, &h);
}

GuiBitmap* NewLayer(int width, int height) {
    GuiScreen* s = GuiGetScreen();
    GuiBitmap* b = s ? s->CreateBitmap(width, height) : GuiNewBitmap(width, height, 1, 0);
    if (b) b->colorKey = kLayerColour;
    return b;
}

void DropLayer(GuiBitmap*& bitmap) {
    if (!bitmap) return;
    if (GuiScreen* s = GuiGetScreen())
        s->DestroyBitmap(bitmap);
    else
        GuiBitmapDelete(bitmap);
    bitmap = nullptr;
}

void Zero(GuiBitmap* b) {
    if (b && b->data) std::memset(b->data, 0, GuiBitmapDataBytes(*b));
}

template <typename T>
void RemoveChild(GuiObject* parent, T*& object) {
    if (!object) return;
    parent->Remove(object, false);
    delete object;
    object = nullptr;
}

GuiRect Box(int left, int top, int width, int height) {
    return GuiRect(std::int16_t(left), std::int16_t(top), std::int16_t(left + width - 1),
                   std::int16_t(top + height - 1));
}

}  // namespace

// ---- GraphArrowButton ----

GraphArrowButton::GraphArrowButton(const GuiRect& rect, const GuiBitmap* bitmap, std::uint16_t id,
                                   GraphWindowLink* link)
    : GuiBitmapButton(rect, bitmap, id, kArrowStyle, GuiType::kBitmapButton, true), link_(link) {
    RemoveStatus(GuiStatus::kCanFocus);
    AddStatus(GuiStatus::kKeyCapture);
}

std::uint16_t GraphArrowButton::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kPenDown) {
        if (link_ && !link_->GraphIsCurrent()) link_->GraphActivate();
        const std::uint16_t answer = GuiBitmapButton::Message(m);
        if (IsPressed()) repeat_ = kRepeatDelay;
        return answer;
    }
    if (m.type == GuiMsg::kPenMove && IsPressed()) {
        if (repeat_ > 0) {
            --repeat_;
        } else if (Frame().Contains(m.Point())) {
            SignalIfEnabled(kPressSignal);
        }
    }
    return GuiBitmapButton::Message(m);
}

// ---- GraphSubView ----

GraphSubView::GraphSubView(const GuiRect& rect, bool withExtraLayers, GraphWindowLink* link)
    : GuiWindow(rect, kWindowStyle), extraLayers_(withExtraLayers ? 1 : 0), link_(link) {
    AllocateLayers();
    UpdateDecorations();
}

GraphSubView::~GraphSubView() {
    FreeLayers();
}

int GraphSubView::HalfLayoutOffset() {
    int w = 0, h = 0;
    ScreenSize(w, h);
    return ((h - 64) - (((h - 50) / 2 - 18) & ~1)) / 2;
}

bool GraphSubView::FullLayout() const {
    return !link_ || link_->GraphFullScreen();
}

GraphArrowButton* GraphSubView::Arrow(std::uint16_t key) const {
    switch (key) {
        case GrfPanKey::kUp:
            return up_;
        case GrfPanKey::kDown:
            return down_;
        case GrfPanKey::kLeft:
            return left_;
        case GrfPanKey::kRight:
            return right_;
        default:
            return nullptr;
    }
}

void GraphSubView::AllocateLayers() {
    int w = 0, h = 0;
    ScreenSize(w, h);
    const int width = w - 4;
    const int height = h - 63;
    if (!graph_) graph_ = NewLayer(width, height);
    if (!extraLayers_) return;
    if (!axis_) axis_ = NewLayer(width, height);
    if (!overlay_) overlay_ = NewLayer(width, height);
    if (!edge_) edge_ = NewLayer(width, 1);
}

void GraphSubView::FreeLayers() {
    DropLayer(graph_);
    DropLayer(axis_);
    DropLayer(overlay_);
    DropLayer(edge_);
}

void GraphSubView::ClearLayers() {
    Zero(graph_);
    Zero(axis_);
    Zero(overlay_);
    Zero(edge_);
    edgePosition_ = kEdgeNone;
}

void GraphSubView::ReallocateAndReplot() {
    FreeLayers();
    AllocateLayers();
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = GuiSignalType(kReDrawCommand, kPressSignal);
        m.data = kReDrawCommand;
        m.target = this;
        q->Push(m);
    }
}

void GraphSubView::ShiftLayersByByte(std::uint16_t key) {
    Zero(axis_);
    for (GuiBitmap* layer : {graph_, overlay_}) {
        if (!layer || !layer->data) continue;
        const int n = int(GuiBitmapRowBytes(*layer));
        if (n < 2) continue;
        for (int y = 0; y < layer->height; ++y) {
            std::uint8_t* row = layer->data + std::size_t(y) * std::size_t(n);
            if (key == GrfPanKey::kRight) {
                for (int i = 0; i < n - 1; ++i) {
                    std::uint8_t v = row[i + 1];
                    if (i == 0) v &= 0x7F;
                    if (i == n - 2) v &= 0xE0;
                    row[i] = v;
                }
                row[n - 1] = 0;
            } else {
                for (int i = n - 1; i > 0; --i) row[i] = i == 1 ? row[0] & 0x3F : row[i - 1];
                row[0] = 0;
            }
        }
    }
}

void GraphSubView::ShowPixel(int column, int row, bool on) {
    const int x = frame_.left + column;
    const int y = frame_.top + row;
    if (!frame_.Contains(GuiPackPoint(std::int16_t(x), std::int16_t(y)))) return;
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->Invalidate(GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x), std::int16_t(y)));
    s->BeginDraw(this);
    s->PutPixelClipped(this, x, y, on ? 1 : 0, kGuiModeCopy);
    s->EndDraw();
}

void GraphSubView::Compose(GuiScreen& s, int dx, int dy, bool axisNumbers, bool panning) {
    const bool full = FullLayout();
    const int x = frame_.left + dx;
    const int y = frame_.top - (full ? 0 : HalfLayoutOffset()) + dy;
    if (panning) {
        const GuiPen paper{colors_[0], colors_[0], GuiPen::kFilled};
        s.DrawRectangle(this, frame_, paper, 0, kGuiModeCopy);
    }
    s.DrawBitmap(this, x, y, graph_, 0, kGuiModeCopy);
    if (!extraLayers_) return;
    s.DrawBitmap(this, x, y, overlay_, 0, kGuiModeOr);
    if (axisNumbers) s.DrawBitmap(this, x, y, axis_, 0, kGuiModeOr);
    if (full || panning || edgePosition_ == kEdgeNone) return;
    int row = frame_.top;
    if (edgePosition_ == kEdgeBelowTop) row = frame_.top + 1;
    if (edgePosition_ == kEdgeBottom) row = frame_.bottom;
    s.DrawBitmap(this, frame_.left, row, edge_, 0, kGuiModeOr);
}

void GraphSubView::DrawSelf(GuiScreen& s) {
    const bool panning = link_ && link_->GraphMode() == 2;
    Compose(s, panning ? link_->GraphPanDx() : 0, panning ? link_->GraphPanDy() : 0, true, panning);
}

void GraphSubView::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    s->Invalidate(frame_);
    DrawSelf(*s);
    DrawChildren();
    s->EndDraw();
}

void GraphSubView::RedrawNow() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    s->Invalidate(frame_);
    Compose(*s, 0, 0, false, false);
    s->EndDraw();
}

void GraphSubView::UpdateDecorations() {
    if (OsGetSetupFlag(kFlagGController) == 1) {
        struct Slot {
            GraphArrowButton*& arrow;
            std::uint16_t key;
        };
        for (const Slot& s : {Slot{up_, GrfPanKey::kUp}, Slot{down_, GrfPanKey::kDown},
                              Slot{left_, GrfPanKey::kLeft}, Slot{right_, GrfPanKey::kRight}}) {
            if (s.arrow) continue;
            s.arrow = new GraphArrowButton(GuiRect(0, 0, 0, 0), ArrowBitmap(s.key), s.key, link_);
            GuiObject::Add(s.arrow, false);
        }
    } else {
        RemoveChild(this, up_);
        RemoveChild(this, down_);
        RemoveChild(this, left_);
        RemoveChild(this, right_);
    }
    if (extraLayers_ && OsGetSetupFlag(kFlagLabels) == 1) {
        for (GuiPrompt** letter : {&xLetter_, &yLetter_}) {
            if (*letter) continue;
            *letter = new GuiPrompt(GuiRect(0, 0, 0, 0), letter == &xLetter_ ? "x" : "y", 0,
                                    kLetterStyle);
            (*letter)->AddStatus(GuiStatus::kCanFocus);
            GuiObject::Add(*letter, false);
        }
    } else {
        RemoveChild(this, xLetter_);
        RemoveChild(this, yLetter_);
    }
    PlaceDecorations();
}

void GraphSubView::PlaceDecorations() {
    int w = 0, h = 0;
    ScreenSize(w, h);
    const GuiRect& f = frame_;
    const int midX = (f.left + f.right) / 2;
    const int midY = (f.top + f.bottom) / 2 + h - (h / 2) * 2;
    const int arrowX = midX + w - ((w - 5) & ~1) - 5;
    if (up_) up_->Resize(Box(arrowX - kArrowLong / 2, f.top, kArrowLong, kArrowShort));
    if (down_)
        down_->Resize(
            Box(arrowX - kArrowLong / 2, f.bottom - kArrowShort + 1, kArrowLong, kArrowShort));
    if (left_)
        left_->Resize(Box(f.left + w - ((w - 5) / 2) * 2 - 5, midY - kArrowLong / 2, kArrowShort,
                          kArrowLong));
    if (right_)
        right_->Resize(
            Box(f.right - kArrowShort + 1, midY - kArrowLong / 2, kArrowShort, kArrowLong));
    const GuiFont* font = GuiGetFont(kLetterFont);
    if (xLetter_) {
        const int width = GuiFontTextWidth(font, "x");
        xLetter_->Resize(
            Box(f.right - width - 1, midY + 15, width + 1, GuiFontTextHeight(font, "x")));
    }
    if (yLetter_) {
        const int x = midX + ((w - 5) & ~1) - w - 10;
        yLetter_->Resize(
            Box(x, f.top + 2, GuiFontTextWidth(font, "y") + 1, GuiFontTextHeight(font, "y")));
    }
}

void GraphSubView::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    PlaceDecorations();
}

std::uint16_t GraphSubView::ToWindow(GuiMessage& m) {
    if (link_) return link_->GraphSubViewMessage(m);
    return parent_ ? parent_->Message(m) : 0;
}

std::uint16_t GraphSubView::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenMove:
        case GuiMsg::kPenDown:
        case GuiMsg::kPenUp:
        case GuiMsg::kKey:
            return ToWindow(m);
        case GuiMsg::kPointerLeave:
        case GuiMsg::kPointerEnter:
            if (!extraLayers_) break;
            if (link_ && link_->GraphMode() != 0) return 0;
            if (m.type == GuiMsg::kPointerLeave) {
                if (link_) link_->GraphStatusRefresh();
                return ToWindow(m);
            }
            if (link_ && !link_->GraphNotFocused()) link_->GraphStatusShowCoordinates();
            return 0;
        default:
            break;
    }
    for (const std::uint16_t key :
         {GrfPanKey::kUp, GrfPanKey::kDown, GrfPanKey::kLeft, GrfPanKey::kRight}) {
        if (m.type != GuiSignalType(key, kPressSignal)) continue;
        if (link_ && link_->GraphNotFocused()) break;
        GuiMessage pan;
        pan.type = GuiMsg::kKey;
        pan.SetKeyCode(key);
        pan.target = parent_;
        pan.source = this;
        return ToWindow(pan);
    }
    return GuiWindow::Message(m);
}

}  // namespace tl
