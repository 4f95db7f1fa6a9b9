#include "os/os_messages.h"

#include <array>
#include <cstdint>

#include "os/os_message_table.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr int kLastTable = 5;
// Language index to table number.
constexpr std::array<int, 5> kTableOfIndex = {3, 1, 5, 2, 4};

// Error codes 0 to 142; codes without a message of their own show 415.
constexpr std::array<std::int16_t, 143> kErrorMessageIds = {
    0,    376,  345,  415, 353, 419,  355, 356, 348,  351,   // 0-9
    374,  371,  372,  373, 415, 342,  349, 352, 344,  415,   // 10-19
    369,  370,  415,  415, 358, 415,  415, 454, 360,  457,   // 20-29
    415,  415,  366,  367, 397, 361,  396, 389, 399,  398,   // 30-39
    354,  378,  379,  347, 343, 346,  350, 357, 359,  362,   // 40-49
    363,  364,  365,  418, 368, 415,  415, 377, 380,  381,   // 50-59
    382,  383,  384,  385, 386, 387,  388, 121, 390,  391,   // 60-69
    392,  415,  394,  395, 400, 401,  402, 403, 404,  405,   // 70-79
    406,  407,  408,  409, 410, 411,  415, 415, 414,  416,   // 80-89
    417,  420,  453,  415, 456, 458,  415, 415, 461,  462,   // 90-99
    463,  415,  415,  468, 415, 415,  415, 421, 426,  423,   // 100-109
    422,  424,  425,  415, 470, 471,  427, 428, 429,  472,   // 110-119
    430,  431,  415,  432, 433, 434,  435, 436, 437,  473,   // 120-129
    438,  439,  440,  474, 415, 1002, 441, 475, 1407, 1394,  // 130-139
    1393, 1395, 1408,                                        // 140-142
};

}  // namespace

const char* OsGetMessage(int id) {
    if (id >= kOsAddInFirstId && id <= kOsAddInLastId) {
        const OsAddInTextHook hook = OsGlobals().addInTextHook;
        return hook ? hook(id) : nullptr;
    }
    const char* text = nullptr;
    return OsMessageByLanguage(id, &text, 1) == 1 ? text : nullptr;
}

const char* OsMessageText(int id) {
    const char* text = OsGetMessage(id);
    return text ? text : "";
}

int OsSetLanguage(int index) {
    if (index < 0 || index >= int(kTableOfIndex.size())) return -1;
    OsSelectLanguageTable(kTableOfIndex[size_t(index)], 1);
    OsGlobals().languageIndex = index;
    return 0;
}

int OsGetLanguage() {
    return OsGlobals().languageIndex;
}

int OsSelectLanguageTable(int table, int mode) {
    if (mode != 1) return 0;
    OsGlobals().tableNumber = table;
    return 1;
}

int OsMessageByLanguage(int id, const char** out, int mode) {
    if (mode != 1) return 0;
    const int table = OsGlobals().tableNumber;
    if (table < 0 || table > kLastTable) {
        *out = "";
        return 0;
    }
    // Callers were trusted to pass ids the table holds; anything else read
    // past it.
    if (id < 0 || id >= kOsMessageSlots) {
        *out = nullptr;
        return 0;
    }
    // Tables 0 and 1 are both English.
    *out = kOsMessageTexts[table == 0 ? 0 : table - 1][id];
    return 1;
}

int OsErrorMessageId(int code) {
    if (code < 0 || code >= int(kErrorMessageIds.size())) return kOsExceptionMessageId;
    return kErrorMessageIds[size_t(code)];
}

}  // namespace tl
