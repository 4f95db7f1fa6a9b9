// The notebook folder block: every variable of the notebook's own folder
// "Nofo", carried after a document's rows, and its variable records.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kNfoNotebookFolder = "Nofo";

// Makes the folder exist and be empty; 64 for an empty name.
int NfoClearNotebookFolder(const char* folder = kNfoNotebookFolder);
void NfoWriteNotebookFolder(DataOutStream& out);
// Restores the block into the notebook's folder.
void NfoReadNotebookFolder(DataInStream& in);

// One variable record: name, type, size and the data in big-endian order.
// With withFolder the folder's name comes first.
void NfoWriteVarRef(DataOutStream& out, const char* folder, const char* name, bool withFolder);
// A variable that cannot be made has its bytes skipped and a deferred notice
// posted, so the records after it still load.
void NfoReadVarRef(DataInStream& in, const char* folder);

}  // namespace tl
