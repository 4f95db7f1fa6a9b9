// The check tree of the file dialogs: a list of entries (type 94) whose
// entries (type 95) carry a name, a nesting level, an optional sub-list (a
// folder) and check, open and current marks; walkers that visit every entry
// (counting, deleting, removing all); and the name matching the dialogs use.
// The notebook's names for the same two widgets forward to these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/gui_item_group.h"
#include "gui/gui_prompt.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kCheckTree = 94;       // '^'
constexpr uint8_t kCheckTreeEntry = 95;  // '_'
}  // namespace GuiType

// The marks live in the entry's style word.
namespace GuiCheckTreeMark {
constexpr uint16_t kCurrent = 0x0004;
constexpr uint16_t kLocked = 0x0008;
constexpr uint16_t kChecked = 0x0400;
constexpr uint16_t kOpen = 0x1000;
}  // namespace GuiCheckTreeMark

inline constexpr int kGuiCheckTreeFont = 6;
// Signal 14 (message 142): the current entry changed.
inline constexpr unsigned kGuiCheckTreeCurrentSignal = 14;

class GuiCheckTree;

class GuiCheckTreeEntry : public GuiObject {
public:
    GuiCheckTreeEntry(const char* name, uint16_t id, uint16_t style);
    // A closed folder's sub-list is not in the tree: it goes with the entry.
    ~GuiCheckTreeEntry() override;

    virtual bool IsChecked() const { return Marked(GuiCheckTreeMark::kChecked); }
    // For a folder: 0 nothing checked, 1 everything, -1 mixed (an empty folder 0).
    virtual int SubListState() const;
    virtual bool IsCurrent() const { return Marked(GuiCheckTreeMark::kCurrent); }
    virtual bool IsOpen() const { return Marked(GuiCheckTreeMark::kOpen); }
    virtual bool IsFolder() const { return subList_ != nullptr; }
    virtual void SetCheckMark(bool on) { Mark(GuiCheckTreeMark::kChecked, on); }
    // Makes the entry the tree's current one (focus, signal 14), or clears the mark.
    virtual void SetCurrent(bool on);
    // Opens or closes; a folder with a non-empty sub-list grows by it and
    // shows it under its label, and the lists above are laid out again.
    virtual void SetOpen(bool open);
    virtual void SetSubList(GuiCheckTree* list);

    // The notebook's names.
    int CheckState() const { return SubListState(); }
    bool IsExpanded() const { return IsOpen(); }
    void SetExpanded(bool open) { SetOpen(open); }
    void SetChecked(bool on) { SetCheckMark(on); }
    void AdoptChild(GuiCheckTree* list) { SetSubList(list); }

    const char* Name() const { return label_->Text(); }
    GuiPrompt* Label() const { return label_; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = uint8_t(depth); }
    bool IsLockMarked() const { return Marked(GuiCheckTreeMark::kLocked); }
    void SetLockMark(bool on) { Mark(GuiCheckTreeMark::kLocked, on); }
    GuiCheckTree* SubList() const { return subList_; }
    // The list holding the entry, and the folder entry that owns that list.
    GuiCheckTree* List() const;
    GuiCheckTreeEntry* OwningFolder() const;
    // The entry's frame one text line high.
    GuiRect LabelRect() const;
    // Message 128 + n to the list, with the id as data word.
    void Notify(unsigned n);
    // Grows or shrinks to the label, plus the sub-list while open.
    void FitToSubList();

    // Indent geometry with w the tree font's wide character and d the depth.
    static int Indent(int depth);
    int LabelLeft() const { return frame_.left + Indent(depth_); }
    int MarkerLeft() const;
    int TextLeft(int iconWidth) const { return MarkerLeft() + iconWidth + 2; }

private:
    bool Marked(uint16_t bit) const { return (style_ & bit) != 0; }
    void Mark(uint16_t bit, bool on) { style_ = on ? uint16_t(style_ | bit) : uint16_t(style_ & ~bit); }

    GuiPrompt* label_;
    GuiCheckTree* subList_ = nullptr;
    uint8_t depth_ = 0;
};

class GuiCheckTree : public GuiItemList {
public:
    GuiCheckTree(const GuiRect& rect, GuiObject* owner);

