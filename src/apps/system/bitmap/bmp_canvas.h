// BmpCanvas: the bitmap editor's drawing area. It shows the edited picture
// at zoom 1, 2 or 4, hands pen and key events to the current drawing tool,
// keeps the pen settings and the one-level undo record, and offers the
// drawing primitives the tools use. While a shape is being placed a scratch
// copy of the picture holds the preview; committing copies it back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "base/gui_bitmap.h"
#include "gui/gui_pen.h"
#include "gui/gui_picture.h"
#include "gui/gui_tool_view.h"
#include "gui/os_client_hook.h"

namespace tl {

class BmpCanvas;
class BmpTool;

// Fill pattern n mod 10 (a negative remainder gives 9): 8 x 8, a row a byte.
const GuiBitmap& BmpPatternBitmap(int n);

// The program's one redirect of screen drawing into a bitmap, with one saved
// earlier target.
void BmpBeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap);
void BmpEndBitmapDraw(GuiObject* object, GuiBitmap* bitmap);

// The one-level undo: a copy of the picture that "Undo/Redo" swaps in.
class BmpUndoRecord : public OsClientHook {
public:
    BmpUndoRecord(BmpCanvas* canvas, GuiPicture* picture);
    ~BmpUndoRecord() override;
    void Run() override;
    bool KeepAlive() override { return false; }
    void Finish() override;
    bool HasCopy() const { return copy_ != nullptr; }
    void ForgetCanvas() { canvas_ = nullptr; }

private:
    GuiBitmap* copy_ = nullptr;
    BmpCanvas* canvas_;
    GuiPicture* picture_;
};

class BmpCanvas : public GuiToolView {
public:
    static constexpr int kMaxZoomLevel = 3;
    static constexpr int kPatternCount = 10;

    // options: the three option bytes (floating toolbar, draw opaque,
    // reserved); null for none.
    BmpCanvas(const GuiRect& area, GuiPicture* picture, const std::uint8_t* options);
    ~BmpCanvas() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void Resize(const GuiRect& frame) override;

    // ---- tools ----
    void SelectTool(std::uint16_t command);
    std::uint16_t CurrentToolId();
    BmpTool* CurrentTool();
    void FinishTool();
    void RefreshTool();
    GuiPlacedPicture* FloatingPicture();
    // Makes the tool current at once; the old one ends as when it is replaced.
    void ReplaceTool(BmpTool* tool);

    // ---- zoom ----
    void SetZoom(int level);
    void ZoomIn();
    void ZoomOut();
    void SyncSize();
    int Factor() const { return factor_; }
    int ZoomLevel() const { return level_; }

    // ---- pen ----
    void SetWidth(std::uint16_t value);
    void SetColour(std::uint16_t value);
    void SetFill(std::uint16_t value);
    // The canvas mode (0 opaque, 4 transparent); 4 with a white pen gives 0.
    int DrawMode() const;
    int CanvasMode() const { return GuiContainer::DrawMode(); }
    void SetCanvasMode(int mode) { SetDrawMode(std::uint8_t(mode)); }
    GuiPen Pen() const { return GuiPen{penColour_, fillColour_, std::uint8_t(fillFlag_ ? 1 : 0)}; }
    int PenColour() const { return penColour_; }
    int PenWidth() const { return penWidth_; }
    int Pattern() const { return pattern_; }
    bool FillFlag() const { return fillFlag_; }
    std::uint16_t WidthCommand() const { return std::uint16_t(2266 + penWidth_); }
    std::uint16_t ColourCommand() const { return std::uint16_t(2272 + penColour_); }
    // The fill choice the settings show (2275 to 2284).
    std::uint16_t FillCommand() const;
    std::uint8_t ReservedFlag() const { return reserved_; }

    // ---- scratch and commit ----
    void TakeScratch();
    void DropScratch();
    void BeginDraw(bool preview);
    void EndDraw(bool preview);
    void Commit();
    GuiPicture* Scratch() const { return scratch_.get(); }
    GuiPicture* Picture() const { return picture_; }
    // What the canvas shows: the scratch when there is one.
    const GuiPicture* Shown() const { return scratch_ ? scratch_.get() : picture_; }

    // ---- undo ----
    void SnapshotUndo();
    BmpUndoRecord* UndoRecord() const { return undo_; }
    void UndoRecordGone(BmpUndoRecord* record);

    // ---- primitives, in picture coordinates ----
    void DrawDot(std::uint32_t point, int colour, int width);
    void DrawLineTo(std::uint32_t a, std::uint32_t b, const GuiPen& pen, int width);
    void DrawArrow(std::uint32_t a, std::uint32_t b, const GuiPen& pen, int width);
    void DrawHandle(std::uint32_t point, int radius);
    void DrawPolygon(std::span<const std::uint32_t> points, const GuiPen& pen, int width);
    void FillPatternRect(const GuiRect& rect, int pattern, int width);
    void WipeRect(const GuiRect& rect);
    void InvalidatePictureRect(const GuiRect& rect);
    // Runs a screen drawing into the current target (the bitmap chosen by
    // BeginDraw, else the scratch or the picture) and invalidates the area.
    void PaintTarget(const GuiRect& pictureRect, const std::function<void(GuiScreen&)>& paint);

    // ---- coordinates ----
    std::uint32_t ToPicture(std::uint32_t screenPoint) const;
    GuiRect ToScreen(const GuiRect& pictureRect) const;
    // An event point (relative to the canvas) in picture coordinates.
    std::uint32_t EventToPicture(std::uint32_t eventPoint) const;

    // ---- whole-picture commands ----
    void ClearAll();
    void SelectAll();
    void InvertSelection();
    void FlipVertical();
    void FlipHorizontal();
    void Rotate180();

    // ---- scrolling and redrawing ----
    void ScrollToCentre(std::uint32_t point);
    void ScrollIntoView(const GuiRect& screenRect);
    // Moves the canvas (same size) so that its top-left corner is there.
    void MoveTo(int left, int top);
    void Redraw();
    bool PenCaptured() const;
    void CapturePen();
    void ReleasePen();

private:
    GuiBitmap* TargetBitmap() const;
    void FitParentScrollBars();

    GuiPicture* picture_;
    std::unique_ptr<GuiPicture> scratch_;
    BmpUndoRecord* undo_ = nullptr;
    std::unique_ptr<BmpUndoRecord> ownedUndo_;  // while no application took it
    std::uint8_t penColour_ = 1;
    std::uint8_t fillColour_ = 0;
    bool fillFlag_ = true;
    std::uint8_t penWidth_ = 1;
    std::uint8_t pattern_ = 0;
    int factor_ = 1;
    int level_ = 1;
    std::uint8_t reserved_ = 0;
    int resizeDepth_ = 0;
    GuiBitmap* drawTarget_ = nullptr;  // between BeginDraw and EndDraw
};

}  // namespace tl
