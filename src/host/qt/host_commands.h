// The host's keypad, icon-bar and keyboard-shortcut commands, turned into
// messages in the handheld's queue. Nothing is posted unless the handheld
// takes input (it waits in its queue); a command that arrives during a
// computation reaches it only through the key-state table.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;

namespace HostCmd {
constexpr uint32_t kKeyboard = 32781;
constexpr uint32_t kNoKey = 32782;
constexpr uint32_t kUp = 32783;
constexpr uint32_t kDown = 32784;
constexpr uint32_t kLeft = 32785;
constexpr uint32_t kRight = 32786;
constexpr uint32_t kOnOff = 32787;
constexpr uint32_t kBackspace = 32788;
constexpr uint32_t kClear = 32789;
constexpr uint32_t kEquals = 32790;
constexpr uint32_t kVariableX = 32791;
constexpr uint32_t kVariableY = 32792;
constexpr uint32_t kVariableZ = 32793;
constexpr uint32_t kPower = 32794;
constexpr uint32_t kDivide = 32795;
constexpr uint32_t kOpenParen = 32796;
constexpr uint32_t kDigit0 = 32797;  // to kDigit0 + 9
constexpr uint32_t kTimes = 32807;
constexpr uint32_t kCloseParen = 32808;
constexpr uint32_t kSubtract = 32809;
constexpr uint32_t kComma = 32810;
constexpr uint32_t kAdd = 32811;
constexpr uint32_t kNegative = 32812;
constexpr uint32_t kPoint = 32813;
constexpr uint32_t kExponent = 32814;
constexpr uint32_t kExe = 32815;
constexpr uint32_t kFirstKeypad = 32781;
constexpr uint32_t kLastKeypad = 32815;
constexpr uint32_t kMinus = 33077;
constexpr uint32_t kAltMinus = 33078;
constexpr uint32_t kSettings = 32816;
constexpr uint32_t kMenu = 32817;
constexpr uint32_t kMain = 32818;
constexpr uint32_t kResize = 32819;
constexpr uint32_t kSwap = 32820;
constexpr uint32_t kCapture = 32821;
constexpr uint32_t kEscape = 32822;
// The frames' and LCD views' own commands.
constexpr uint32_t kLcdWindow = 32823;
constexpr uint32_t kZoom1 = 32825;  // to kZoom1 + 3
constexpr uint32_t kAlwaysOnTop = 32829;
constexpr uint32_t kMinimize = 32830;
constexpr uint32_t kCaptureScreen = 32831;
constexpr uint32_t kResizableMode = 32865;
constexpr uint32_t kCapturePanel = 32868;
constexpr uint32_t kSidePane = 32889;
constexpr uint32_t kSoftKeyboard = 33020;
constexpr uint32_t kMidnightMode = 33105;
constexpr uint32_t kExit = 57665;
// The keyboard shortcuts that reach the handheld.
constexpr uint32_t kDelete = 32863;
constexpr uint32_t kCopy = 57634;
constexpr uint32_t kCut = 57635;
constexpr uint32_t kPaste = 57637;
constexpr uint32_t kSelectAll = 57642;
constexpr uint32_t kUndo = 57643;
constexpr uint32_t kStyleToggle = 33064;
constexpr uint32_t kPi = 33065;
constexpr uint32_t kImaginaryUnit = 33066;
constexpr uint32_t kTheta = 33067;
constexpr uint32_t kPageUp = 33069;
constexpr uint32_t kPageDown = 33070;
constexpr uint32_t kDegree = 33079;
constexpr uint32_t kInfinity = 33080;
constexpr uint32_t kHome = 33085;
constexpr uint32_t kEnd = 33086;
constexpr uint32_t kConstantE = 33087;
constexpr uint32_t kPowerTemplate = 33106;
constexpr uint32_t kFractionTemplate = 33107;
constexpr uint32_t kGreaterOrEqual = 33110;
constexpr uint32_t kLessOrEqual = 33111;
constexpr uint32_t kSquareRootTemplate = 33113;
constexpr uint32_t kDerivativeTemplate = 33114;
constexpr uint32_t kNthDerivativeTemplate = 33115;
constexpr uint32_t kLogBaseTemplate = 33116;
constexpr uint32_t kLimitTemplate = 33117;
constexpr uint32_t kIntegralTemplate = 33118;
constexpr uint32_t kInverse = 33119;
constexpr uint32_t kSumTemplate = 33120;
constexpr uint32_t kRootTemplate = 33121;
}  // namespace HostCmd

// The Shift bits of the first payload word of posted keys.
inline constexpr uint32_t kHostShiftBits = 3;

// Carries out a command id (notification code 5 from the keypad range posts
// key 0). Shift: the PC Shift key is down. True when the id is one of these.
bool HostCommand(uint32_t id, bool shift, int notifyCode = 0);

// Posts a typed character (code page 1252) as a key of the handheld's
// character set.
void HostPostTypedChar(uint16_t code, bool shift);

// At most one restart per handheld run: posts message 44 and answers 1, or 0
// in Exchange mode or when this run already posted one. The boot clears the
// flag at the start of every run.
int HostPostRestartMessage();
void HostClearRestartPosted();

// The handheld's active window: the root's front child, passing over the soft
// keyboard, which stays in front of the application while it is shown.
GuiObject* HostActiveHandheldWindow();

}  // namespace tl
