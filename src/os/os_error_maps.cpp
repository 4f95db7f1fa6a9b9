#include "os/os_error_maps.h"

#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kInsufficientMemory = 353;
constexpr int kNameExists = 358;
constexpr int kReserved = 361;
constexpr int kLocked = 357;
constexpr int kDataType = 366;
constexpr int kNotFound = 370;
constexpr int kInUse = 386;
constexpr int kInvalidName = 399;

}  // namespace

int OsMemoryErrorMessage(int code) {
    if (code == 0) return 0;
    if ((code >= 16 && code <= 27) || (code >= 80 && code <= 83) || code == 95)
        return kInsufficientMemory;
    switch (code) {
        case 35:
        case 63:
        case 70:
        case 79:
            return kReserved;
        case 38:
        case 65:
            return kInvalidName;
        case 39:
            return 398;
        case 48:
            return 387;
        case 49:
            return 388;
        case 50:
        case 53:
        case 71:
            return kLocked;
        case 51:
            return kDataType;
        case 52:
        case 73:
            return kInUse;
        case 59:
        case 69:
            return 381;
        case 60:
            return 382;
        case 61:
            return 383;
        case 62:
            return 384;
        case 64:
            return kNotFound;
        case 66:
            return kNameExists;
        case 67:
            return 420;
        case 68:
            return 104;
        case 72:
            return 121;
        case 74:
            return 400;
        case 96:
            return 32;
        case 98:
            return 8;
        case 99:
            return 16;
        case 109:
            return 423;
        case 110:
            return 422;
        case 111:
            return 424;
        case 112:
            return 425;
        case 114:
            return 470;
        default:
            return kOsExceptionMessageId;
    }
}

int OsFileErrorMessage(int code) {
    if (code < -39 || code > -1) return OsMemoryErrorMessage(code);
    switch (code) {
        case -39:
        case -13:
            return kNameExists;
        case -38:
        case -12:
        case -4:
            return kInsufficientMemory;
        case -35:
            return kInUse;
        case -34:
            return kDataType;
        case -33:
        case -26:
        case -1:
            return kNotFound;
        case -30:
        case -14:
        case -11:
        case -9:
        case -8:
            return kLocked;
        case -20:
        case -19:
        case -15:
        case -10:
        case -7:
        case -6:
        case -5:
        case -3:
        case -2:
            return kInvalidName;
        default:
            return kOsExceptionMessageId;
    }
}

}  // namespace tl
