// Replotting the background, and drawing a function given as text for the
// program and statistics drawing commands.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_picture.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr std::uint32_t kOfY = 0x208;
constexpr std::uint32_t kPolar = 0x40A;
// Setup flags 19 and 20: a background picture is on, and one was chosen.
constexpr int kFlagBackground = 19;
constexpr int kFlagBackgroundChosen = 20;
constexpr std::uint32_t kNameBytes = 12;

}  // namespace

int GrfDrawPictureVariable(GuiBitmap& bitmap, const char* folder, const char* name, int mode) {
    std::uint8_t type = 0;
    if (!McsGetStoreBlock() || McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0 ||
        type != kOsTypePicture)
        return 0;
    GuiPicture picture;
    if (!GuiPictureFromVariable(picture, name, folder) || !picture.Bitmap()) return 0;
    if (!GuiBitmapIsPlain(bitmap)) return 0;
    std::vector<std::uint8_t*> rows;
    const GuiRaster target = GuiBitmapTarget(bitmap, rows);
    GuiClipBox clip;
    clip.right = bitmap.width - 1;
    clip.bottom = bitmap.height - 1;
    GuiRasterBitmap(target, 0, 0, *picture.Bitmap(), clip, mode);
    return 1;
}

void GraphController::ClearFormulaLine() {
    if (Owner)
        if (GuiFormulaLine* line = Owner->GraphFormulaLine()) line->SetText("");
}

void GraphController::ClearFormulaLineAndRedraw() {
    ClearFormulaLine();
    if (GraphSubView* view = SubView()) {
        view->InvalidateClient();
        view->RedrawNow();
    }
}

int GraphController::RedrawBackground() {
    GraphSubView* view = SubView();
    if (view) view->ClearLayers();
    if (view && view->GraphLayer() && OsGetSetupFlag(kFlagBackground) == 1 &&
        OsGetSetupFlag(kFlagBackgroundChosen) == 1) {
        std::uint8_t folder[kNameBytes + 1] = {};
        std::uint8_t name[kNameBytes + 1] = {};
        int kind = 0;
        if (OsReadListElement("system", "StupPict", kNameBytes, 0, &kind, folder) == 0 &&
            OsReadListElement("system", "StupPict", kNameBytes, 1, &kind, name) == 0)
            GrfDrawPictureVariable(*view->GraphLayer(), reinterpret_cast<const char*>(folder),
                                   reinterpret_cast<const char*>(name), 0);
    }
    const int code = DrawAxesAndGrid();
    if (code != 0 && view) view->ClearLayers();
    return code;
}

int GraphController::Replot() {
    Format = GrfReadFormatBits();
    if (PrepareView(View, true) != 0) {
        if (GraphSubView* view = SubView()) view->ClearLayers();
    } else if (StateWord) {
        RedrawBackground();
    }
    PrepareView(View, false);
    ClearFormulaLineAndRedraw();
    return 0;
}

int GraphController::PlotByVariable(GraphItem& item, int listIndex) {
    auto plot = [&] {
        if (item.Flags & GrfItemFlag::kVarParameter)
            return Sweeps().PlotParametric(item, listIndex);
        if (item.Flags & GrfItemFlag::kVarY) return Sweeps().PlotFunctionOfY(item, listIndex);
        return Sweeps().PlotFunctionOfX(item, listIndex);
    };
    const std::uint32_t list = item.Flags & GrfItemFlag::kList;
    int code = plot();
    // A formula in another variable is tried as a function of y, then as
    // a polar one.
    for (const std::uint32_t next : {kOfY, kPolar}) {
        if (code != kCasUndefinedVariable) break;
        item.Flags = (item.Flags & ~0xFFFu) | next | list;
        item.Stored.reset();
        code = plot();
    }
    return code;
}

int GraphController::DrawFunctionText(const char* text, std::uint32_t flags, bool remove) {
    std::vector<char> tokens(std::strlen(text) * 2 + 16);
    int length = 0, position = 0;
    if (const int code = TxtToTokens(text, tokens.data(), &length, &position)) {
        OsErrorBox(code, false);
        return 1;
    }
    const std::string formula(tokens.data(), std::size_t(length));
    auto made = std::make_unique<GraphItem>(flags | GrfItemFlag::kOwnsText, formula.c_str(), 0, 0);
    GraphItem* item = made.get();
    const bool added = ItemCount < kMaxItems;
    if (added) AddItem(std::move(made));
    if (added && (Format & GrfFormat::kGraphFunction))
        Readouts().ShowItemFormula(ItemCount - 1, true);
    PrepareView(View, true);

    int graphs = 0;
    int code = item->Stored ? 0 : 2;
    for (const char* variable : {"x", "y", "\xED\x6E"}) {
        if (code != 0 && code != kCasUndefinedVariable) break;
        code = CasEvalGraphFunction(item->Stored.get(), variable, &graphs);
        if (code != kCasUndefinedVariable) break;
    }
    if (code == 0) {
        if (graphs < 2) {
            code = PlotByVariable(*item, 0);
        } else {
            for (int i = 1; i <= graphs && code == 0; ++i) {
                item->Flags = GrfItemFlag::kList | GrfGraphTypeToItemFlags(GrfGraphType::kY);
                item->GraphCount = graphs;
                code = PlotByVariable(*item, i);
            }
        }
    }
    PrepareView(View, false);
    ClearFormulaLineAndRedraw();
    if (code != 0) {
        OsErrorBox(code, false);
        ClearItemCache();
        GrfGlobals().stats.deletePlotResultVars();
        return 1;
    }
    if (added && (remove || ItemCount == kMaxItems - 1)) RemoveLastItem();
    return 0;
}

}  // namespace tl
