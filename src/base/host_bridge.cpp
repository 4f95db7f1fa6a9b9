#include "base/host_bridge.h"

#include <cstring>
#include <iterator>

#include "base/host_services.h"

namespace tl {

namespace {

bool IsKey(int key) {
    return key >= 0 && key < kHostKeyCount;
}

void CopyName(std::array<char, kHostSharedNameSize>& to, const char* from) {
    to.fill(0);
    if (from) std::strncpy(to.data(), from, 8);
}

using K = HostPcKeyKind;
namespace P = HostPcKey;

// Read by what each code stands for on a PC: the cursor keys, Backspace,
// Enter, the numeric pad and the letter key E by their keys; the rest by the
// character they type (40 is "(" for key 22 but Down for key 14).
constexpr HostPcKeyPair kPairs[] = {
    {9, K::kKey, P::kUp},          {11, K::kKey, P::kLeft},
    {12, K::kKey, P::kRight},      {13, K::kKey, P::kBackspace},
    {14, K::kKey, P::kDown},       {16, K::kCharacter, '='},
    {17, K::kCharacter, 'x'},      {18, K::kCharacter, 'y'},
    {19, K::kCharacter, 'z'},      {20, K::kCharacter, '^'},
    {21, K::kCharacter, '/'},      {21, K::kKey, P::kPadDivide},
    {22, K::kCharacter, '('},      {23, K::kCharacter, '7'},
    {23, K::kKey, P::kPad0 + 7},   {24, K::kCharacter, '8'},
    {24, K::kKey, P::kPad0 + 8},   {25, K::kCharacter, '9'},
    {25, K::kKey, P::kPad0 + 9},   {26, K::kCharacter, '*'},
    {26, K::kKey, P::kPadMultiply}, {27, K::kCharacter, ')'},
    {28, K::kCharacter, '4'},      {28, K::kKey, P::kPad0 + 4},
    {29, K::kCharacter, '5'},      {29, K::kKey, P::kPad0 + 5},
    {30, K::kCharacter, '6'},      {30, K::kKey, P::kPad0 + 6},
    {31, K::kCharacter, '-'},      {31, K::kKey, P::kPadSubtract},
    {32, K::kCharacter, ','},      {33, K::kCharacter, '1'},
    {33, K::kKey, P::kPad0 + 1},   {34, K::kCharacter, '2'},
    {34, K::kKey, P::kPad0 + 2},   {35, K::kCharacter, '3'},
    {35, K::kKey, P::kPad0 + 3},   {36, K::kCharacter, '+'},
    {36, K::kKey, P::kPadAdd},     {38, K::kCharacter, '0'},
    {38, K::kKey, P::kPad0},       {39, K::kCharacter, '.'},
    {39, K::kKey, P::kPadDecimal}, {40, K::kKey, P::kLetterE},
    {41, K::kKey, P::kEnter},
};

}  // namespace

HostBridgeState& HostBridgeGlobals() {
    static HostBridgeState state;
    return state;
}

void HostBridgeReset() {
    HostBridgeGlobals() = HostBridgeState{};
}

int HostGetKeyState(int key) {
    if (!IsKey(key)) return 0;
    uint8_t& b = HostBridgeGlobals().keys[size_t(key)];
    const uint8_t value = b;
    if (value == 1) b = 0;
    return value;
}

void HostSetKeyState(int key, int value) {
    if (IsKey(key)) HostBridgeGlobals().keys[size_t(key)] = uint8_t(value);
}

int HostAnyKeyDown() {
    const auto& keys = HostBridgeGlobals().keys;
    for (int k = kHostFirstKeypadKey; k <= kHostLastKeypadKey; ++k)
        if (keys[size_t(k)] != 0) return 1;
    return 0;
}

void HostClearKeyStates() {
    auto& keys = HostBridgeGlobals().keys;
    for (int k = kHostFirstKeypadKey; k <= kHostLastKeypadKey; ++k) keys[size_t(k)] = 0;
}

void HostSetPenDown() {
    HostBridgeGlobals().penDown = 1;
}
void HostSetPenUp() {
    HostBridgeGlobals().penDown = 0;
}
int HostIsPenDown() {
    return HostBridgeGlobals().penDown;
}
void HostSetPenPosition(int x, int y) {
    HostBridgeGlobals().penX = x;
    HostBridgeGlobals().penY = y;
}
void HostGetPenPosition(int* x, int* y) {
    if (x) *x = HostBridgeGlobals().penX;
    if (y) *y = HostBridgeGlobals().penY;
}

void HostSetSharedStrings(const char* name1, const char* name2) {
    CopyName(HostBridgeGlobals().sharedName1, name1);
    CopyName(HostBridgeGlobals().sharedName2, name2);
}

void HostGetSharedStrings(char* name1, char* name2) {
    if (name1) std::memcpy(name1, HostBridgeGlobals().sharedName1.data(), kHostSharedNameSize);
    if (name2) std::memcpy(name2, HostBridgeGlobals().sharedName2.data(), kHostSharedNameSize);
}

int HostIsRunning() {
    return HostBridgeGlobals().running;
}
void HostSetRunning(int value) {
    HostBridgeGlobals().running = value;
}
int HostGetRunMode() {
    return HostBridgeGlobals().runMode;
}
void HostSetRunMode(int mode) {
    HostBridgeGlobals().runMode = mode;
}
int HostIsHandheldActive() {
    return HostBridgeGlobals().handheldActive;
}

const HostPcKeyPair* HostPcKeyPairs(int* count) {
    if (count) *count = int(std::size(kPairs));
    return kPairs;
}

int HostPcKeyDown(int key) {
    for (const HostPcKeyPair& p : kPairs)
        if (p.handheldKey == key && HostCurrent().PcKeyState(p.kind, p.code)) return 1;
    return 0;
}

}  // namespace tl
