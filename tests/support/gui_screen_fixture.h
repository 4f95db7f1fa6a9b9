// The toolkit fixture with a real 160 x 240 screen installed: a headless
// screen host that records blits, and the root a window with its own clip
// records, as the presentation manager is. Windows made with AddWindow belong
// to the tree.
#pragma once

#include <memory>

#include "gui/gui_headless_screen_host.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "support/gui_fixture.h"

namespace tl {

class GuiScreenFixture : public GuiFixture {
protected:
    GuiScreenFixture() {
        screen = std::make_unique<GuiScreen>(&screenHost, GuiRect(0, 0, 159, 239));
        GuiSetScreen(screen.get());
        root->AddStatus(GuiStatus::kHasViewports);
    }

    // A shown window (its own clip records) added in front of the parent's children.
    GuiObject* AddWindow(GuiObject* parent, const GuiRect& frame) {
        auto* w = new GuiObject(frame, 0, 0);
        w->AddStatus(GuiStatus::kHasViewports | GuiStatus::kWindow);
        parent->Add(w, false);
        return w;
    }

    // Opens a drawing sequence over the whole screen.
    void BeginWholeScreen() {
        screen->BeginDraw(nullptr);
        screen->Invalidate(GuiRect(0, 0, 159, 239));
    }

    const GuiRaster& Raster() const { return screen->Target(); }

    GuiHeadlessScreenHost screenHost;
    std::unique_ptr<GuiScreen> screen;
};

}  // namespace tl
