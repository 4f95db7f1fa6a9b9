// Presentation files in the main memory: the registry "Presystm" ("PreFilNo",
// the current slot, and "PreFiles", the folder name of each of 20 slots) and
// the file folders, each with "FilKanri" (the page names in play order and
// one trailing empty element), "FilNumbr" (the number of the next page) and
// one picture variable per page.
#pragma once

#include <cstdint>

#include "os/os_presentation_files.h"

namespace tl {

class GuiObject;

inline constexpr int kPresSlots = kOsPresentationFiles;
inline constexpr int kPresMaxPages = 60;
// "FilKanri" holds the pages and one trailing element.
inline constexpr int kPresMaxElements = kPresMaxPages + 1;
inline constexpr std::uint8_t kPresPictureType = 77;
inline constexpr std::uint8_t kPresNumberType = 5;

namespace PresBox {
constexpr int kInsufficientMemory = 4;
constexpr int kInvalidDimension = 9;
constexpr int kDomain = 16;
constexpr int kNotFound = 21;
constexpr int kLocked = 47;
constexpr int kDuplicateName = 66;
constexpr int kNotSelected = 124;
constexpr int kCaptureFailed = 125;
constexpr int kPageSize = 126;
constexpr int kPageLimit = 127;
}  // namespace PresBox

// ---- registry and file access (1 success, 0 failure) ----
// Replaces element slot of "PreFiles" with the 8 bytes.
int OsWritePreFile(int slot, const char name[8]);
// The number of pages; fails when "FilKanri" is missing or holds more than
// 61 elements.
int OsGetFileCount(const char* folder, std::uint16_t* count);
// Element index of "FilKanri" (8 bytes, not terminated); fails unless the
// element is an 8-byte text.
int OsReadFileEntry(const char* folder, int index, char name[8]);
int OsIsPictureVar(const char* folder, const char* name);

// "PreFilNo" written without marking the main memory changed; flag 46
// follows.
void PresWritePreFilNo(std::uint8_t slot);
// The page counter of the file, least significant byte first; 0 when it
// cannot be read.
int PresReadPageCounter(const char* folder, std::uint16_t* counter);
int PresWritePageCounter(const char* folder, std::uint16_t counter);

// 0 when the registry is whole (the list of 20 8-byte names); 21 otherwise.
int PresCheckStorage();
// Makes the registry whole; 0, or 4 when a creation failed.
int PresInitStorage();

// Adds the screen as the next page of the current file (blank 1: a white
// page). 0 and both names (8 bytes each) filled on success, 1 on failure.
int PresCaptureScreen(char folder[8], char page[8], int blank);
// The host's capture: runs PresCaptureScreen while set-up flag 46 is 1.
int PresCaptureCommand();

// Creates, adopts or renames the file of the slot; 0, or 1 after its box.
int PresSetFileName(const char* name, int slot);
// Deletes the slot's file and selects none; 0, or 1 when the folder stayed.
int PresDeleteFile(int slot);

using PresFolderCallback = void (*)(const char* folder);
// Calls the callback with each registered file folder; the first slot that
// is free or names no file folder goes into *freeSlot while it is 255.
void PresForEachFile(std::uint8_t* freeSlot, PresFolderCallback callback);
void PresMarkFolder(const char* folder);
void PresUnmarkFolder(const char* folder);
void PresUnmarkAll();
// Registers file folders that no slot names, each into a free slot while
// any remain; answers the first free slot found (255 for none).
std::uint8_t PresAdoptFolders();

}  // namespace tl
