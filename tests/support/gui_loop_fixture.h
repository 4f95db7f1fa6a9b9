// The toolkit with its event loop: a real screen, the presentation manager as
// the root, and an event script on the headless host. Objects made with the
// helpers belong to the tree.
#pragma once

#include <memory>

#include "gui/gui_presentation_manager.h"
#include "support/gui_event_script.h"
#include "support/gui_screen_fixture.h"

namespace tl {

class GuiLoopFixture : public GuiScreenFixture {
protected:
    GuiLoopFixture() {
        root.reset();
        auto manager = std::make_unique<GuiPresentationManager>(GuiRect(0, 0, 159, 239));
        pm = manager.get();
        root = std::move(manager);
    }

    // A shown child of the parent (the root by default), added without focus
    // handling or drawing.
    template <typename T, typename... Args>
    T* Make(GuiObject* parent, Args&&... args) {
        auto* object = new T(std::forward<Args>(args)...);
        parent->GuiObject::Add(object, false);
        return object;
    }

    GuiPresentationManager* pm = nullptr;
    test::GuiEventScript script{host};
};

}  // namespace tl