    uint16_t Message(GuiMessage& message) override;
    // The entries one under the other from the top, keeping their left
    // edges and widths; the list ends one pixel below the last.
    void LayOutItems() override;
    // Lays out this list and every list above it.
    void Relayout();

    bool IsEmpty() const { return frame_.bottom - frame_.top + 1 < 4; }
    GuiObject* Owner() const { return owner_; }
    GuiCheckTreeEntry* OwnerEntry() const { return ownerEntry_; }
    void SetOwnerEntry(GuiCheckTreeEntry* entry) { ownerEntry_ = entry; }
    GuiCheckTreeEntry* Current() const { return currentEntry_; }
    void SetCurrentEntry(GuiCheckTreeEntry* entry) { currentEntry_ = entry; }
    GuiCheckTreeEntry* FirstEntry() const;
    GuiCheckTreeEntry* LastEntry() const;

    // The outermost list, and its current entry.
    GuiCheckTree* Root();
    GuiCheckTreeEntry* RootCurrent() { return Root()->Current(); }

    // Navigation; each false (nothing changed) when there is nowhere to go.
    bool MoveTo(GuiCheckTreeEntry* entry);
    bool GoDown();
    bool GoLast();
    bool Up();
    bool Next() { return GoDown(); }
    bool Last() { return GoLast(); }

    // The first entry whose name equals the given one (same length); deep
    // also searches open or closed folders that are not empty.
    using GuiObject::Find;
    GuiCheckTreeEntry* Find(const char* name, bool deep, bool ignoreCase) const;

private:
    GuiObject* owner_;
    GuiCheckTreeEntry* ownerEntry_ = nullptr;
    GuiCheckTreeEntry* currentEntry_ = nullptr;
};

// Visits the entries of a list in order, a folder's sub-list before the folder.
class GuiCheckTreeWalker {
public:
    virtual ~GuiCheckTreeWalker() = default;
    virtual bool VisitEntry(GuiCheckTreeEntry& entry) = 0;
    virtual bool VisitList(GuiCheckTree& list) { return Walk(list); }
    // The results of every visit and-ed.
    bool Walk(GuiCheckTree& list);
};

// Keeps the backslash-separated path of the folders above the entry visited.
class GuiCheckTreePathWalker : public GuiCheckTreeWalker {
public:
    bool VisitList(GuiCheckTree& list) override;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The state of a list: which entry is current, whether some entry or some
// non-folder entry is checked, and the tri-state of the check marks.
class GuiCheckTreeCount : public GuiCheckTreeWalker {
public:
    explicit GuiCheckTreeCount(GuiCheckTree& list) : list_(list) {}
    bool VisitEntry(GuiCheckTreeEntry& entry) override;

    int State();
    bool AnyChecked() { return State() != 0; }
    bool CheckedItem();
    GuiCheckTreeEntry* CurrentEntry();

private:
    void Run();

    GuiCheckTree& list_;
    bool done_ = false;
    int state_ = -2;
    bool checkedItem_ = false;
    GuiCheckTreeEntry* current_ = nullptr;
};

// Deletes what is checked (or current, when asked) through the dialog's
// operation (name and folder path; a folder with an empty name and its own
// path); an entry whose deletion worked leaves the tree.
class GuiCheckTreeDelete : public GuiCheckTreePathWalker {
public:
    using DeleteFn = std::function<bool(const std::string& name, const std::string& path)>;
    GuiCheckTreeDelete(DeleteFn remove, bool currentToo)
        : remove_(std::move(remove)), currentToo_(currentToo) {}
    bool VisitEntry(GuiCheckTreeEntry& entry) override;

private:
    DeleteFn remove_;
    bool currentToo_;
};

// Removes and deletes every entry at every level.
void GuiCheckTreeRemoveAll(GuiCheckTree& list);

// Byte-wise prefix tests and a search that ignores letter case (-1: none).
bool NfoNamePrefix(const char* text, const char* prefix);
bool NfoNamePrefixNoCase(const char* text, const char* prefix);
int NfoFindNoCase(const char* text, const char* part);

using NfoTreeContainer = GuiCheckTree;
using NfoTreeNode = GuiCheckTreeEntry;

}  // namespace tl
