// The check tree of the file dialogs: a list of entries (type 94) whose
// entries (type 95) carry a name, a nesting level, an optional sub-list (a
// folder) and check, open, current and lock marks; each entry draws its row
// (check box, folder or lock icon, name) and answers the pen and the keys;
// walkers visit every entry (counting, checking, deleting, removing all,
// searching); and the name matching the dialogs use. The notebook's names
// for the same two widgets forward to these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/gui_item_group.h"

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
// Signals to the list (message 128 + n): 9 unchecked, 10 checked, 11 closed,
// 12 opened, 14 the entry became current.
inline constexpr unsigned kGuiCheckTreeUncheckedSignal = 9;
inline constexpr unsigned kGuiCheckTreeCheckedSignal = 10;
inline constexpr unsigned kGuiCheckTreeClosedSignal = 11;
inline constexpr unsigned kGuiCheckTreeOpenedSignal = 12;
inline constexpr unsigned kGuiCheckTreeCurrentSignal = 14;

// Row geometry: indentation per level and the icons' sizes.
namespace GuiCheckTreeLayout {
constexpr int kIndent = 8;
constexpr int kCheckWidth = 8;
constexpr int kCheckHeight = 7;
constexpr int kFolderWidth = 7;
constexpr int kFolderHeight = 7;
constexpr int kLockWidth = 7;
constexpr int kLockHeight = 8;
}  // namespace GuiCheckTreeLayout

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

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // Sets the mark, on a folder on every entry below too, and redraws.
    void SetChecked(bool on);
    void ToggleCheck() { SetChecked(!IsChecked()); }
    // Asks the tree to make this entry its current one.
    void MakeCurrent();

    // The notebook's names.
    int CheckState() const { return SubListState(); }
    bool IsExpanded() const { return IsOpen(); }
    void SetExpanded(bool open) { SetOpen(open); }
    void AdoptChild(GuiCheckTree* list) { SetSubList(list); }

    const char* Name() const { return text_.c_str(); }
    // Replaces the name and redraws the row.
    void SetText(const char* text);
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

    // Where the row's parts start: the check box, the folder or lock icon
    // and the text.
    int CheckLeft() const { return frame_.left + GuiCheckTreeLayout::kIndent * depth_ + 2; }
    int IconLeft() const { return frame_.left + GuiCheckTreeLayout::kIndent * depth_ + 12; }
    int TextLeft() const { return frame_.left + GuiCheckTreeLayout::kIndent * (depth_ + 1) + 13; }
    // Pen state bits while the pen is on the row.
    static constexpr uint8_t kPenOnCheck = 1;
    static constexpr uint8_t kPenOnFolder = 2;
    static constexpr uint8_t kPenDown = 4;
    uint8_t PenState() const { return pen_; }

private:
    bool Marked(uint16_t bit) const { return (style_ & bit) != 0; }
    void Mark(uint16_t bit, bool on) { style_ = on ? uint16_t(style_ | bit) : uint16_t(style_ & ~bit); }
    uint16_t Key(GuiMessage& message);
    void PenDown(uint32_t point);
    // Draws the row at once, with the tree around it when its size changed.
    void Repaint();

    std::string text_;
    GuiCheckTree* subList_ = nullptr;
    uint8_t depth_ = 0;
    uint8_t pen_ = 0;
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
    // Takes the entry out of the list and deletes it (its queued messages
    // go too); no list keeps it as its current one.
    void DeleteEntry(GuiCheckTreeEntry* entry);
    GuiCheckTreeEntry* FirstEntry() const;
    GuiCheckTreeEntry* LastEntry() const;

    // The outermost list, and its current entry.
    GuiCheckTree* Root();
    GuiCheckTreeEntry* RootCurrent() { return Root()->Current(); }

    // The outermost list of a dialog keeps its frame and scrolls its rows
    // inside it; the lists of folders grow with their rows. With an
    // automatic vertical scroll mode such a list shows a bar while its rows
    // are taller than its client area; the bar's range is in pixels of the
    // rows, from 0 at the first row's top.
    void SetKeepsFrame(bool on) { keepsFrame_ = on; }
    bool KeepsFrame() const { return keepsFrame_; }
    int ScrollOffset() const { return scroll_; }
    // The height of every row, open folders with their rows.
    int ContentHeight() const;
    void VerticalScrollRange(GuiScrollInfo& out) const override;
    // Scrolls a row of the outermost list's content into view (no drawing).
    void ScrollIntoView(const GuiCheckTreeEntry& entry);
    // Draws the outermost list at once.
    void Repaint();

    // Navigation; each false (nothing changed) when there is nowhere to go.
    bool MoveTo(GuiCheckTreeEntry* entry);
    bool GoDown();
    bool GoLast();
    // The row above the current one (the last shown row of an open folder
    // there), or the folder owning the current row's list.
    bool GoUp();
    // The folder owning the current row's list.
    bool GoToFolder() { return Up(); }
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
    // Keeps the offset within the rows, then brings or removes the bar.
    void UpdateScrollBar();
    // Scrolls to the offset (kept within the rows); false when it stayed.
    bool ScrollTo(int offset);

    bool keepsFrame_ = false;
    bool updatingBar_ = false;
    int scroll_ = 0;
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

// Sets or clears the check mark of every entry at every level.
class GuiCheckTreeCheckAll : public GuiCheckTreeWalker {
public:
    explicit GuiCheckTreeCheckAll(bool on) : on_(on) {}
    bool VisitEntry(GuiCheckTreeEntry& entry) override;

private:
    bool on_;
};

// Finds the first entry after the start entry (from the top without one),
// in display order with closed folders searched too, whose name contains the
// text, letter case ignored.
class GuiCheckTreeSearch {
public:
    GuiCheckTreeSearch(GuiCheckTree& tree, GuiCheckTreeEntry* start, const char* text);
    GuiCheckTreeEntry* Found() const { return found_; }

private:
    bool Visit(GuiCheckTree& list);

    GuiCheckTreeEntry* start_;
    bool passed_;
    std::string text_;
    GuiCheckTreeEntry* found_ = nullptr;
};

// The first index at which part occurs in text; -1 when it never does or the
// text is empty; 0 for an empty part in a non-empty text.
int GuiFindText(const char* text, const char* part);

// Byte-wise prefix tests and a search that ignores letter case (-1: none).
bool NfoNamePrefix(const char* text, const char* prefix);
bool NfoNamePrefixNoCase(const char* text, const char* prefix);
int NfoFindNoCase(const char* text, const char* part);

using NfoTreeContainer = GuiCheckTree;
using NfoTreeNode = GuiCheckTreeEntry;

}  // namespace tl
