#include "exchange/xch_menu_tables.h"

#include <algorithm>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_item.h"

namespace tl {

namespace {

XchMenuEntry Sep() {
    return {};
}

XchMenuEntry E(int id, const char* text) {
    return {id, text, {}};
}

XchMenuEntry Pop(const char* text, XchMenuEntries children) {
    return {0, text, std::move(children)};
}

}  // namespace

XchMenuEntries XchContextMenu(int resourceId) {
    switch (resourceId) {
        case 197:
            return {E(32882, "&Open"), E(61216, "&Activate"), Sep(), E(57634, "&Copy"), E(57637, "&Paste"),
                    E(32863, "&Delete"), E(32897, "&Rename"), Sep(), E(33040, "&Import..."), Sep(),
                    E(32881, "&Locate on My Computer"), E(32880, "Proper&ties")};
        case 198:
            return {E(32882, "&Open"), Sep(), E(57634, "&Copy"), E(57637, "&Paste"), E(32863, "&Delete"), Sep(),
                    E(32897, "&Rename")};
        case 199:
            return {E(57634, "&Copy"), E(32863, "&Delete"), Sep(), E(32897, "&Rename")};
        case 202:
            return {E(32882, "&Open"),           Sep(),
                    E(32775, "&Disconnect"),     Sep(),
                    E(32872, "&Backup"),         E(32873, "&Restore to..."),
                    E(33054, "Install &Add-in..."), E(33040, "&Import..."),
                    Sep(),                       E(57634, "&Copy"),
                    E(57637, "&Paste"),          Sep(),
                    E(32897, "Re&name"),         Sep(),
                    E(33044, "Re&set All")};
        case 203:
            return {E(32882, "&Open"), E(61216, "&Activate"), Sep(), E(57634, "&Copy"),
                    E(57637, "&Paste (read-only)"), E(32863, "&Delete (read-only)"), E(32897, "&Rename"), Sep(),
                    E(33040, "&Import... (read-only)"), Sep(), E(32881, "&Locate on My Computer"),
                    E(32880, "&Properties")};
        case 204:
            return {E(32882, "&Open"), Sep(), E(57634, "&Copy"), E(57637, "&Paste (read-only)"),
                    E(32863, "&Delete (read-only)"), Sep(), E(32897, "&Rename")};
        case 217:
            return {E(32882, "&Open")};
        case 218:
            return {E(32882, "&Open"), Sep(), E(57637, "&Paste")};
        case 220:
            return {E(57634, "&Copy"), E(32863, "&Delete (read-only)"), Sep(), E(32897, "&Rename")};
        case 227:
            return {E(32882, "&Open"), E(33040, "C&onvert..."), Sep(), E(57634, "&Copy"), Sep(),
                    E(32881, "&Show on My Computer"), E(32880, "P&roperties")};
        case 242:
            return {E(32882, "&Open"), Sep(), E(32772, "&New Folder..."), Sep(), E(57634, "&Copy"),
                    E(57637, "&Paste")};
        case 247:
            return {E(32882, "&Open"), Sep(), E(57637, "&Paste"), Sep(), E(33054, "I&nstall Add-in..."),
                    E(33040, "&Import..."), E(33061, "Restore..."), Sep(), E(33035, "&Start Assistant"),
                    E(33036, "&Clear Contents")};
        case 248:
            return {E(32773, "&Delete")};
        case 255:
            return {E(32882, "&Open"), Sep(), E(32772, "New &Folder..."), E(33028, "Add &Virtual Tallimor"), Sep(),
                    E(33040, "&Import..."), Sep(), E(57634, "&Copy"), E(57637, "&Paste"), E(32863, "&Delete")};
        case 256:
            return {E(32882, "&Open"), Sep(), E(33071, "&Change Home Folder..."), Sep(), E(32772, "New &Folder..."),
                    E(33028, "Add &Virtual Tallimor"), Sep(), E(33040, "&Import..."), Sep(), E(57637, "&Paste")};
        case 261:
            return {E(32882, "&Open")};
        case 263:
            return {E(32882, "&Open"), Sep(), E(33084, "&Activate Document...")};
        case 264:
            return {E(33101, "&Install To Tallimors..."), Sep(), E(57634, "&Copy"), Sep(), E(32773, "&Delete")};
        case 265:
            return {E(33102, "&Import To Tallimors..."), Sep(), E(57634, "&Copy"), Sep(), E(32773, "&Delete")};
        case 270:
            return {E(57634, "&Copy"), E(57637, "&Paste"), E(32863, "&Delete"), E(33040, "&Import...")};
        case 271:
            return {E(57634, "&Copy"), E(32773, "&Delete")};
        default:
            return {};
    }
}

XchMenuEntries XchMenuBar() {
    return {Pop("&File", {E(32772, "&New Folder"), E(32773, "&Delete\tDel"), E(32897, "&Rename\tF2"), Sep(),
                          E(33071, "Change &Home Folder..."), Sep(), E(33089, "&Import..."),
                          E(146, "Install &Add-in..."), Sep(), E(32858, "&Close")}),
            Pop("&Edit", {E(57635, "C&ut\tCtrl+X"), E(57634, "&Copy\tCtrl+C"), E(57637, "&Paste\tCtrl+V")}),
            Pop("Handheld &Assistant",
                {E(33035, "&Start Assistant..."), E(33036, "&Clear Contents"), Sep(),
                 E(33092, "&Import to Tallimors..."), E(33093, "Install &Add-in to Tallimors..."),
                 E(33090, "&Restore to Tallimors..."), Sep(), E(33094, "&Paste to Tallimors...")}),
            Pop("&Backup", {E(33063, "&Start Auto-backup"), E(33060, "&Backup"), E(33061, "&Restore..."), Sep(),
                            E(32876, "Br&owse Backups...")}),
            Pop("&Help", {E(kXchCmdSearchManual, "&Search Tallimor Manual"),
                          E(kXchCmdSearchManagerManual, "Search Tallimor Ma&nager Manual"),
                          E(kXchCmdLicense, "&License Agreement"), Sep(),
                          E(kXchCmdAbout, "&About Tallimor Manager...")})};
}

bool XchIsHostCommand(int id) {
    return id == kXchCmdSearchManual || id == kXchCmdSearchManagerManual || id == kXchCmdLicense ||
           id == kXchCmdAbout;
}

std::vector<XchToolButton> XchToolbarButtons() {
    return {{kXchCmdCopy, false, "Copy"},
            {kXchCmdPaste, false, "Paste"},
            {kXchCmdDeleteKey, false, "Delete"},
            {0, false, ""},
            {kXchCmdNewFolder, false, "New Folder"},
            {0, false, ""},
            {kXchCmdToggleHandhelds, true, "Toggle the Tallimors view."}};
}

std::vector<XchAccelerator> XchAccelerators() {
    return {{"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},  {"Ctrl+X", 57635},  {"Shift+Del", 57635},
            {"Ctrl+V", 57637}, {"Shift+Ins", 57637}, {"Ctrl+A", 57642},  {"Ctrl+Z", 57643},
            {"Alt+Backspace", 57643}, {"Del", 32773}, {"Ctrl+N", 57600}, {"Ctrl+O", 57601},
            {"Ctrl+S", 57603}, {"F2", 32897},        {"F6", 57680},      {"Shift+F6", 57681},
            {"Ctrl+R", 32856}, {"Return", 32882}};
}

XchMenuEntries XchPruneFolderMenu(XchMenuEntries menu) {
    const auto removeId = [&menu](int id) {
        std::erase_if(menu, [id](const XchMenuEntry& e) { return e.id == id && e.children.empty(); });
    };
    for (int id : {kXchCmdOpen, kXchCmdActivate, kXchCmdCopy, kXchCmdDelete}) removeId(id);
    // Open's separator goes too; a command that is left at the top stays
    // (Paste into the folder is what the background menu is for).
    if (!menu.empty() && menu.front().IsSeparator()) menu.erase(menu.begin());
    removeId(kXchCmdRename);
    if (!menu.empty() && menu.back().IsSeparator()) menu.pop_back();
    XchMenuEntries kept;
    for (XchMenuEntry& entry : menu)
        if (!(entry.IsSeparator() && !kept.empty() && kept.back().IsSeparator())) kept.push_back(std::move(entry));
    if (!kept.empty() && kept.back().IsSeparator()) kept.pop_back();
    return kept;
}

XchMenuEntries XchPruneTreeMenu(XchMenuEntries menu, int itemKind) {
    if ((itemKind == kXchKindHandheldFolder || itemKind == kXchKindAssistantFolder) && !menu.empty() &&
        menu.front().id == kXchCmdOpen)
        menu.erase(menu.begin(), menu.begin() + std::min<std::size_t>(2, menu.size()));
    return menu;
}

}  // namespace tl
