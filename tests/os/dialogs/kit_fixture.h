// The shared dialogs on the toolkit's event loop: the presentation manager
// as the root, every library's services installed as at start-up, a
// formatted main memory, and message and error boxes that record what they
// would show instead of running modally.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_presentation_manager.h"
#include "handheld/handheld.h"
#include "support/gui_loop_fixture.h"
#include "support/handheld_algebra.h"

namespace tl {

struct ShownBox {
    std::string title;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

inline std::vector<ShownBox>& ShownBoxes() {
    static std::vector<ShownBox> boxes;
    return boxes;
}

class KitFixture : public GuiLoopFixture {
protected:
    KitFixture() {
        test::OpenAlgebra();
        ShownBoxes().clear();
        BaseOsHooks& os = BaseGlobals().os;
        os.messageBox = [](const char* title, const char* text, int) -> std::uint16_t {
            ShownBoxes().push_back({title ? title : "", text ? text : ""});
            return 1002;
        };
        os.errorBox = [](int code, bool) -> std::uint16_t {
            ShownBoxes().push_back({"code", std::to_string(code)});
            return 1002;
        };
    }

    ~KitFixture() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        test::CloseAlgebra();
    }

    GuiObject* Focus() const { return pm->KeyOwner(); }
};

}  // namespace tl
