#include "apps/graphfamily/seq_definitions.h"

#include <cstring>
#include <vector>

#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_chars.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/os_real_bytes.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr std::uint32_t kSettingBytes = 4;
constexpr std::uint16_t kFirstInitialCode = 0xE449;

// The byte of a "Sequence" element that holds the selection of a type group.
int GroupByte(int type) {
    if (type == SeqType::kExplicit) return 3;
    return SeqIsTwoStep(type) ? 2 : 1;
}

bool IsSequence(int sequence) {
    return sequence >= 1 && sequence <= 3;
}

std::string Subscript(char second) {
    return std::string("\xEC") + second;
}

}  // namespace

bool SeqIsType(int type) {
    return type >= SeqType::kNext && type <= SeqType::kExplicit;
}

bool SeqIsTwoStep(int type) {
    return type == SeqType::kTwoStep || type == SeqType::kTwoStepFromOne;
}

int SeqCurrentType() {
    if (GrfGetSequenceSetting0() != 0) return SeqType::kExplicit;
    const int flag = OsGetSetupFlag(kFlagRecursionType);
    return SeqType::kNext + (flag >= 0 && flag <= 3 ? flag : 0);
}

std::uint16_t SeqDefinitionCode(int type, int sequence, int initial) {
    if (!SeqIsType(type) || !IsSequence(sequence)) return 0;
    if (initial >= 1 && initial <= 3)
        return std::uint16_t(kFirstInitialCode + 3 * (sequence - 1) + initial - 1);
    if (type == SeqType::kExplicit) return std::uint16_t(0xE455 + sequence - 1);
    const std::uint16_t first = SeqIsTwoStep(type) ? 0xE438 : 0xE437;
    return std::uint16_t(first + 5 * (sequence - 1));
}

void SeqDefinitionName(char buffer[3], int type, int sequence, int initial) {
    const std::uint16_t code = SeqDefinitionCode(type, sequence, initial);
    if (code == 0) {
        buffer[0] = 0;
        return;
    }
    OsCodeName(code, buffer);
}

std::string SeqLabelName(int type, int sequence, int initial) {
    if (!IsSequence(sequence)) return {};
    std::string name(1, char('a' + sequence - 1));
    if (initial >= 1 && initial <= 3) return name + Subscript(char(0xF0 + initial - 1));
    name += Subscript(char(0xFE));
    if (type == SeqType::kExplicit) return name + "E";
    return name + Subscript(char(0xFA)) + Subscript(SeqIsTwoStep(type) ? char(0xF2) : char(0xF1));
}

std::uint16_t SeqCurrentTermCode(int sequence) {
    return std::uint16_t(0xE4D1 + sequence - 1);
}

std::uint16_t SeqNextTermCode(int sequence) {
    return std::uint16_t(0xE439 + 5 * (sequence - 1));
}

std::uint16_t SeqExplicitFunctionCode(int sequence) {
    return std::uint16_t(0xE4D4 + sequence - 1);
}

bool SeqIsSelected(int sequence, int type) {
    if (!IsSequence(sequence) || !SeqIsType(type)) return false;
    std::uint8_t element[kSettingBytes] = {};
    int kind = 0;
    if (OsReadListElement(kSystem, kGrfSequenceRecord, kSettingBytes, sequence, &kind, element) != 0)
        return false;
    return element[GroupByte(type)] != 0;
}

int SeqSetSelected(int sequence, int type, bool selected) {
    if (!IsSequence(sequence) || !SeqIsType(type)) return 0;
    std::uint8_t element[kSettingBytes] = {};
    int kind = 0;
    OsReadListElement(kSystem, kGrfSequenceRecord, kSettingBytes, sequence, &kind, element);
    element[GroupByte(type)] = selected ? 1 : 0;
    return OsSetListElement(kSystem, kGrfSequenceRecord, kSettingBytes, sequence, kMcsKindString,
                            element);
}

int SeqReadSettingForCommand(int sequence, std::string& text, bool& selected, int type) {
    text.clear();
    selected = false;
    char name[3];
    SeqDefinitionName(name, type, sequence, 0);
    if (!name[0]) return 0;
    std::uint8_t kind = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kSystem, name, &kind, nullptr, &data, &size) != 0) return 0;
    const std::uint8_t* p = McsPtr(data, size);
    if (kind == kCasStoredString && p)
        text.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
    selected = SeqIsSelected(sequence, type);
    return 1;
}

int SeqWriteDefinition(int sequence, int type, const std::string& text) {
    char name[3];
    SeqDefinitionName(name, type, sequence, 0);
    if (!name[0]) return 0;
    // Room for the terminator, in whole words.
    std::vector<std::uint8_t> bytes((text.size() / 4 + 1) * 4, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    return McsStoreVar(kSystem, name, kCasStoredString, std::uint32_t(bytes.size()), bytes.data());
}

void SeqClearDefinition(int sequence, int type, bool reset) {
    char name[3];
    SeqDefinitionName(name, type, sequence, 0);
    if (!name[0]) return;
    McsDeleteVar(kSystem, name);
    if (!reset) return;
    for (int k = 1; k <= 3; ++k)
        GrfWriteCodeNumber(SeqDefinitionCode(type, sequence, k), GrfRealInt(0));
}

namespace {

// Copies the text, each name through put(out, name, beforeParen): what
// stands between names goes out as it is.
template <class Put>
std::string MapNames(const std::string& text, Put put) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char* p = text.c_str() + i;
        if (!TxtIsNameLetter(p)) {
            const std::size_t w = TxtIsLeadByte(p) && p[1] ? 2 : 1;
            out.append(p, w);
            i += w;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && !TxtIsDelimiter(text.c_str() + j))
            j += TxtIsLeadByte(text.c_str() + j) && text[j + 1] ? 2 : 1;
        if (j == i) j = i + (TxtIsLeadByte(p) && p[1] ? 2 : 1);
        put(out, text.substr(i, j - i), j < text.size() && text[j] == '(');
        i = j;
    }
    return out;
}

}  // namespace

std::string SeqInsertTimesAfterN(const std::string& text) {
    return MapNames(text, [](std::string& out, const std::string& name, bool beforeParen) {
        out += name;
        if (name == "n" && beforeParen) out += "\xEE\x92";
    });
}

std::string SeqBuildFormula(const std::string& definition, const char* step) {
    if (definition.empty()) return definition;
    // The text is taken as typed: turning it into tokens and back would
    // write implied products out (2n becomes 2×n) and gain nothing here.
    const std::string sn = "\xEC\xFE", plus = "\xEC\xFA";
    return MapNames(definition, [&](std::string& out, const std::string& name, bool beforeParen) {
        if (name == "n") {
            out += step;
            if (beforeParen) out += "*";
            return;
        }
        const char letter = name[0];
        if ((letter == 'a' || letter == 'b' || letter == 'c') && name.compare(1, 2, sn) == 0) {
            const std::string rest = name.substr(3);
            if (rest.empty()) {
                out += std::string(1, letter) + sn + "\xEC\xF0";
                return;
            }
            if (rest == plus + "\xEC\xF1" || rest == plus + "\xEC\xF2") {
                out += std::string(1, letter) + sn + rest.substr(2);
                return;
            }
            if (rest == "E") {
                out += std::string(1, letter) + sn + "E\xEC\xF0(" + step + ")";
                return;
            }
        }
        out += name;
    });
}

}  // namespace tl
