#include "mathdisplay/os_clip_expr.h"

#include <algorithm>
#include <vector>

#include "base/data_in_stream.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "gui/gui_line_raster.h"
#include "gui/gui_math_view.h"
#include "gui/gui_pen.h"
#include "gui/gui_picture.h"
#include "gui/gui_raster.h"
#include "gui/gui_text_raster.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_stored.h"

namespace tl {

bool OsClipExpr::IsKind(int kind) const {
    switch (kind) {
        case OsClipKind::kText:
        case OsClipKind::kExpr:
        case OsClipKind::kPicture:
            return true;
        case OsClipKind::kTextWithLineBreak:
        case OsClipKind::kExprWithLineBreak:
            return MthHasLineBreak(MthBoxOf(tree_));
        default:
            return OsClipData::IsKind(kind);
    }
}

void OsClipExpr::GetExpr(RefHandle& out) const {
    out = tree_;
}

namespace {

void LinearText(const RefHandle& tree, MbString& out) {
    const MthBox* box = MthBoxOf(tree);
    out = box ? box->GetLinearText(nullptr) : MbString();
}

int CheckTree(const RefHandle& tree) {
    return MthCheckTree(tree);
}

void WriteTree(const RefHandle& tree, DataOutStream& out) {
    if (const MthBox* box = MthBoxOf(tree)) box->Write(out);
}

// Draws straight into the rows of a one-bit picture, clipped to it, with the
// ink and the text placement of an on-screen math view.
class PictureMathView : public GuiMathView {
public:
    explicit PictureMathView(GuiBitmap& bitmap)
        : target_(GuiBitmapTarget(bitmap, rows_)),
          clip_{0, 0, bitmap.width - 1, bitmap.height - 1} {}

    void DrawText(GuiPoint point, const MbString& text, const GuiFont* font,
                  int byteCount) override {
        const GuiPoint p = ToTarget(point);
        GuiRasterText(target_, p.x + 1, p.y, text.Text(), kInk, font ? font : GuiGetFont(kTextFont),
                      byteCount, clip_);
    }
    void DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font) override {
        DrawText(point, text, font, -1);
    }
    void DrawLineBetween(GuiPoint a, GuiPoint b) override {
        const GuiPoint p = ToTarget(a);
        const GuiPoint q = ToTarget(b);
        GuiRasterLine(target_, p.x, p.y, q.x, q.y, clip_, 1, 1, kGuiModeCopy);
    }
    void FrameRect(const GuiRect& rect) override {
        const GuiPoint lt = ToTarget({rect.left, rect.top});
        const GuiPoint rb = ToTarget({rect.right, rect.bottom});
        GuiRasterLine(target_, lt.x, lt.y, rb.x, lt.y, clip_, 1, 1, kGuiModeCopy);
        GuiRasterLine(target_, lt.x, rb.y, rb.x, rb.y, clip_, 1, 1, kGuiModeCopy);
        GuiRasterLine(target_, lt.x, lt.y, lt.x, rb.y, clip_, 1, 1, kGuiModeCopy);
        GuiRasterLine(target_, rb.x, lt.y, rb.x, rb.y, clip_, 1, 1, kGuiModeCopy);
    }
    void SetPixel(int x, int y) override {
        const GuiPoint p = ToTarget({GuiClamp16(x), GuiClamp16(y)});
        if (p.x >= 0 && p.y >= 0 && p.x <= clip_.right && p.y <= clip_.bottom)
            GuiRasterPutPixel(target_, p.x, p.y, 1, kGuiModeCopy);
    }
    void InvertBox(const GuiRect& rect, int) override {
        const GuiPoint lt = ToTarget({rect.left, rect.top});
        const GuiPoint rb = ToTarget({rect.right, rect.bottom});
        for (int y = std::max<int>(lt.y, 0); y <= std::min<int>(rb.y, clip_.bottom); ++y)
            for (int x = std::max<int>(lt.x, 0); x <= std::min<int>(rb.x, clip_.right); ++x)
                GuiRasterPutPixel(target_, x, y, 1, kGuiModeInvert);
    }
    std::uint16_t TranslateKey(GuiMessage&) override { return 0; }

private:
    static constexpr GuiPen kInk{1, 1, 0};
    static constexpr int kTextFont = 18;

    std::vector<std::uint8_t*> rows_;
    GuiRaster target_;
    GuiClipBox clip_;
};

void RenderToPicture(const OsClipData& clip, GuiPicture& picture) {
    picture.Free();
    RefHandle tree;
    if (clip.IsKind(OsClipKind::kExprWithLineBreak))
        clip.Dispatch(&tree, OsClipKind::kExprWithLineBreak);
    else if (clip.IsKind(OsClipKind::kExpr))
        clip.GetExpr(tree);
    if (!tree.IsSet()) return;
    // Laid out in a private copy: the clipboard's tree may be shown elsewhere.
    RefHandle copy;
    tree.DetachedCopy(copy);
    MthBox* box = MthBoxOf(copy);
    if (!box) return;
    box->Layout(0);
    box->MoveTo(GuiPoint{0, 0});
    const GuiRect& b = box->Bounds();
    if (b.Width() <= 0 || b.Height() <= 0 || !picture.Allocate(b.Width(), b.Height())) return;
    PictureMathView view(*picture.Bitmap());
    box->Draw(view, 0);
}

std::unique_ptr<OsClipData> ReadExprClip(DataInStream& in) {
    RefHandle tree = MthReadBoxChecked(in);
    if (in.HasError() || !tree.IsSet()) return nullptr;
    return std::make_unique<OsClipExpr>(tree);
}

}  // namespace

void OsClipExprRegister() {
    OsClipServices& hooks = OsClipHooks();
    hooks.linearText = LinearText;
    hooks.checkTree = CheckTree;
    hooks.writeTree = WriteTree;
    hooks.readExprClip = ReadExprClip;
    hooks.renderToPicture = RenderToPicture;
}

}  // namespace tl
