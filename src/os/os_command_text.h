// Catalog insertion: the click signals of catalog menu items 300 to 478 that
// an editing window claims and types as text into its editor.
#pragma once

namespace tl {

class GuiObject;

inline constexpr int kOsFirstCatalogCommand = 4936;  // item 300
inline constexpr int kOsLastCatalogCommand = 7784;   // item 478

// 1 when the command is a catalog item's (it is then typed into the key
// owner when that is an editing object of kind 'X' or 'Y'); 0 otherwise.
int OsIsXYCommand(int command);
// Types the text of the command's catalog item, found in the menus of the
// window the editing object lies in, into that object: a blank around items
// 399 to 401, a blank after 413, 424 and 426, nothing after 425 and "(" after
// all others. Nothing for another kind of object or an item no menu holds.
void OsFormatCommandText(GuiObject* editor, int command);

}  // namespace tl
