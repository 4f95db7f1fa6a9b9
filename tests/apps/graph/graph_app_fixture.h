// A running application for the graph library's tests: an application on
// the presentation manager and views that stand in for the graph window, its
// editors and tables, recording what reaches them.
#pragma once

#include <vector>

#include "apps/graph/shared/window/graph_window_link.h"
#include "graph_fixture.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"

namespace tl {

class StandInView : public OsAppView, public GraphWindowLink {
public:
    StandInView(OsApplication* app, std::uint8_t type)
        : OsAppView(OsFullAppRect(), nullptr, nullptr, app) {
        type_ = type;
    }
    std::uint16_t Message(GuiMessage& m) override {
        received.push_back(m.type);
        if (m.type == OsMsg::kMayClose) {
            closeAskedBy = static_cast<OsApplication*>(m.Pointer0());
            return mayCloseAnswer;
        }
        // The editors' notices stop here, as the editors would take them.
        if (m.type == 50072 || m.type == 51144) return 0;
        return OsAppView::Message(m);
    }
    bool GraphFullScreen() const override { return full; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }

    std::vector<std::uint16_t> received;
    OsApplication* closeAskedBy = nullptr;
    std::uint16_t mayCloseAnswer = 1;
    bool full = false;
};

class GraphAppFixture : public GraphFixture {
protected:
    GraphAppFixture() {
        app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
        pm->Add(app, false);
    }
    StandInView* View(std::uint8_t type, bool lower = false) {
        auto* v = new StandInView(app, type);
        if (lower)
            app->AddLowerWindow(v, false);
        else
            app->AddWindow(v, false);
        return v;
    }

    OsApplication* app = nullptr;
};

}  // namespace tl
