// The statistics command table: every test, interval and distribution the
// calculation wizard offers, with its command name (the program command that
// performs it), its description and the rows of its input and output fields.
// The wizard builds its pages, its command lines and its result layouts from
// here; Main asks it for field captions.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

// Input kinds (the widget a row becomes) and output kinds (the bytes a row
// takes in the calculation's value slots).
namespace StatInKind {
constexpr int kPlain = 1;  // built like a Real
constexpr int kReal = 2;
constexpr int kListName = 3;
constexpr int kFrequency = 4;
constexpr int kInteger = 5;
constexpr int kCondition = 6;
constexpr int kOnOff = 7;
constexpr int kAnovaList = 8;
constexpr int kTail = 9;
}  // namespace StatInKind

namespace StatOutKind {
constexpr int kValue = 1;
constexpr int kCondValue = 2;
constexpr int kCondPair = 3;
constexpr int kCondFormat = 4;
constexpr int kMatrix = 5;
constexpr int kBlank = 6;
constexpr int kSeparator = 7;
}  // namespace StatOutKind

// When a row takes part: 0 always, 1 list form only, 2 variable form only,
// 3 never shown as input (an optional output), 5 output shown on a page of
// its own, 6 output echoing the input of the same caption.
namespace StatGroup {
constexpr int kAlways = 0;
constexpr int kListForm = 1;
constexpr int kVariableForm = 2;
constexpr int kOptional = 3;
constexpr int kOwnPage = 5;
constexpr int kEcho = 6;
}  // namespace StatGroup

// The input forms, written as the characters the wizard keeps.
inline constexpr int kStatListForm = ',';
inline constexpr int kStatVariableForm = '-';

struct StatFieldDesc {
    std::int32_t caption;  // message id; 0 when the name is the caption
    const char* name;      // handheld text; null when a caption id is given
    std::int32_t kind;
    std::int32_t group;
    std::int32_t description;  // message id of the field's help
};

// The handler of the program command is not kept: the wizard runs a command
// by writing its line and evaluating it.
struct StatCommandRecord {
    std::int32_t inputCount;
    const StatFieldDesc* inputs;
    std::int32_t outputCount;
    const StatFieldDesc* outputs;
    std::int32_t resultOffset;  // bytes before the first output value
    std::int32_t formFlag;      // 1: offers the List/Variable choice
    std::int32_t description;
    const char* name;
};

inline constexpr int kStatCommandCount = 57;
inline constexpr int kStatMaxInputRows = 20;
extern const StatCommandRecord kStatCommandTable[kStatCommandCount];

namespace StatCmd {
constexpr int kOneSampleZTest = 0;
constexpr int kLinRegTTest = 6;
constexpr int kChiTest = 7;
constexpr int kOneWayAnova = 9;
constexpr int kTwoWayAnova = 10;
constexpr int kNormPD = 17;
constexpr int kNormCD = 18;
constexpr int kInvNormCD = 19;
constexpr int kInvBinomialCD = 35;
constexpr int kChiGofTest = 56;
}  // namespace StatCmd

// The record of a command number; the all-zero record outside 0..56.
const StatCommandRecord& StatCommand(int command);
// The caption text of a row: its caption message, else its name.
const char* StatFieldCaption(const StatFieldDesc& row);
// The index of the n-th input row of group 0 or 2; `count` when there are
// fewer.
int StatCountVisibleField(const StatFieldDesc* rows, int count, int n);
// Main's field texts: command 620 + table row, answered for rows 17-37 and
// 53-56; the caption (or with `description` the help text) of the n-th
// visible input row; null for anything else.
const char* StatCmdFieldText(int command, int n, bool description);

// The wizard's texts by index (1-61): the text of the entry's message.
inline constexpr int kStatWizardTextCount = 62;
int StatWizardTextId(int n);
const char* StatWizardTextGet(int n);
// The display name of a command (StatWizardText entry command + 4, or
// 57-60 for 53-56).
const char* StatCommandDisplayName(int command);
// The StatWizardText index of a command's display name; 0 for none.
int StatCommandTextIndex(int command);

// The Type choice's categories (0 Test, 1 Interval, 2 Distribution, 3 Inv.
// Distribution): the command numbers listed, in display order.
int StatCategoryCount(int category);
int StatCategoryCommand(int category, int position);
bool StatIsTestOrInterval(int command);

// The distribution graph of a command: family 0 for none.
struct StatGraphKind {
    int family;
    int variant;
};
StatGraphKind StatDistGraphKind(int command);
bool StatHasGraphButton(int command);

// The table row shown at a position of the result page (the ANOVA commands
// reorder; every other command keeps table order).
int StatOutputOrder(int command, int position);
// Bytes an output row takes in the value slots (group 5 and kinds 6-7 none).
int StatOutputBytes(const StatFieldDesc& row);
// The byte offset of output row r's value in the value slots.
int StatOutputOffset(int command, int row);

// The starting text of a value field for an input row.
const char* StatDefaultFieldText(int command, int row, bool cellMode);

// Help texts: the command's description (empty for a negative number), an
// input or output row's description, and the one-line summary of a help
// text (22 bytes at most, cut at a carriage return, then "…").
const char* StatCommandHelp(int command);
const char* StatInputHelp(int command, int row);
const char* StatOutputHelp(int command, int row);
std::string StatHelpSummary(const char* help);

}  // namespace tl
