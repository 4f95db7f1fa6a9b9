// A graph window stand-in holding a sub-view and a controller that draws
// into its layers, with the layers read back as pixel sets.
#pragma once

#include <memory>
#include <set>
#include <utility>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "gui/gui_formula_line.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "graph_fixture.h"

namespace tl {

using Pixels = std::set<std::pair<int, int>>;

class LayerWindow : public GraphWindowLink {
public:
    bool GraphFullScreen() const override { return full; }
    GraphSubView* GraphView() const override { return view; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }
    bool full = true;
    GraphSubView* view = nullptr;
};

// A stand-in that also keeps the read-out boxes, the formula line and the
// prompt the controller asks for.
class ReadoutWindow : public LayerWindow {
public:
    GrfValueLabel* GraphReadout(int box) override {
        if (!boxes[box - 1])
            boxes[box - 1] = std::make_unique<GrfValueLabel>(GuiRect(0, 0, 80, 10), "", 0, 0);
        return boxes[box - 1].get();
    }
    void GraphRemoveReadouts() override {
        for (auto& b : boxes) b.reset();
    }
    GuiFormulaLine* GraphFormulaLine() override { return line; }
    void GraphShowPrompt(int id) override { prompt = id; }

    std::unique_ptr<GrfValueLabel> boxes[4];
    GuiFormulaLine* line = nullptr;
    int prompt = 0;
};

class GraphLayerFixture : public GraphFixture {
protected:
    // The sub-view of the full (156 x 177) or half (156 x 77) layout.
    void Build(bool full) {
        window.full = full;
        auto* frame = Make<GuiWindow>(pm, GuiRect(0, 20, 159, 239), GuiBorder::kPlainFrame);
        const GuiRect r = full ? GuiRect(2, 30, 157, 206) : GuiRect(2, 40, 157, 116);
        window.view = new GraphSubView(r, true, &window);
        frame->GuiObject::Add(window.view, false);
        Prepared(0);
    }
    // A new controller on the current view variables, mapped at full height.
    GraphController& Prepared(std::uint16_t format) {
        controller = std::make_unique<GraphController>(&window);
        EXPECT_EQ(controller->PrepareView(controller->View, true), 0);
        controller->Format = format;
        window.view->ClearLayers();
        return *controller;
    }

    static Pixels Read(const GuiBitmap* layer) {
        Pixels out;
        for (int y = 0; y < layer->height; ++y)
            for (int x = 0; x < layer->width; ++x)
                if (layer->data[y * 20 + x / 8] & (0x80 >> (x % 8))) out.insert({x, y});
        return out;
    }
    Pixels Graph() const { return Read(window.view->GraphLayer()); }
    Pixels Overlay() const { return Read(window.view->Overlay()); }
    void Clear() { window.view->ClearLayers(); }

    static Pixels Row(int y, int from = 1, int to = 155) {
        Pixels p;
        for (int x = from; x <= to; ++x) p.insert({x, y});
        return p;
    }
    static Pixels Column(int x, int from = 0, int to = 176) {
        Pixels p;
        for (int y = from; y <= to; ++y) p.insert({x, y});
        return p;
    }

    LayerWindow window;
    std::unique_ptr<GraphController> controller;
};

}  // namespace tl
