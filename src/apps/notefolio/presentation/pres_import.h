// Pages from elsewhere: a picture variable imported as a page of the current
// file, and the chooser of a file to play when none is current.
#pragma once

namespace tl {

class GuiWindow;

// Pictures of more pixels than this are refused ("Invalid Dimension").
inline constexpr long kPresImportMaxPixels = 163840;

// Adds the picture variable as a new page of the current file: the picture
// at the top left of a white page. 0 on success, 1 after a box or when the
// variable cannot be read.
int PresImportPicture(const char* folder, const char* name);

// The object id of the chooser's list of files.
inline constexpr unsigned short kPresChooserListId = 2300;

// Lists the files with pages and runs the chooser: the chosen slot, or -1
// (after box 124 when no file has a page).
int PresChooseFile(GuiWindow* over);

}  // namespace tl
