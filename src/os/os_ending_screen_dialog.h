// The Picture application's "Ending Screen" dialog: chooses the picture that
// the power-off screen shows ("eScreen"), among the picture variables of all
// folders or the built-in "Default".
#pragma once

#include <cstdint>
#include <vector>

#include "os/os_dialog.h"

namespace tl {

class GuiListBox;

class OsEndingScreenDialog : public OsDialog {
public:
    // The list offers at most this many pictures; a folder with this many
    // or more ends the list.
    static constexpr int kMaxPictures = 100;
    static constexpr int kFolderLimit = 300;
    static constexpr std::uint16_t kViewCommand = 150;

    struct Candidate {
        char folder[9];
        char name[9];
    };

    OsEndingScreenDialog();

    std::uint16_t Message(GuiMessage& message) override;

    const std::vector<Candidate>& Candidates() const { return candidates_; }
    GuiListBox* List() const { return list_; }
    // The chosen candidate; none for "Default".
    const Candidate* Selected() const;

private:
    void Collect();
    void SelectCurrent();
    void View();
    void Set();

    std::vector<Candidate> candidates_;
    GuiListBox* list_ = nullptr;
};

// Builds the dialog and runs it modally; its result.
std::uint16_t OsOpenEndingScreenDialog();

}  // namespace tl
