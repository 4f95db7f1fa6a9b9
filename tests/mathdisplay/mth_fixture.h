// Shared helpers of the natural display tests: a fake font of fixed 6 x 8
// characters installed as the run font, a recording math view that draws
// lines, pixels and frames into a bare frame buffer (for PBM goldens) and only
// records text, and a small structured box built on the shared behaviour.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_line_raster.h"
#include "gui/gui_math_view.h"
#include "gui/gui_raster.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_struct_box.h"
#include "mathdisplay/mth_text_box.h"

namespace tl::test {

inline constexpr int kCharW = 6;
inline constexpr int kCharH = 8;

// Every one-byte code is a blank glyph 6 pixels wide and 8 high.
inline const GuiFont& FakeFont() {
    static const std::vector<std::uint8_t> bits(256 * kCharW / 8 * kCharH, 0);
    static const GuiFont font{0, kCharH, 0, kCharH, 256 * kCharW / 8, 0, 255, 0,
                              nullptr, kCharW, nullptr, bits.data()};
    return font;
}

class MthFixture : public ::testing::Test {
protected:
    MthFixture() {
        HandheldResetAll();
        GuiSetFontEntry(kMthFontId, &FakeFont());
        MthRegisterServices();
    }
    ~MthFixture() override { HandheldResetAll(); }
};

inline RefHandle TextRun(const char* text, int mode = MthTextMode::kEditing) {
    return RefHandle(MthTextBox::FromStringStyled(MbString(text), mode));
}

inline MthTextBox* AsRun(const RefHandle& h) {
    return MthAsText(MthBoxOf(h));
}

inline std::string TextOf(const RefHandle& h) {
    return MthBoxOf(h)->GetLinearTextPlain().Text();
}

// Its children side by side, one pixel apart from the edges, under a line
// along its top; counts its deletions.
class TestStructBox : public MthStructBox {
public:
    explicit TestStructBox(std::vector<RefHandle> children, int kind = MthKind::kFraction)
        : children_(std::move(children)), kind_(kind) {}
    TestStructBox(const TestStructBox& other)
        : MthStructBox(other), children_(other.children_), kind_(other.kind_) {
        CloneChildrenFrom(other);
    }
    ~TestStructBox() override { ++deletions; }

    int Kind() const override { return kind_; }
    TestStructBox* Clone() const override { return new TestStructBox(*this); }
    int ChildCount() const override { return static_cast<int>(children_.size()); }
    RefHandle& ChildAt(int index) override { return children_[static_cast<std::size_t>(index)]; }

    GuiRect MeasureChildren(MthLayoutContext context) override {
        int width = 0, height = 0;
        for (RefHandle& child : children_) {
            MthBox* box = MthBoxOf(child);
            box->Layout(context);
            width += box->Bounds().right - box->Bounds().left;
            height = std::max(height, box->Bounds().bottom - box->Bounds().top);
        }
        return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + 1 + width),
                       GuiClamp16(bounds_.top + 2 + height));
    }
    void PlaceChildren(GuiPoint origin) override {
        int x = origin.x;
        for (RefHandle& child : children_) {
            MthBox* box = MthBoxOf(child);
            box->MoveTo(GuiPoint{GuiClamp16(x), GuiClamp16(origin.y + 2)});
            x += box->Bounds().right - box->Bounds().left;
        }
    }
    MthCursorPos ChildPositionAt(GuiPoint point) override {
        for (RefHandle& child : children_)
            if (point.x < MthBoxOf(child)->Bounds().right) return MthBoxOf(child)->PositionAt(point);
        return MthBoxOf(children_.back())->PositionAt(point);
    }
    void Draw(GuiMathView& view, int fromOffset) const override {
        if (fromOffset != 0) return;
        view.DrawLineBetween({bounds_.left, bounds_.top}, {bounds_.right, bounds_.top});
        MthStructBox::Draw(view, fromOffset);
    }

    static inline int deletions = 0;

private:
    std::vector<RefHandle> children_;
    int kind_;
};

inline RefHandle Struct(std::vector<RefHandle> children, int kind = MthKind::kFraction) {
    return RefHandle(new TestStructBox(std::move(children), kind));
}

// Draws lines, pixels and frames into its own frame buffer; text is only recorded.
class RecordingMathView : public GuiMathView {
public:
    struct TextCall {
        GuiPoint at;
        std::string text;
        int bytes;
        const GuiFont* font;
        bool operator==(const TextCall&) const = default;
    };

    RecordingMathView(int width, int height)
        : width_(width), height_(height), stride_((width + 7) / 8),
          pixels_(static_cast<std::size_t>(stride_ * height), 0) {
        for (int y = 0; y < height; ++y) rows_.push_back(pixels_.data() + y * stride_);
    }

    GuiRaster Raster() const { return GuiRaster{rows_.data(), width_, height_, stride_}; }
    int Pixel(int x, int y) const { return GuiRasterGetPixel(Raster(), x, y); }

    void DrawText(GuiPoint point, const MbString& text, const GuiFont* font, int bytes) override {
        texts.push_back({ToTarget(point), text.Text(), bytes, font});
    }
    void DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font) override {
        texts.push_back({ToTarget(point), text.Text(), text.ByteLength(), font});
    }
    void DrawLineBetween(GuiPoint a, GuiPoint b) override {
        const GuiPoint p = ToTarget(a), q = ToTarget(b);
        // The raster clips to the line's own box, within the target.
        const GuiClipBox clip{std::max(0, std::min<int>(p.x, q.x)), std::max(0, std::min<int>(p.y, q.y)),
                              std::min(width_ - 1, std::max<int>(p.x, q.x)),
                              std::min(height_ - 1, std::max<int>(p.y, q.y))};
        GuiRasterLine(Raster(), p.x, p.y, q.x, q.y, clip, 1, 1, kGuiModeCopy);
    }
    void FrameRect(const GuiRect& r) override {
        DrawLineBetween({r.left, r.top}, {r.right, r.top});
        DrawLineBetween({r.left, r.bottom}, {r.right, r.bottom});
        DrawLineBetween({r.left, r.top}, {r.left, r.bottom});
        DrawLineBetween({r.right, r.top}, {r.right, r.bottom});
    }
    void SetPixel(int x, int y) override {
        const GuiPoint p = ToTarget({GuiClamp16(x), GuiClamp16(y)});
        GuiRasterPutPixel(Raster(), p.x, p.y, 1, kGuiModeCopy);
    }
    void InvertBox(const GuiRect& r, int) override {
        const GuiPoint lt = ToTarget({r.left, r.top}), rb = ToTarget({r.right, r.bottom});
        for (int y = lt.y; y <= rb.y; ++y)
            for (int x = lt.x; x <= rb.x; ++x) GuiRasterPlotPixel(Raster(), x, y, 1, kGuiModeInvert);
    }
    std::uint16_t TranslateKey(GuiMessage&) override { return 0; }

    std::vector<TextCall> texts;

private:
    int width_, height_, stride_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t*> rows_;
};

}  // namespace tl::test
