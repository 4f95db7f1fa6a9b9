// The message ids of the file dialog's texts.
#pragma once

namespace tl {

namespace OsFileText {
constexpr int kFile = 53;
constexpr int kOk = 93;
constexpr int kCancel = 94;
constexpr int kDelete = 123;
constexpr int kFolderPrompt = 129;
constexpr int kMove = 136;
constexpr int kOpen = 143;
constexpr int kOverwrite = 144;
constexpr int kSearch = 146;
constexpr int kTo = 151;
constexpr int kCreateFolder = 174;
constexpr int kRename = 175;
constexpr int kLock = 176;
constexpr int kUnlock = 177;
constexpr int kRenameFolder = 186;
constexpr int kCantRename = 187;
constexpr int kCantCreate = 190;
constexpr int kMoveText = 194;
constexpr int kError = 340;
constexpr int kLocked = 357;
constexpr int kNameExists = 358;
constexpr int kReserved = 361;
constexpr int kNotFound = 370;
constexpr int kNameTooLong = 398;
constexpr int kInvalidName = 399;
constexpr int kTooManyFolders = 420;
constexpr int kFiles = 884;
constexpr int kSave = 1194;
constexpr int kDeleteQuestion = 1356;
constexpr int kNamePrompt = 1360;
constexpr int kNext = 1363;
constexpr int kNoItems = 1364;
constexpr int kOtherType = 1501;
}  // namespace OsFileText

// The text of the current language ("" when there is none).
const char* OsFileMessage(int id);

}  // namespace tl
