#include "apps/program/prg_win_wk.h"

#include <algorithm>
#include <cstring>

#include "apps/program/prg_call.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"

namespace tl {

namespace {

constexpr std::uint32_t kPrintWord = 0x10000000;
constexpr std::uint32_t kLocatedWord = 0x20000000;
constexpr std::uint32_t kRecordHead = 12;

void Put(std::vector<std::uint8_t>& v, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
}

std::uint32_t Get(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t FieldBytes(const std::string& text) {
    return (static_cast<std::uint32_t>(text.size()) + 1 + 3) & ~3u;
}

}  // namespace

std::uint32_t PrgItemWord(const PrgOutputItem& item, std::uint32_t fieldBytes) {
    std::uint32_t style = 0x40000;
    if (item.style & 0x40)
        style = 0x10000;
    else if (static_cast<std::int8_t>(item.style & 0xFF) < -96)
        style = 0x20000;
    return (item.printLine ? kPrintWord : kLocatedWord) + style + fieldBytes;
}

std::vector<std::uint8_t> PrgEncodeWinWk(const PrgOutputContent& content) {
    std::vector<std::uint8_t> out;
    Put(out, static_cast<std::uint32_t>(content.printPosition));
    Put(out, content.clientHeight);
    for (auto it = content.items.rbegin(); it != content.items.rend(); ++it) {
        // A text longer than a record may carry is cut to fit.
        std::string text = it->text.substr(0, std::min<std::size_t>(
                                                   std::strlen(it->text.c_str()),
                                                   kPrgOutputTextLimit - 1));
        const std::uint32_t field = FieldBytes(text);
        Put(out, PrgItemWord(*it, field));
        Put(out, static_cast<std::uint32_t>(it->y));
        Put(out, static_cast<std::uint32_t>(it->x));
        text.resize(field, '\0');
        out.insert(out.end(), text.begin(), text.end());
    }
    Put(out, 0);
    return out;
}

bool PrgDecodeWinWk(const std::uint8_t* data, std::size_t size, PrgOutputContent& content) {
    content = PrgOutputContent{};
    if (!data || size < 8) return false;
    content.printPosition = static_cast<std::int32_t>(Get(data));
    content.clientHeight = Get(data + 4);
    std::vector<PrgOutputItem> records;
    for (std::size_t at = 8; size - at >= 4;) {
        const std::uint32_t word = Get(data + at);
        if (word == 0) break;
        const std::uint32_t field = word & 0xFFFF;
        if (field > kPrgOutputTextLimit || size - at < kRecordHead + std::size_t{field}) break;
        PrgOutputItem item;
        item.printLine = word >= kPrintWord && word <= 0x10FFFFFF;
        const std::uint32_t selector = (word >> 16) & 0xFF;
        item.style = selector == 1 ? kPrgStyleLeft : selector == 2 ? kPrgStyleCentred : kPrgStyleRight;
        item.y = static_cast<std::int32_t>(Get(data + at + 4));
        item.x = static_cast<std::int32_t>(Get(data + at + 8));
        const auto* text = reinterpret_cast<const char*>(data + at + kRecordHead);
        item.text.assign(text, strnlen(text, std::min(field, kPrgOutputTextLimit - 1)));
        records.push_back(std::move(item));
        at += kRecordHead + field;
    }
    content.items.assign(records.rbegin(), records.rend());
    return true;
}

int PrgStoreWinWk(const PrgOutputContent& content) {
    const std::vector<std::uint8_t> bytes = PrgEncodeWinWk(content);
    const int status = McsStoreVar(kPrgWorkFolder, kPrgWinWkName, kPrgWinWkType,
                                   static_cast<std::uint32_t>(bytes.size()), bytes.data());
    if (status) McsDeleteVar(kPrgWorkFolder, kPrgWinWkName);
    return status;
}

bool PrgLoadWinWk(PrgOutputContent& content) {
    content = PrgOutputContent{};
    McsAddr data = 0;
    std::uint32_t size = 0;
    std::uint8_t type = 0;
    if (McsFindVar(kPrgWorkFolder, kPrgWinWkName, &type, nullptr, &data, &size)) return false;
    const std::uint8_t* p = McsPtr(data, size);
    return p && PrgDecodeWinWk(p, size, content);
}

}  // namespace tl
