// The notebook folder block: every variable of the notebook's own folder
// "Nofo", carried after a document's rows, and its variable records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kNfoNotebookFolder = "Nofo";

// Makes the folder exist and be empty; 64 for an empty name.
int NfoClearNotebookFolder(const char* folder = kNfoNotebookFolder);
void NfoWriteNotebookFolder(DataOutStream& out);

// A folder block read but not yet restored: the handheld is untouched until
// the whole document around it has read.
struct NfoStagedFolder {
    struct Record {
        std::string name;
        std::uint8_t type = 0;
        // Rounded to 4 bytes, already in this system's order.
        std::vector<std::uint8_t> bytes;
        // A variable too large to be made: only its notice is posted.
        int skippedCode = 0;
    };
    std::vector<Record> records;
};
void NfoReadNotebookFolder(DataInStream& in, NfoStagedFolder& staged);
// Empties the notebook's folder and stores the staged variables; one that
// cannot be made posts the deferred notice and the rest still go in. The
// folder's own code when it cannot be emptied.
int NfoRestoreNotebookFolder(const NfoStagedFolder& staged);
// Reads and, when the block read without error, restores it.
void NfoReadNotebookFolder(DataInStream& in);

// One variable record: name, type, size and the data in big-endian order.
// With withFolder the folder's name comes first.
void NfoWriteVarRef(DataOutStream& out, const char* folder, const char* name, bool withFolder);
// A variable that cannot be made has its bytes skipped and a deferred notice
// posted, so the records after it still load.
void NfoReadVarRef(DataInStream& in, const char* folder);
// Reads one record (without folder name) into a staged record; false with the
// stream in error.
bool NfoReadVarRef(DataInStream& in, const char* folder, NfoStagedFolder::Record& record);
// Stores a staged record into the folder; the store's code.
int NfoStoreVarRef(const char* folder, const NfoStagedFolder::Record& record);

}  // namespace tl
