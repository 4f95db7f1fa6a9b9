// The selection and text tools: a floating picture or a line of text that
// moves before it is stamped into the picture.
#include <algorithm>
#include <cstring>

#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_geometry.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "gui/gui_container.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "os/os_input_dialog.h"

namespace tl {

namespace {

constexpr std::uint16_t kBackspace = GuiEditKeys::Key::kBackspace;
constexpr std::uint16_t kDelete = GuiEditKeys::Key::kDelete;
constexpr std::uint16_t kUp = 606, kDown = 607, kLeft = 608, kRight = 609;
constexpr std::uint32_t kDots = 0x55555555;
constexpr std::uint16_t kEscResult = 1021;
constexpr int kMaxInput = 39;

GuiRect Shifted(const GuiRect& r, int dx, int dy) {
    return GuiRect(BmpC16(r.left + dx), BmpC16(r.top + dy), BmpC16(r.right + dx), BmpC16(r.bottom + dy));
}

void DottedFrame(BmpCanvas* canvas, const GuiRect& r) {
    canvas->PaintTarget(r, [&](GuiScreen& s) { s.DrawPatternFrame(canvas, r, GuiPen{1, 1, 0}, 1, kDots); });
}

std::uint16_t AskWithDialog(char* buffer, int bytes) {
    auto* dialog = new OsInputDialog("Input Text", "", buffer, std::min(bytes - 1, kMaxInput), 0);
    return dialog->RunModal();
}

}  // namespace

// ---- selection ----

BmpSelectTool::BmpSelectTool(BmpCanvas* canvas) : BmpRectTool(canvas, BmpCmd::kSelect) {
    if (canvas_) canvas_->TakeScratch();
}

BmpSelectTool::BmpSelectTool(const BmpSelectTool& other)
    : BmpRectTool(other), floating_(), saved_(other.saved_) {
    floating_.Assign(other.floating_);
}

GuiRect BmpSelectTool::Bounds() const {
    return Floating() ? floating_.Rect() : BmpSpan(start_, end_);
}

void BmpSelectTool::DrawShape() {
    if (!canvas_) return;
    if (Floating()) {
        const GuiRect& r = floating_.Rect();
        const GuiBitmap* bitmap = floating_.Bitmap();
        const int mode = canvas_->CanvasMode();
        canvas_->PaintTarget(r, [&](GuiScreen& s) { s.DrawBitmap(canvas_, r.left, r.top, bitmap, 0, mode); });
    }
    const GuiRect r = Bounds();
    if (renderMode_ == 1 && r.Width() > 1 && r.Height() > 1) DottedFrame(canvas_, r);
}

void BmpSelectTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    const std::uint32_t p = MapPoint(event);
    start_ = p;
    saved_ = floating_.Rect();
    dragging_ = true;
    if (!Floating()) {
        canvas_->TakeScratch();
        floating_.Free();
    } else if (floating_.Rect().ContainsXY(GuiPackedX(p), GuiPackedY(p))) {
        canvas_->TakeScratch();
        Render(1, true);
    } else {
        Finish();
        canvas_->TakeScratch();
    }
    canvas_->CapturePen();
}

void BmpSelectTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_) return;
    if (!Floating()) {
        const std::uint32_t p = MapPoint(event);
        if (count_ == 1) start_ = p;
        Render(1, true);
        RedrawCanvas();
        return;
    }
    const std::uint32_t p = MapPoint(event);
    canvas_->InvalidatePictureRect(floating_.Rect());
    const int dx = GuiPackedX(p) - GuiPackedX(start_), dy = GuiPackedY(p) - GuiPackedY(start_);
    floating_.SetRect(Shifted(saved_, dx, dy));
    Render(1, true);
    RedrawCanvas();
}

void BmpSelectTool::PenUp(const GuiEvent& event) {
    if (!canvas_) return;
    canvas_->ReleasePen();
    if (!dragging_) return;
    MapPoint(event);
    dragging_ = false;
    if (Floating()) return;
    const GuiRect r = Bounds();
    if (r.left == r.right || r.top == r.bottom) {
        Render(1, true);
        RedrawCanvas();
        return;
    }
    GuiPicture* picture = canvas_->Picture();
    if (!picture || !picture->Bitmap()) return;
    canvas_->SnapshotUndo();
    floating_.CopyRect(*picture, r);
    canvas_->WipeRect(r);
    Render(1, true);
    RedrawCanvas();
}

void BmpSelectTool::MovePlacement(int dx, int dy) {
    if (!Floating() || !canvas_) return;
    canvas_->InvalidatePictureRect(floating_.Rect());
    floating_.SetRect(Shifted(floating_.Rect(), dx, dy));
    Render(1, true);
    canvas_->ScrollIntoView(canvas_->ToScreen(floating_.Rect()));
    RedrawCanvas();
}

