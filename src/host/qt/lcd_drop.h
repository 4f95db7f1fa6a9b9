// Drag and drop between the LCD views and other programs: text dropped on
// the LCD is handed to the running application at the drop point, dropped
// documents and bitmaps are opened or imported, and the handheld's selected
// text can be dragged out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;
class QWidget;

namespace tl {

// Set for the whole drag of the handheld's text out of a view: the views
// refuse their own data meanwhile.
bool HostDragOutActive();

// Runs the drag of the data (the runner owns it) out of the view; the
// default is Qt's own drag with copy. Null puts the default back.
using HostDragRunner = std::function<void(QWidget* source, QMimeData* data)>;
void HostSetDragRunner(HostDragRunner runner);

// Drags the handheld's selected text out of the view (nothing without a
// selection), then ends the pen in the handheld.
void HostDragOut(QWidget* source);

// The handheld text the pen's selection holds; empty without one.
std::string HostFetchDraggedText();

// The local paths of dropped file URLs that name existing regular files.
std::vector<std::string> HostDroppedPaths(const QMimeData& data);
// True when a path is a document or a bitmap the LCD takes.
bool HostCanDropFiles(const std::vector<std::string>& paths);
// Documents open in the running handheld, exported data is imported, and the
// bitmaps go to the Bitmap Import Wizard.
void HostDropFiles(const std::vector<std::string>& paths);

// The dropped text (converted to handheld text) becomes the running
// application's drop text; false when the handheld takes no input.
bool HostBeginTextDrop(std::u16string_view text);

}  // namespace tl
