#include "apps/program/prg_text_window.h"

#include <cstring>

#include "algebra/text/txt_text_var.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_tool_bar.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_text_box.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"

namespace tl {

namespace {

constexpr char kNoNameTitle[] = "Text File Contents";
constexpr std::uint8_t kCompressedMode = 1;

GuiRect Grown(const GuiRect& r) {
    return GuiRect(std::int16_t(r.left - 1), std::int16_t(r.top - 1), std::int16_t(r.right + 1),
                   std::int16_t(r.bottom + 1));
}

}  // namespace

PrgTextEditWindow::PrgTextEditWindow(const char* folder, const char* name, const GuiRect& rect,
                                     OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kWindowType;
    std::strncpy(folder_, folder ? folder : "", 8);
    std::strncpy(name_, name ? name : "", 8);
    title_ = name_;
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder_, name_, &type, nullptr, &data, &size) == 0 && type == kPrgProgramType) {
        const std::uint8_t* p = McsPtr(data, size);
        const char* params = nullptr;
        const char* body = nullptr;
        int mode = 0;
        if (p && TxtTextVarMode(p, size, type, &params, &body, &mode) == 0 && mode != kCompressedMode) {
            showable_ = true;
            mode_ = static_cast<std::uint8_t>(mode);
            if (size >= kPrgHeaderBytes) std::memcpy(kind_, p + 8, 2);
            // The body runs to its terminator, inside the variable.
            if (body) {
                const char* end = reinterpret_cast<const char*>(p) + size;
                const char* stop = body;
                while (stop < end && *stop && static_cast<unsigned char>(*stop) != 0xFF) ++stop;
                text_.assign(body, stop);
            }
        }
    }
    if (std::strcmp(name_, kPrgKeptTextName) == 0 && std::strcmp(folder_, kPrgWorkFolder) == 0) {
        std::uint8_t kept[kPrgKeptNameBytes] = {};
        if (McsReadBytes(kPrgWorkFolder, kPrgKeptNameName, 0, kPrgKeptNameBytes, kept) == 0) {
            title_.assign(reinterpret_cast<const char*>(kept), strnlen(reinterpret_cast<const char*>(kept), 8));
        } else {
            title_ = kNoNameTitle;
        }
    }
    box_ = new GuiTextBox(Grown(Client()), 0, GuiTextBoxStyle::kOwnText | GuiTextBoxStyle::kWordWrap,
                          showable_ ? text_.c_str() : "", GuiTextBox::kMaxLength);
    GuiObject::Add(box_, false);
    SetFocusChild(box_);
}

void PrgTextEditWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (box_) box_->Resize(Grown(Client()));
}

void PrgTextEditWindow::Keep() {
    if (!showable_) return;
    // The kept copy never overwrites itself with a failed write.
    if (PrgWriteProgramText(kPrgWorkFolder, kPrgKeptTextName, mode_, text_.c_str(), "") != 0) return;
    McsDeleteVar(kPrgWorkFolder, kPrgKeptNameName);
    std::uint8_t record[kPrgKeptNameBytes] = {};
    std::strncpy(reinterpret_cast<char*>(record), title_ == kNoNameTitle ? "" : title_.c_str(), 8);
    record[9] = mode_;
    std::memcpy(record + 10, kind_, 2);
    McsStoreVar(kPrgWorkFolder, kPrgKeptNameName, kPrgKeptNameType, kPrgKeptNameBytes, record);
}

std::uint16_t PrgTextEditWindow::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kHide || message.type == GuiMsg::kCloseApplication ||
        message.type == OsMsg::kMayClose)
        Keep();
    return OsAppView::Message(message);
}

int PrgOpenTextEditor(const char* folder, const char* name) {
    OsKeyboardHide();
    OsApplication* app = OsCurrentApplication();
    if (!app) return 0;
    // A text window in front is replaced by the new one, in its place; any
    // other window makes room for it.
    OsAppView* active = app->ActiveWindow();
    const GuiRect rect = active ? active->Frame() : app->UpperSlotRect();
    auto* window = new PrgTextEditWindow(folder, name, rect, app);
    app->ReplaceWindow(active, window, true, true);
    window->Draw();
    return 0;
}

void PrgTextEditWindow::BarsBuilt() {
    PrgAddToolButtons(*this, kPrgVarManagerTool);
}

}  // namespace tl
