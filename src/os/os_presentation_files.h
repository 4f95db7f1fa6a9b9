// What the Presentation application keeps in main memory that other parts
// read: its file folders (a folder that holds the list "FilKanri" and the
// number "FilNumbr"), the list "PreFiles" of "Presystm" that names the folder
// of each Presentation file, and "PreFilNo", the file that screen copies go to.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kOsPresentationFiles = 20;
inline constexpr std::uint8_t kOsNoPresentationFile = 255;

// 1 when the folder holds the list "FilKanri" and the variable "FilNumbr".
int OsIsFileFolder(const char* folder);
// 1 when "FilKanri" or "FilNumbr" of the folder is locked.
int OsIsFileFolderLocked(const char* folder);
// Element j of "PreFiles" (8 bytes into name, which gets a terminating zero:
// 9 bytes); 0 when the list, the element or its text is missing, else 1.
int OsReadPreFile(int j, char name[9]);
// The stored file number; 255 when none is stored or it cannot be read.
// Answers 0 when the variable was read, else its status.
int OsReadPreFilNo(std::uint8_t* number);
// Stores the number (creating the variable) and sets flag 46 to whether a
// file was chosen. Answers the main-memory status.
int OsWritePreFilNo(std::uint8_t number);

}  // namespace tl
