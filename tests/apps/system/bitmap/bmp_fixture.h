// A canvas on its own window under the presentation manager, on a small
// picture, with helpers that feed the current tool pen events in picture
// coordinates and read pixels of the committed picture.
#pragma once

#include <memory>
#include <vector>

#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "algebra/kernel/cas_memory.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_container.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl::test {

class BmpCanvasFixture : public GuiLoopFixture {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;

    BmpCanvasFixture() {
        HandheldRegisterAll();
        McsInit();
        CasMemoryReset();
        CasTextBufferOpen();
        // Boxes are counted and answered OK at once.
        boxes = 0;
        BaseOsHooks& os = BaseGlobals().os;
        os.messageBox = [](const char*, const char*, int) -> std::uint16_t { return ++boxes, 1002; };
        os.errorBox = [](int, bool) -> std::uint16_t { return ++boxes, 1002; };
        int index = 0;
        McsCreateFolder("system", &index);
        window = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 239), std::uint16_t{0});
        picture = std::make_unique<GuiPicture>(kWidth, kHeight);
        canvas = new BmpCanvas(GuiRect(0, 0, kWidth - 1, kHeight - 1), picture.get(), nullptr);
        window->GuiObject::Add(canvas, false);
    }
    ~BmpCanvasFixture() override {
        window->Remove(canvas, false);
        delete canvas;
        CasTextBufferClose();
    }

    GuiEvent At(std::uint32_t type, int x, int y) const {
        const int f = canvas->Factor();
        return GuiEvent{type, 0, GuiPackPoint(std::int16_t(x * f), std::int16_t(y * f))};
    }
    void Down(int x, int y) { canvas->OnPenDown(At(GuiEventType::kPenDown, x, y)); }
    void Move(int x, int y) { canvas->OnPenMove(At(GuiEventType::kPenMove, x, y)); }
    void Up(int x, int y) { canvas->OnPenUp(At(GuiEventType::kPenUp, x, y)); }
    void Drag(int x0, int y0, int x1, int y1) {
        Down(x0, y0);
        Move(x1, y1);
        Up(x1, y1);
    }
    void Tap(int x, int y) { Drag(x, y, x, y); }
    void KeyCode(std::uint16_t code) {
        canvas->OnKey(GuiEvent{GuiEventType::kKey, code, 0});
    }
    void Use(std::uint16_t tool) { canvas->SelectTool(tool); }

    bool Ink(int x, int y) const { return Ink(*picture, x, y); }
    static bool Ink(const GuiPicture& p, int x, int y) {
        const GuiBitmap* b = p.Bitmap();
        const int stride = (b->width + 7) / 8;
        return (b->data[y * stride + x / 8] & (0x80 >> (x % 8))) != 0;
    }
    int InkCount(const GuiRect& r) const { return InkCount(*picture, r); }
    static int InkCount(const GuiPicture& p, const GuiRect& r) {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) n += Ink(p, x, y) ? 1 : 0;
        return n;
    }
    std::vector<std::uint8_t> Bytes() const {
        const GuiBitmap* b = picture->Bitmap();
        return std::vector<std::uint8_t>(b->data, b->data + GuiBitmapDataSize(*b));
    }
    void Fill(const GuiRect& r) {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                GuiBitmap* b = picture->Bitmap();
                b->data[y * ((b->width + 7) / 8) + x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
    }
    GuiRaster Raster(std::vector<std::uint8_t*>& rows) const { return GuiBitmapTarget(*picture->Bitmap(), rows); }

    static inline int boxes = 0;
    GuiWindow* window = nullptr;
    std::unique_ptr<GuiPicture> picture;
    BmpCanvas* canvas = nullptr;
};

}  // namespace tl::test
