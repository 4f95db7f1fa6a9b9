// Status bytes of the main memory and the variable services. 0 is success.
#pragma once

namespace tl {

enum McsStatus : int {
    kMcsOk = 0,
    // Byte primitives.
    kMcsErrGrowCount = 16,  // also a store size of 0 or not a multiple of 4
    kMcsErrGrowNoSpace = 17,
    kMcsErrGrowPosition = 18,
    kMcsErrWriteCount = 19,
    kMcsErrWriteEnd = 20,
    kMcsErrWritePosition = 21,
    kMcsErrShrinkCount = 22,
    kMcsErrShrinkEnd = 23,
    kMcsErrShrinkPosition = 24,
    kMcsErrReadCount = 25,
    kMcsErrReadEnd = 26,
    kMcsErrReadPosition = 27,
    // Name checks of the variable services.
    kOsErrCommandWord = 35,
    kOsErrBadChar = 38,
    kOsErrNameTooLong = 39,
    // Variables.
    kMcsErrNoVar = 48,
    kMcsErrNameExists = 49,
    kMcsErrLocked = 50,
    kOsErrNotAppData = 51,
    kMcsErrProtected = 52,
    kMcsErrNotReplaceable = 53,
    // Folders.
    kMcsErrNoFolder = 64,
    kMcsErrFolderExists = 66,
    kMcsErrNoFolderSlot = 67,
    kMcsErrBadFolderIndex = 68,
    kMcsErrFolderNotEmpty = 69,
    kMcsErrNotUserFolder = 70,
    kMcsErrFolderLocked = 71,
    kMcsErrCurrentFolder = 72,
    kMcsErrFolderVarGuarded = 73,
    // Memory.
    kMcsErrNoMemoryCreate = 80,
    kMcsErrNoMemory81 = 81,
    kMcsErrFolderFull = 83,
    kMcsErrNoMemoryMove = 95,
    // Local levels.
    kOsErrNoMoreLevels = 112,
    kOsErrNoLevelOpen = 113,
    kOsErrLocalOnly = 115,
    // Typed access.
    kOsErrNotReal = 128,
    kOsErrRealSize = 129,
    kOsErrAppHeader = 161,
    // Consistency checks.
    kMcsChkRegionBytes = 192,
    kMcsChkRecordArray = 193,
    kMcsChkEmptyRegion = 194,
    kMcsChkRegionOrder = 195,
    kMcsChkRegionAlign = 196,
    kMcsChkLastDataEnd = 197,
    kMcsChkSizeZero = 198,
    kMcsChkSizeAlign = 199,
    kMcsChkOffsetOrder = 200,
    kMcsChkSlotSizeZero = 201,
    kMcsChkSlotSizeAlign = 202,
    kMcsChkTopBytes = 203,
    kMcsChkSlotAddress = 204,
    kMcsChkUsedCount = 205,
    kMcsChkOffsetAlign = 206,
    kMcsChkEntryAlign = 207,
    kMcsChkEndAlign = 208,
    kMcsChkOffsetChain = 209,
    kMcsChkUsedEnd = 210,
    kMcsChkNameOrder = 211,  // a record's name not above the one before it
    kMcsChkEmptyName = 212,  // a record without a name, which no lookup reaches
    kMcsErrEmptyName = 240,
    kMcsErrBookkeeping = 255,
};

}  // namespace tl
