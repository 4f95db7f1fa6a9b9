// The state that the desktop host and the handheld share through the bridge:
// the key-state table that the keypad writes and the break poll and program
// waits read, the pen state, the program interpreter's values kept by the
// host, and the run flags of the mode loop. It is process-wide and does not
// depend on which host is installed.
#pragma once

#include <array>
#include <cstdint>

namespace tl {

inline constexpr int kHostKeyCount = 42;
// Keys 8 to 41 are the keypad's; 0 to 6 the icons under the LCD.
inline constexpr int kHostFirstKeypadKey = 8;
inline constexpr int kHostLastKeypadKey = 41;
inline constexpr int kHostKeyBreak = 15;      // Clear
inline constexpr int kHostKeyEscapeIcon = 6;  // the ESC icon
inline constexpr int kHostKeyPause = 13;      // the backspace arrow
inline constexpr int kHostSharedNameSize = 12;  // 8 bytes of name, terminator, padding

struct HostBridgeState {
    // 0 not pressed, 1 pressed and not yet seen.
    std::array<uint8_t, kHostKeyCount> keys{};
    int32_t penDown = 0;
    int32_t penX = 0;
    int32_t penY = 0;
    std::array<char, kHostSharedNameSize> sharedName1{};
    std::array<char, kHostSharedNameSize> sharedName2{};
    int32_t running = 1;
    int32_t runMode = 0;
    // 1 only while the toolkit queue's wait pumps one host message: input may
    // then be posted to the handheld.
    int32_t handheldActive = 0;
    // 0 the calculator window, 1 the resizable LCD window.
    int32_t windowKind = 0;
    // Set once this handheld run posted its restart (message 44).
    int32_t restartPosted = 0;
};

HostBridgeState& HostBridgeGlobals();
void HostBridgeReset();

// Reading a byte that holds 1 answers 1 and resets it, so each press or repeat
// is seen once. Keys outside the table read 0 and are not stored.
int HostGetKeyState(int key);
void HostSetKeyState(int key, int value);
int HostAnyKeyDown();
void HostClearKeyStates();

void HostSetPenDown();
void HostSetPenUp();
int HostIsPenDown();
void HostSetPenPosition(int x, int y);
void HostGetPenPosition(int* x, int* y);

// The names are cut to 8 bytes; null reads as empty. Out buffers hold
// kHostSharedNameSize bytes.
void HostSetSharedStrings(const char* name1, const char* name2);
void HostGetSharedStrings(char* name1, char* name2);

int HostIsRunning();
void HostSetRunning(int value);
int HostGetRunMode();
void HostSetRunMode(int mode);
int HostIsHandheldActive();

// How the PC keyboard names a key in the pairs: by the key on the keyboard
// (cursor keys, the numeric pad, Enter) or by the character it types.
enum class HostPcKeyKind : uint8_t { kKey, kCharacter };

// Keys on the PC keyboard that pair with handheld keys, in the PC's
// virtual-key numbering.
namespace HostPcKey {
constexpr uint16_t kBackspace = 8;
constexpr uint16_t kEnter = 13;
constexpr uint16_t kLeft = 37;
constexpr uint16_t kUp = 38;
constexpr uint16_t kRight = 39;
constexpr uint16_t kDown = 40;
constexpr uint16_t kLetterE = 69;
constexpr uint16_t kPad0 = 96;  // to kPad9 = 105
constexpr uint16_t kPadMultiply = 106;
constexpr uint16_t kPadAdd = 107;
constexpr uint16_t kPadSubtract = 109;
constexpr uint16_t kPadDecimal = 110;
constexpr uint16_t kPadDivide = 111;
}  // namespace HostPcKey

struct HostPcKeyPair {
    uint8_t handheldKey;
    HostPcKeyKind kind;
    uint16_t code;  // a virtual key, or a character
};

// The pairs in order; several may share a handheld key.
const HostPcKeyPair* HostPcKeyPairs(int* count);

// 1 when a PC key paired with the handheld key is down now or was pressed
// since the host was last asked about it; 0 for a key without a pair.
int HostPcKeyDown(int key);

}  // namespace tl
