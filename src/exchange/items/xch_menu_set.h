// Context menus: an item loads its kind's menu resource into an XchMenu, and
// an item that owns a menu set tells the folders and files beneath it which
// menus they load.
#pragma once

namespace tl {

// The menu an item's context menu is built from: a menu resource id, 0 for
// none.
class XchMenu {
public:
    // Takes the resource; 1 when there is one (nonzero id).
    int Load(int resourceId) {
        resourceId_ = resourceId;
        return resourceId != 0 ? 1 : 0;
    }
    int ResourceId() const { return resourceId_; }

private:
    int resourceId_ = 0;
};

class CMenuSet {
public:
    virtual ~CMenuSet() = default;
    // Menu resource ids; 0 for no menu.
    virtual int OwnMenu() = 0;
    virtual int FolderMenu(int readOnly) = 0;
    virtual int FileMenu(int readOnly) = 0;
};

// The menus beneath a store (a storage area or an image): its own menu, then
// folders 204 read-only or 198, files 220 read-only or 199.
class CStoreMenuSet final : public CMenuSet {
public:
    explicit CStoreMenuSet(int ownMenu) : ownMenu_(ownMenu) {}
    int OwnMenu() override { return ownMenu_; }
    int FolderMenu(int readOnly) override { return readOnly ? 204 : 198; }
    int FileMenu(int readOnly) override { return readOnly ? 220 : 199; }

private:
    int ownMenu_;
};

// A menu set of fixed answers.
class CFixedMenuSet final : public CMenuSet {
public:
    CFixedMenuSet(int own, int folderReadOnly, int folder, int fileReadOnly, int file)
        : own_(own), folderReadOnly_(folderReadOnly), folder_(folder), fileReadOnly_(fileReadOnly), file_(file) {}
    int OwnMenu() override { return own_; }
    int FolderMenu(int readOnly) override { return readOnly ? folderReadOnly_ : folder_; }
    int FileMenu(int readOnly) override { return readOnly ? fileReadOnly_ : file_; }

private:
    int own_, folderReadOnly_, folder_, fileReadOnly_, file_;
};

}  // namespace tl
