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

}  // namespace tl
