// The window's open undo group: commands open one (nested opens count), add
// the records of what they change, and close it; the closed group becomes
// the application's one undo record when it recorded anything.
#pragma once

namespace tl {

class NfoUndoGroup;
class NfoWindow;
class OsClientHook;

class NfoUndoGroups {
public:
    explicit NfoUndoGroups(NfoWindow& window) : window_(window) {}
    NfoUndoGroups(const NfoUndoGroups&) = delete;
    NfoUndoGroups& operator=(const NfoUndoGroups&) = delete;

    // Opens a group (or nests in the open one); none opens when the free
    // block is too small (reported).
    void BeginUndoGroup();
    // Adds the record to the open group (opening one first); the record is
    // deleted when no group can open.
    void AddUndoRecord(OsClientHook* record);
    void EndUndoGroup();
    // The open group and the application's record of this notebook go.
    void DropUndo();
    NfoUndoGroup* Open() const { return group_; }

private:
    NfoWindow& window_;
    NfoUndoGroup* group_ = nullptr;
};

}  // namespace tl
