#include "apps/notefolio/presentation/pres_import.h"

#include <cstring>
#include <string>
#include <vector>

#include "apps/notefolio/presentation/pres_state.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_title_bar.h"
#include "os/os_app_view.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kBarRows = 11;

// A message box titled "Choose" with OK and Cancel, grown by the room of the
// list of files between its text and its buttons. Small enough to stand in
// the half of the screen above the soft keyboard.
class PresChooseDialog : public GuiMessageWindow {
public:
    static constexpr int kListHeight = 11;
    static constexpr int kGap = 4;

    PresChooseDialog(const std::vector<std::string>& names, const std::vector<int>& slots,
                     int* chosen)
        : GuiMessageWindow(kShortForm, "Choose", "Choose a presentation",
                           GuiMessageStyle::kOk | GuiMessageStyle::kCancel, 0, nullptr, nullptr),
          slots_(slots),
          chosen_(chosen) {
        const int grow = kListHeight + kGap;
        for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
            if (c != TitleBar()) c->ShiftAll(0, grow);
        frame_.bottom = std::int16_t(frame_.bottom + grow);
        client_.bottom = std::int16_t(client_.bottom + grow);
        visible_ = frame_;
        // The box draws its text at client top + 8.
        const int top = client_.top + 8 + GuiFontTextHeight(GuiGetFont(kTextFont), ShortText()) + kGap;
        list_ = new GuiListBox(GuiRect(std::int16_t(client_.left + 4), std::int16_t(top),
                                       std::int16_t(client_.right - 4), std::int16_t(top + kListHeight)),
                               kPresChooserListId, 0);
        texts_.reserve(names.size() + 1);
        for (const std::string& n : names) texts_.push_back(n.c_str());
        texts_.push_back(nullptr);
        list_->SetItems(texts_.data());
        list_->FitOpenHeight(false);
        Add(list_, true);
    }

    // The slot of the entry shown, -1 for none.
    int ChosenSlot() const {
        const int index = list_ ? list_->SelectedIndex() : -1;
        if (index < 0 || index >= int(slots_.size())) return slots_.empty() ? -1 : slots_[0];
        return slots_[std::size_t(index)];
    }

    std::uint16_t Message(GuiMessage& message) override {
        // OK records the entry before the box ends.
        if (message.type == GuiSignalType(GuiButtonId::kOk, 8) && chosen_) *chosen_ = ChosenSlot();
        // The soft keyboard came or went: centred again on the space left.
        if (message.type == OsMsg::kKeyboardState) {
            if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(frame_);
            CenterAt(message.PayloadRect(), 3, false);
            if (IsShown()) Draw();
            return 0;
        }
        return GuiMessageWindow::Message(message);
    }

private:
    GuiListBox* list_ = nullptr;
    std::vector<const char*> texts_;
    std::vector<int> slots_;
    int* chosen_;
};

}  // namespace

int PresImportPicture(const char* folder, const char* name) {
    GuiPicture source;
    if (!name || !name[0] || !GuiPictureFromVariable(source, name, folder) || !source.Bitmap()) {
        PresErrorBox(PresBox::kNotFound);
        return 1;
    }
    if (long(source.Width()) * source.Height() > kPresImportMaxPixels) {
        PresErrorBox(PresBox::kInvalidDimension);
        return 1;
    }
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    const int width = pm ? pm->Client().right + 1 : 160;
    const int height = (pm ? pm->Client().bottom + 1 : 240) - kBarRows;
    GuiPicture page(width, height);
    GuiScreen* screen = GuiGetScreen();
    if (!page.Bitmap() || !screen) {
        PresErrorBox(PresBox::kInsufficientMemory);
        return 1;
    }
    screen->BeginBitmapDraw(nullptr, page.Bitmap());
    screen->BitmapRaw(0, 0, *source.Bitmap(),
                      GuiRect(0, 0, std::int16_t(width - 1), std::int16_t(height - 1)), kGuiModeCopy);
    screen->EndBitmapDraw(nullptr);
    char fileFolder[8], pageName[8];
    if (PresCaptureScreen(fileFolder, pageName, 1) != 0) return 1;
    char f[9] = {}, p[9] = {};
    std::memcpy(f, fileFolder, 8);
    std::memcpy(p, pageName, 8);
    if (!GuiPictureToVariable(page, p, f)) {
        PresErrorBox(PresBox::kInsufficientMemory);
        return 1;
    }
    return 0;
}

int PresChooseFile(GuiWindow* over) {
    std::vector<std::string> names;
    std::vector<int> slots;
    for (int i = 0; i < kPresSlots; ++i) {
        char name[9] = {};
        std::uint16_t pages = 0;
        if (OsReadPreFile(i, name) && OsIsFileFolder(name) && OsGetFileCount(name, &pages) &&
            pages > 0) {
            names.emplace_back(name);
            slots.push_back(i);
        }
    }
    if (names.empty()) {
        PresErrorBox(PresBox::kNotSelected);
        return -1;
    }
    int chosen = -1;
    auto* dialog = new PresChooseDialog(names, slots, &chosen);
    if (over != nullptr) dialog->CenterAt(over->Frame(), 3, false);
    OsWindowHolder holder(dialog);
    if (holder.Execute() != GuiButtonId::kOk) return -1;
    return chosen;
}

}  // namespace tl
