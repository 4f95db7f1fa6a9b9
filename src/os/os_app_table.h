// The built-in applications by number (0 the icon menu, 1 to 17 the
// applications), their icons, and the application list that the icon menu
// and the OS's own lists read: position i of the list is application i + 1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

inline constexpr int kOsAppRecordCount = 18;
// Applications that the icon list shows (1 to 17).
inline constexpr int kOsListedAppCount = 17;
inline constexpr int kOsAppMenuEntryCount = 76;
// Names are at most this long, the terminating zero included.
inline constexpr std::size_t kOsAppNameBytes = 32;

namespace OsApp {
constexpr int kIconMenu = 0;
constexpr int kMain = 1;
constexpr int kNotefolio = 2;
constexpr int kStatistics = 3;
constexpr int kSpreadsheet = 4;
constexpr int kGraphTable = 5;
constexpr int k3DGraph = 6;
constexpr int kGeometry = 7;
constexpr int kConics = 8;
constexpr int kDiffEqGraph = 9;
constexpr int kNumSolve = 10;
constexpr int kSequence = 11;
constexpr int kFinancial = 12;
constexpr int kPicture = 13;
constexpr int kProgram = 14;
constexpr int kPresentation = 15;
constexpr int kCommunication = 16;
constexpr int kSystem = 17;
}  // namespace OsApp

// A built-in application record. Its six 32-bit words are computed from the
// fields, so nothing depends on how the record lies in memory.
struct OsAppRecord {
    std::uint8_t number;
    std::int32_t nameId;
    const char16_t* identifier;  // none for the icon menu
    std::uint32_t flags;
    std::uint16_t year;
    std::uint8_t month;
    std::uint8_t day;

    std::uint32_t Word0() const { return std::uint32_t{number} << 24; }
    std::uint32_t Word1() const { return 0xFF01; }
    std::uint32_t DateWord() const {
        return std::uint32_t{year} | std::uint32_t{month} << 16 | std::uint32_t{day} << 24;
    }
    // The 16-bit value that bytes 2 and 3 of word 0 hold (the number in its
    // high byte).
    std::uint16_t NumberWord() const { return std::uint16_t(Word0() >> 16); }
};

// The record of the number, or none outside 0 to 17.
const OsAppRecord* OsAppRecordByNumber(int number);

// An application icon: word 256, 45 x 28, word 0xFF and the bits.
struct OsAppIcon {
    std::uint16_t kind;
    std::uint16_t width;
    std::uint32_t height;
    std::uint32_t flags;
    const std::uint8_t* bits;
};

// 17.
int OsAppCount();
// Stores the icon of list position 0 to 16 in out, none for any other
// position; answers 0.
int OsAppIconByIndex(int index, const OsAppIcon** out);
// The icon record of the list position; none outside 0 to 16.
const OsAppIcon* OsAppRecordAt(int position);
// Copies the name of application 0 to 17 in the current language (cut to the
// buffer) and answers 1; 0 for any other index, with the buffer unchanged.
int OsBuiltInAppName(int index, char* out, std::size_t capacity);
// The name of list position i (application i + 1); an empty text when there
// is none.
void OsAppMenuName(int position, char* out, std::size_t capacity);

// An entry of the application list: a byte, a spare byte and two 16-bit words.
struct OsAppMenuEntry {
    std::uint8_t first;
    std::uint8_t spare;
    std::uint16_t number;
    std::uint16_t word1;
};
// The first 17 entries from the records of the listed applications, the rest
// empty (FF, FFFF, FFFF).
void OsFillAppMenuEntries(OsAppMenuEntry out[kOsAppMenuEntryCount]);

// Asks the host to restart the virtual handheld into application n + 1. An
// application that cannot be built yet shows the "Unavailable" box instead.
// Answers 0.
int OsRunApplication(int n);

}  // namespace tl
