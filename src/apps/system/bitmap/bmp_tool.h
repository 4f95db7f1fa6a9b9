// The bitmap editor's drawing tools. BmpTool holds the two-tap placement
// shared by the shape tools: a first tap (or press and drag) places the start
// point, a second the end point; the shape then keeps a handle on each point
// until the pen goes down away from both, which commits it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/mb_string.h"
#include "gui/gui_picture.h"
#include "gui/gui_tool.h"

namespace tl {

class BmpCanvas;
struct GuiEvent;

class BmpTool : public GuiTool {
public:
    static constexpr int kHandleRadius = 2;
    static constexpr int kGrabMargin = 4;

    BmpTool(BmpCanvas* canvas, std::uint16_t id);
    BmpTool(const BmpTool& other) = default;

    std::uint16_t Kind() const override { return id_; }
    std::uint16_t Id() const { return id_; }
    virtual void DrawShape() {}
    void PenDown(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    std::uint16_t Char(const GuiEvent& event) override { return OnChar(event); }
    std::uint16_t Key(const GuiEvent& event) override { return OnKey(event); }
    virtual std::uint16_t OnChar(const GuiEvent& event);
    virtual std::uint16_t OnKey(const GuiEvent& event);
    // Commits a complete shape, drops the scratch, redraws.
    virtual void Finish();
    // What the tool does when it is replaced (its pending work ends).
    void End() override { Finish(); }
    virtual void Refresh();
    virtual void Render(int mode, bool invalidate);
    virtual GuiRect Bounds() const;
    std::uint32_t MapPointRaw(const GuiEvent& event);
    virtual std::uint32_t MapPoint(const GuiEvent& event);
    GuiPen GetPen() const;
    int GetWidth() const;
    int GetPattern() const;
    std::uint16_t ColourCommand() const;
    int DrawModeOf() const;
    bool HasShape() const { return showHandles_; }

    std::uint32_t StartPoint() const { return start_; }
    std::uint32_t EndPoint() const { return end_; }
    int PointCount() const { return count_; }
    bool Dragging() const { return dragging_; }
    BmpCanvas* Canvas() const { return canvas_; }
    void SetCanvas(BmpCanvas* canvas) { canvas_ = canvas; }

protected:
    void Store(std::uint32_t point);
    void RedrawCanvas();
    void PostUndo();
    void Scroll(std::uint16_t key);

    BmpCanvas* canvas_;
    std::uint16_t id_;
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
    int count_ = 0;
    int renderMode_ = 1;
    bool showHandles_ = false;
    bool dragging_ = false;
    bool movingStart_ = false;
};

// Freehand: draws into the picture itself.
class BmpPencilTool : public BmpTool {
public:
    BmpPencilTool(BmpCanvas* canvas, std::uint16_t id = 2254, std::uint8_t reserved = 0);
    GuiTool* Clone() const override { return new BmpPencilTool(*this); }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void Finish() override {}
    virtual GuiPen StrokePen() const;
    virtual int StrokeWidth() const;
    // The third option byte, kept with the pencil and not acted on.
    std::uint8_t Reserved() const { return reserved_; }

private:
    std::uint8_t reserved_;
};

class BmpEraserTool : public BmpPencilTool {
public:
    explicit BmpEraserTool(BmpCanvas* canvas) : BmpPencilTool(canvas, 2255) {}
    GuiTool* Clone() const override { return new BmpEraserTool(*this); }
    GuiPen StrokePen() const override { return GuiPen{0, 0, 1}; }
    int StrokeWidth() const override;
};

class BmpLineTool : public BmpTool {
public:
    explicit BmpLineTool(BmpCanvas* canvas, std::uint16_t id = 2256) : BmpTool(canvas, id) {}
    GuiTool* Clone() const override { return new BmpLineTool(*this); }
    void DrawShape() override;
};

class BmpVectorTool : public BmpLineTool {
public:
    explicit BmpVectorTool(BmpCanvas* canvas) : BmpLineTool(canvas, 2257) {}
    GuiTool* Clone() const override { return new BmpVectorTool(*this); }
    void DrawShape() override;
};

// A line snapped to horizontal, vertical or 45 degrees.
class BmpSnapLineTool : public BmpLineTool {
public:
    explicit BmpSnapLineTool(BmpCanvas* canvas) : BmpLineTool(canvas, 2258) {}
    GuiTool* Clone() const override { return new BmpSnapLineTool(*this); }
    std::uint32_t MapPoint(const GuiEvent& event) override;
};

class BmpPolygonTool : public BmpTool {
public:
    static constexpr int kPointMargin = 6;
    explicit BmpPolygonTool(BmpCanvas* canvas) : BmpTool(canvas, 2259) {}
    GuiTool* Clone() const override { return new BmpPolygonTool(*this); }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void Finish() override;
    void Render(int mode, bool invalidate) override;
    GuiRect Bounds() const override;
    void DrawShape() override;
    const std::vector<std::uint32_t>& Points() const { return points_; }

private:
    std::vector<std::uint32_t> points_;
    int grabbed_ = -1;
};

class BmpRectTool : public BmpTool {
public:
    explicit BmpRectTool(BmpCanvas* canvas, std::uint16_t id = 2261) : BmpTool(canvas, id) {}
    GuiTool* Clone() const override { return new BmpRectTool(*this); }
    void DrawShape() override;
};

class BmpSquareTool : public BmpRectTool {
public:
    explicit BmpSquareTool(BmpCanvas* canvas) : BmpRectTool(canvas, 2262) {}
    GuiTool* Clone() const override { return new BmpSquareTool(*this); }
    std::uint32_t MapPoint(const GuiEvent& event) override;
};

class BmpEllipseTool : public BmpTool {
public:
    explicit BmpEllipseTool(BmpCanvas* canvas) : BmpTool(canvas, 2263) {}
    GuiTool* Clone() const override { return new BmpEllipseTool(*this); }
    void DrawShape() override;
    GuiRect Bounds() const override;
};

class BmpCircleTool : public BmpTool {
public:
    explicit BmpCircleTool(BmpCanvas* canvas) : BmpTool(canvas, 2264) {}
    GuiTool* Clone() const override { return new BmpCircleTool(*this); }
    void DrawShape() override;
    GuiRect Bounds() const override;
    // The radius for the rectangle spanned by the two points.
    int Radius() const;
};

// Lifts a rectangle of the picture into a floating picture that moves,
// transforms and is stamped back.
class BmpSelectTool : public BmpRectTool {
public:
    explicit BmpSelectTool(BmpCanvas* canvas);
    BmpSelectTool(const BmpSelectTool& other);
    GuiTool* Clone() const override { return new BmpSelectTool(*this); }
    void DrawShape() override;
    GuiRect Bounds() const override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    std::uint16_t OnKey(const GuiEvent& event) override;
    void Finish() override;
    // Replaced: a floating picture is stamped after an undo snapshot.
    void End() override;
    void Refresh() override;
    bool Floating() const { return floating_.Bitmap() != nullptr; }
    GuiPlacedPicture& FloatingPicture() { return floating_; }
    void MovePlacement(int dx, int dy);

private:
    GuiPlacedPicture floating_;
    GuiRect saved_;
};

// Asks for a line of text and places it as a movable block.
class BmpTextTool : public BmpRectTool {
public:
    static constexpr int kMargin = 3;
    static constexpr int kBufferBytes = 40;
    explicit BmpTextTool(BmpCanvas* canvas);
    BmpTextTool(const BmpTextTool& other);
    GuiTool* Clone() const override { return new BmpTextTool(*this); }
    void DrawShape() override;
    GuiRect Bounds() const override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void Finish() override;
    void InputText();
    // Places the text at the start point as the dialog's answer would.
    void PlaceText(const char* text);
    const MbString& Text() const { return text_; }
    const GuiRect& TextBox() const { return box_; }

private:
    MbString text_;
    GuiRect box_;
};

// Drags the whole canvas inside its window.
class BmpHandTool : public BmpTool {
public:
    explicit BmpHandTool(BmpCanvas* canvas) : BmpTool(canvas, 2253) {}
    GuiTool* Clone() const override { return new BmpHandTool(*this); }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;

private:
    GuiRect frame_;
};

// The text tool's question; replaceable so that tests answer it. Returns the
// dialog's result and fills the buffer.
using BmpAskTextFn = std::uint16_t (*)(char* buffer, int bytes);
BmpAskTextFn& BmpAskText();

// A new tool of the command's class (a pencil for any other command).
BmpTool* BmpMakeTool(BmpCanvas* canvas, std::uint16_t command);

}  // namespace tl
