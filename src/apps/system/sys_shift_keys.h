// Shift-key assignments: 25 keys may type a short text or run Cut, Copy,
// Paste or Undo when pressed after the (-) key acting as Shift. They are kept
// in the string list "shiftK" of folder "system" (26 elements of 16 bytes;
// element 25 marks the (-) key as Shift) and in a cache the toolkit loads
// when its presentation manager is made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tl {

class GuiObject;
struct GuiMessage;

inline constexpr int kShiftKeyCount = 25;
inline constexpr int kShiftKeyElements = 26;
inline constexpr std::uint32_t kShiftKeyElementBytes = 16;
inline constexpr std::size_t kShiftKeyTextMax = 12;
inline constexpr int kShiftKeyMinusElement = 25;
inline constexpr int kShiftKeyStringKind = 5;

struct ShiftKeyEntry {
    std::uint16_t code;
    const char* name;
};
extern const ShiftKeyEntry kShiftKeyTable[kShiftKeyCount];

struct ShiftKeyCommand {
    char stored[4];  // code 1, a blank, a capital letter
    const char* name;
    std::uint16_t command;
};
inline constexpr int kShiftKeyCommandCount = 4;
extern const ShiftKeyCommand kShiftKeyCommands[kShiftKeyCommandCount];
// The command whose stored text is the text; null for none.
const ShiftKeyCommand* ShiftKeyFindCommand(const std::string& text);

// The text of key n (0 to 24); empty when missing, unreadable or not a string.
std::string ShiftKeyGetText(int n);
// Stores the text for key n, cut at the last whole character within 12
// bytes; other n are ignored. The list's code.
int ShiftKeySetText(int n, const std::string& text);
int ShiftKeyMinusIsShift();
int ShiftKeySetMinusIsShift(int on);
// Cut at the last whole handheld character within max bytes.
std::string ShiftKeyCut(const std::string& text, std::size_t max = kShiftKeyTextMax);

class ShiftKeyCache {
public:
    // Reads the 25 texts, creating "shiftK" when it is missing.
    void Load();
    // 1 when the key message was replaced by the assignment and delivered
    // to the target, 0 when the caller dispatches it as usual.
    int Apply(const GuiMessage& key, GuiObject* target) const;
    const std::string& Text(int n) const { return texts_[std::size_t(n)]; }

private:
    std::array<std::string, kShiftKeyCount> texts_;
};

// The cache of the System application's state record.
ShiftKeyCache& ShiftKeyGlobalCache();
void ShiftKeyCacheLoad();
int ShiftKeyCacheApply(GuiMessage& key, GuiObject* target);

}  // namespace tl
