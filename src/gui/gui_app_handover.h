// What one application hands to the next: the restart hook, through which the
// running application asks the presentation manager to close and launch it
// again, and the names of the last imported file, which the next application
// opens.
#pragma once

#include <string>

#include <functional>

namespace tl {

class GuiPresentationManager;

// The function that launches the running application again; the launcher
// stores it for each application it starts.
void OsRememberLauncher(std::function<void(GuiPresentationManager*)> launcher);
bool OsRestartPending();
// With a launcher stored: marks the restart pending and posts the close
// request (message 44); 1 when it was posted, 0 without a launcher or queue.
int OsRequestRestart();
// Run by the event loop once the closed application's loop has ended: clears
// the quit flag, delivers the queued deletions addressed to objects other than
// the presentation manager, and launches again. 1 when it did, else 0.
int OsPerformRestart();

// Each slot keeps its own copy; null empties it.
void GuiSetLastFileNames(const char* folder, const char* file);
// The stored names, or null.
const char* GuiLastFolderName();
const char* GuiLastFileName();
// The names of the file an application was started to open, taken: true, the
// names copied out and both slots emptied, when both are there and not empty;
// otherwise false, and folder and file are left as they were.
bool GuiTakeLastFileNames(std::string& folder, std::string& file);

}  // namespace tl