std::uint16_t BmpSelectTool::OnKey(const GuiEvent& event) {
    if (!canvas_) return 0;
    switch (event.code) {
        case kBackspace:
        case kDelete: {
            const GuiRect r = Bounds();
            canvas_->TakeScratch();
            floating_.Free();
            canvas_->InvalidatePictureRect(r);
            RedrawCanvas();
            end_ = start_;
            return 1;
        }
        case kUp:
        case kDown:
        case kLeft:
        case kRight:
            if (!Floating()) return BmpTool::OnKey(event);
            MovePlacement(event.code == kLeft ? -1 : event.code == kRight ? 1 : 0,
                          event.code == kUp ? -1 : event.code == kDown ? 1 : 0);
            return 1;
        default:
            return BmpTool::OnKey(event);
    }
}

void BmpSelectTool::Finish() {
    if (!canvas_) return;
    if (Floating()) {
        Render(0, true);
        floating_.Free();
        canvas_->DropScratch();
        RedrawCanvas();
    }
}

void BmpSelectTool::End() {
    if (!canvas_) return;
    if (Floating()) {
        canvas_->SnapshotUndo();
        Finish();
    }
    canvas_->DropScratch();
    RedrawCanvas();
}

void BmpSelectTool::Refresh() {
    if (Floating()) {
        Render(1, true);
        RedrawCanvas();
    }
}

// ---- text ----

BmpTextTool::BmpTextTool(BmpCanvas* canvas) : BmpRectTool(canvas, BmpCmd::kText) {
    if (canvas_) canvas_->TakeScratch();
}

BmpTextTool::BmpTextTool(const BmpTextTool& other) : BmpRectTool(other), text_(other.text_), box_(other.box_) {}

GuiRect BmpTextTool::Bounds() const {
    if (text_.ByteLength() == 0) return BmpSpan(start_, end_);
    GuiScreen* s = GuiGetScreen();
    const GuiFont* font = GuiDefaultFont();
    const int width = s ? s->TextWidth(text_.Text(), font) : 0;
    const int height = s ? s->TextHeight(text_.Text(), font) : 0;
    return GuiRect(BmpC16(box_.left - kMargin), BmpC16(box_.top - kMargin), BmpC16(box_.left + width - 1 + kMargin),
                   BmpC16(box_.top + height - 1 + kMargin));
}

void BmpTextTool::DrawShape() {
    if (!canvas_) return;
    const GuiRect r = Bounds();
    if (text_.ByteLength() != 0) {
        GuiPen pen = GetPen();
        pen.flags = 0;
        const char* text = text_.Text();
        canvas_->PaintTarget(r, [&](GuiScreen& s) {
            s.DrawText(canvas_, r.left + kMargin, r.top + kMargin, text, pen, GuiDefaultFont());
        });
    }
    if (renderMode_ == 1 && r.Width() > 1 && r.Height() > 1) DottedFrame(canvas_, r);
}

void BmpTextTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    const std::uint32_t p = canvas_->EventToPicture(event.point);
    if (text_.ByteLength() != 0 && Bounds().ContainsXY(GuiPackedX(p), GuiPackedY(p))) {
        start_ = MapPoint(event);
        Render(1, true);
        canvas_->CapturePen();
        dragging_ = true;
        return;
    }
    Finish();
    RedrawCanvas();
}

void BmpTextTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_) return;
    if (text_.ByteLength() != 0) {
        const std::uint32_t old = end_;
        const std::uint32_t p = MapPoint(event);
        box_ = Shifted(box_, GuiPackedX(p) - GuiPackedX(old), GuiPackedY(p) - GuiPackedY(old));
    } else {
        MapPoint(event);
    }
    Render(1, true);
    RedrawCanvas();
}

void BmpTextTool::PenUp(const GuiEvent& event) {
    if (!canvas_) return;
    canvas_->ReleasePen();
    if (dragging_) {
        MapPoint(event);
        dragging_ = false;
    }
    if (text_.ByteLength() != 0) return;
    Finish();
    start_ = MapPoint(event);
    text_ = MbString();
    InputText();
}

void BmpTextTool::InputText() {
    char buffer[kBufferBytes] = {};
    BmpAskTextFn ask = BmpAskText() ? BmpAskText() : AskWithDialog;
    const std::uint16_t result = ask(buffer, kBufferBytes);
    buffer[kBufferBytes - 1] = 0;
    if (result != kEscResult && buffer[0] != 0) PlaceText(buffer);
    RedrawCanvas();
}

void BmpTextTool::PlaceText(const char* text) {
    if (!canvas_) return;
    canvas_->SnapshotUndo();
    canvas_->TakeScratch();
    text_ = MbString(text);
    box_ = GuiRect(GuiPackedX(start_), GuiPackedY(start_), GuiPackedX(start_), GuiPackedY(start_));
    box_ = Bounds();
    Render(1, true);
}

void BmpTextTool::Finish() {
    if (!canvas_) return;
    if (text_.ByteLength() != 0) {
        Render(0, true);
        text_ = MbString();
        canvas_->DropScratch();
        RedrawCanvas();
    }
}

}  // namespace tl
