// Makes a .vtl file the document that the virtual handheld runs.
#pragma once

#include <string>

namespace tl {

// With the handheld mode's document open, that document takes the file (it
// opens at the handheld's next start); without one, the path becomes the
// LastDocumentPath setting, which the handheld mode opens when it starts.
void HostActivateDocument(const std::string& path);

}  // namespace tl
