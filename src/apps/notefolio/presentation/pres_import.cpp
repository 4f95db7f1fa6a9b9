#include "apps/notefolio/presentation/pres_import.h"

#include <cstring>
#include <string>
#include <vector>

#include "apps/notefolio/presentation/pres_state.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_dialog.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kBarRows = 11;
constexpr std::uint16_t kListId = 2300;

class PresChooseDialog : public OsDialog {
public:
    PresChooseDialog(const std::vector<std::string>& names, const std::vector<int>& slots,
                     int* chosen)
        : OsDialog(OsDialogFrame(1, 1), "Choose", nullptr, 0, OsKeyboardMode::kLeave),
          slots_(slots),
          chosen_(chosen) {
        const GuiRect c = Client();
        Add(new GuiPrompt(GuiRect(std::int16_t(c.left + 4), std::int16_t(c.top + 3),
                                  std::int16_t(c.right - 4), std::int16_t(c.top + 12)),
                          "Choose a presentation", 0, GuiPromptStyle::kTextLeft),
            false);
        list_ = new GuiListBox(GuiRect(std::int16_t(c.left + 4), std::int16_t(c.top + 16),
                                       std::int16_t(c.right - 4), std::int16_t(c.top + 16 + 11)),
                               kListId, 0);
        texts_.reserve(names.size() + 1);
        for (const std::string& n : names) texts_.push_back(n.c_str());
        texts_.push_back(nullptr);
        list_->SetItems(texts_.data());
        list_->FitOpenHeight(false);
        Add(list_, true);
        const int w = c.right - c.left;
        Add(new GuiTextButton(GuiRect(std::int16_t(c.left + w / 2 - 50), std::int16_t(c.bottom - 14),
                                      std::int16_t(c.left + w / 2 - 6), std::int16_t(c.bottom - 2)),
                              "OK", GuiButtonId::kOk, GuiButtonStyle::kEnabled),
            false);
        Add(new GuiTextButton(GuiRect(std::int16_t(c.left + w / 2 + 6), std::int16_t(c.bottom - 14),
                                      std::int16_t(c.left + w / 2 + 50), std::int16_t(c.bottom - 2)),
                              "Cancel", GuiButtonId::kCancel, GuiButtonStyle::kEnabled),
            false);
    }

    // The slot of the entry shown, -1 for none.
    int ChosenSlot() const {
        const int index = list_ ? list_->SelectedIndex() : -1;
        if (index < 0 || index >= int(slots_.size())) return slots_.empty() ? -1 : slots_[0];
        return slots_[std::size_t(index)];
    }
    GuiListBox* List() const { return list_; }

    std::uint16_t Message(GuiMessage& message) override {
        // OK records the entry before the dialog ends.
        if (message.type == GuiSignalType(GuiButtonId::kOk, 8) && chosen_) *chosen_ = ChosenSlot();
        // The soft keyboard came or went: centred again on the space left.
        if (message.type == OsMsg::kKeyboardState) {
            if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(frame_);
            CenterAt(message.PayloadRect(), 3, false);
            if (IsShown()) Draw();
            return 0;
        }
        return OsDialog::Message(message);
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
