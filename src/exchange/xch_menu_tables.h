// The Exchange window's menus as data: the context menus that items name by
// resource id, the menu bar, the toolbar and the accelerators, and the pruning
// that the views apply to a context menu before showing it.
#pragma once

#include <string>
#include <vector>

namespace tl {

// One menu entry; id 0 is a separator. A pop-up has children.
struct XchMenuEntry {
    int id = 0;
    std::string text;
    std::vector<XchMenuEntry> children;

    bool IsSeparator() const { return id == 0 && children.empty(); }
    bool operator==(const XchMenuEntry&) const = default;
};

using XchMenuEntries = std::vector<XchMenuEntry>;

inline constexpr int kXchCmdOpen = 32882;
inline constexpr int kXchCmdActivate = 61216;
inline constexpr int kXchCmdCopy = 57634;
inline constexpr int kXchCmdCut = 57635;
inline constexpr int kXchCmdPaste = 57637;
inline constexpr int kXchCmdRename = 32897;
inline constexpr int kXchCmdNewFolder = 32772;
inline constexpr int kXchCmdClose = 32858;
inline constexpr int kXchCmdSelectAll = 57642;

// The entries of a context menu resource; empty for an unknown id.
XchMenuEntries XchContextMenu(int resourceId);

// The host's help commands, which the application runs in either mode.
inline constexpr int kXchCmdSearchManual = 32869;
inline constexpr int kXchCmdSearchManagerManual = 33075;
inline constexpr int kXchCmdLicense = 33097;
inline constexpr int kXchCmdAbout = 57664;
bool XchIsHostCommand(int id);

// The menu bar: one pop-up per top-level menu, the host's Help menu last.
XchMenuEntries XchMenuBar();

// A toolbar button: command, check button, or a separator (command 0).
struct XchToolButton {
    int command = 0;
    bool checkable = false;
    const char* tip = "";
};
std::vector<XchToolButton> XchToolbarButtons();

// The text a status bar shows while no command's prompt is up.
inline constexpr const char* kXchIdlePrompt = "Ready";

// Accelerators as key sequences in Qt's portable text form, each with its command.
struct XchAccelerator {
    const char* keys;
    int command;
};
std::vector<XchAccelerator> XchAccelerators();

// A list's menu for its own folder (background, or no row selected): without
// the row commands, and without leading, doubled or trailing separators.
XchMenuEntries XchPruneFolderMenu(XchMenuEntries menu);

// A tree's menu for a handheld folder or the Handheld Assistant folder drops
// the leading Open and its separator.
XchMenuEntries XchPruneTreeMenu(XchMenuEntries menu, int itemKind);

}  // namespace tl
