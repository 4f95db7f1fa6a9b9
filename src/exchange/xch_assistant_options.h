// The question before the Handheld Assistant copies into handhelds, or a
// backup is restored into one: keep what is there or erase it first, and
// (dialog 269 only) whether add-ins go first in the Application Menu.
#pragma once

namespace tl {

inline constexpr int kXchAssistantOptionsId = 254;
inline constexpr int kXchAssistantOptionsAddInsId = 269;

inline constexpr char kXchAssistantOptionsTitle[] = "Handheld Assistant";
inline constexpr char kXchAssistantOptionsGroup[] = "Before We Begin";
inline constexpr char kXchAssistantOptionsText[] =
    "What should the Handheld Assistant do with pre-existing data on each Tallimor that is "
    "connected?\n\n(Note: This decision will not affect 1.x and 2.x Tallimors, they will always "
    "overwrite.)";
inline constexpr char kXchAssistantOptionsKeep[] =
    "Overwrite where necessary otherwise preserve all other pre-existing data.";
inline constexpr char kXchAssistantOptionsErase[] =
    "Erase all existing data (excludes add-in applications) and copy new data.";
inline constexpr char kXchAssistantOptionsAddIns[] =
    "Put add-ins first in Application Menu (3.04 Tallimors or later)";

class CAssistantOptionsDialog {
public:
    // Keep the existing data, or erase it.
    static constexpr int kKeep = 0;
    static constexpr int kErase = 1;

    // A non-zero flag: the dialog with the add-ins check box.
    explicit CAssistantOptionsDialog(int withAddIns) : withAddIns_(withAddIns != 0) {}

    int DialogId() const { return withAddIns_ ? kXchAssistantOptionsAddInsId : kXchAssistantOptionsId; }
    bool HasAddInsBox() const { return withAddIns_; }
    // OK with the controls' states; the box counts only where it is shown.
    void Accept(int choice, bool addInsFirst) {
        choice_ = choice == kErase ? kErase : kKeep;
        addInsFirst_ = withAddIns_ && addInsFirst ? 1 : 0;
    }
    int Choice() const { return choice_; }
    int AddInsFirst() const { return addInsFirst_; }

private:
    bool withAddIns_;
    int choice_ = kKeep;
    int addInsFirst_ = 0;
};

}  // namespace tl
