// Saving and restoring the current-folder context and backups of the setup
// flag variables, around work that replaces the "system" folder.
#pragma once

namespace tl {

// Stores the current folder's name as "SaveCtxt" in "@REV3".
int OsSaveContext();
// Selects the folder "SaveCtxt" names ("main" when that fails) and deletes
// "SaveCtxt"; 0 when it is missing or empty.
int OsRestoreContext();

// Copies "StupFLG2" (and "StupFLG1" when withFirst) into "@REV2" as
// "StupCPY2" ("StupCPY1"), replacing old copies.
int OsBackupSetupFlags(bool withFirst);
// Copies them back over the flag variables and reloads the cache.
int OsRestoreSetupBackup(bool withFirst);
int OsDropSetupBackup();
int OsRestoreAndDropSetupBackup(bool withFirst);

// Sets up the "system" folder: restored from its initial image "InitSys" in
// "@REV2" when that image records the same OS version, otherwise emptied and
// rebuilt (keeping "eScreen", the main history and "StupFLG2") and saved again
// as "InitSys". 0 or the first failure.
int OsInitSystemData();
// Opens the notebook workspace: "system" is saved as "PackData" in "@REV2",
// the current folder is remembered, a fresh "system" is set up and folder
// "Nofo" is created and made current. Stops at the first failure.
int OsResetSystemData();
// Closes it: "system" and the current folder come back, "@REV2" is emptied and
// "Nofo" is deleted. Every step runs; the first failure's code is returned.
// An image that could not be brought back for lack of memory is kept, so that
// the next call, with "Nofo" gone, brings it back.
int OsPackSystemData();
// Sets "Answer" to "0". Unless showChange, the change bitmap is put back
// afterwards, so that no window takes it for a modification.
int OsResetAnswer(bool showChange);

}  // namespace tl
