#include "apps/graph/shared/dialogs/grf_graph_apps.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kSheetWordMessage = 774;
constexpr std::uint32_t kSheetNameBytes = 16;
constexpr int kSheets = 5;

std::uint16_t Send(OsAppView* window, std::uint16_t type, OsApplication* app) {
    if (!window) return 0;
    GuiMessage m;
    m.type = type;
    m.target = window;
    if (app) m.SetPointer0(app);
    return window->Message(m);
}

}  // namespace

void GrfNotifyGraphEditors(bool flag) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    const std::uint16_t editors = flag ? kGrfEditorsReread : kGrfEditorsChanged;
    Send(app->WindowOfType(GrfWindowType::kGraphEditor), editors, nullptr);
    Send(app->WindowOfType(GrfWindowType::kGraph3DEditor), editors, nullptr);
    Send(app->WindowOfType(GrfWindowType::kSequenceEditor), kGrfEditorsChanged, nullptr);
    Send(app->WindowOfType(GrfWindowType::kConicsEditor), kGrfEditorsChanged, nullptr);
    for (const std::uint8_t type : {GrfWindowType::kGraph, GrfWindowType::kGraph3D,
                                    GrfWindowType::kTable, GrfWindowType::kSummaryTable}) {
        OsAppView* window = app->WindowOfType(type);
        if (!window) continue;
        const std::uint16_t answer = Send(window, OsMsg::kMayClose, app);
        if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
        if (answer == 0 && app->HasWindowOfType(GrfWindowType::kProgramLoader) &&
            app->SwapHalves()) {
            if (GuiScreen* s = GuiGetScreen()) s->Invalidate(app->Frame());
            app->Draw();
        }
        return;
    }
}

void GrfRelabelDefaultSheets(const char* oldWord) {
    if (!oldWord) return;
    const char* word = OsGetMessage(kSheetWordMessage);
    for (const char* list : {"Sheet3D", "Sheet"}) {
        for (int i = 0; i < kSheets; ++i) {
            std::uint8_t element[kSheetNameBytes] = {};
            int kind = 0;
            if (OsReadListElement("system", list, kSheetNameBytes, i, &kind, element) != 0)
                continue;
            const std::string number = std::to_string(i + 1);
            const std::string old = oldWord + number;
            const std::string stored(
                reinterpret_cast<const char*>(element),
                strnlen(reinterpret_cast<const char*>(element), kSheetNameBytes));
            if (stored != old) continue;
            const std::string renamed = std::string(word ? word : "") + number;
            std::uint8_t out[kSheetNameBytes] = {};
            std::memcpy(out, renamed.data(),
                        std::min<std::size_t>(renamed.size(), kSheetNameBytes));
            OsSetListElement("system", list, kSheetNameBytes, i, kMcsKindString, out);
        }
    }
}

bool GrfCurrentGraphFullScreen() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return false;
    for (OsAppView* w : {app->ActiveWindow(), app->ActivePartner()}) {
        if (!w || w->TypeCode() != GrfWindowType::kGraph) continue;
        const auto* link = dynamic_cast<const GraphWindowLink*>(w);
        return link && link->GraphFullScreen();
    }
    return false;
}

void GrfRead3DViewVariables(BcdReal out[kGrf3DViewValues]) {
    CasAngleUnitChanged();
    for (int i = 0; i < kGrf3DViewValues; ++i) GrfReadCodeNumber(kGrf3DViewCodes[i], &out[i]);
}

int GrfWrite3DViewVariables(const BcdReal values[kGrf3DViewValues]) {
    int code = GrfWriteCodeNumber(kGrfViewUnitCode, GrfRealInt(OsGetSetupFlag(kFlagAngleUnit)));
    for (int i = 0; i < kGrf3DViewValues; ++i)
        code = GrfWriteCodeNumber(kGrf3DViewCodes[i], values[i]);
    return code;
}

void Graph3DResetViewWindow() {
    static constexpr const char* kDefaults[kGrf3DViewValues] = {
        "-3", "3", "25", "-3", "3", "25", "-3", "3", "20", "70",
        "-3.14159265358979", "3.14159265358979", "-3.14159265358979", "3.14159265358979"};
    BcdReal values[kGrf3DViewValues];
    for (int i = 0; i < kGrf3DViewValues; ++i) values[i] = GrfReal(kDefaults[i]);
    GrfWrite3DViewVariables(values);
}

void GrfNormalizeAngle360(int& angle) {
    if (angle < 0)
        angle += 360;
    else if (angle >= 360)
        angle -= 360;
}

void GrfNormalizeAngle180(int& angle) {
    if (angle < -180)
        angle += 360;
    else if (angle >= 180)
        angle -= 360;
}

}  // namespace tl
