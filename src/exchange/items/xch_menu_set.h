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

}  // namespace tl
