#include "support/link_handheld.h"

namespace tl::test {

namespace {

PeerPacket Cmd(std::uint16_t code, PeerBytes payload = {}) {
    PeerPacket p;
    p.code = code;
    p.payload = std::move(payload);
    return p;
}

PeerPacket Status(std::uint8_t answer, std::uint8_t refusal) {
    return Cmd(0x0010, {answer, refusal});
}

PeerPacket Cancel(int code) {
    PeerPacket p;
    p.cancel = code;
    return p;
}

void Put32(PeerBytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::string FieldText(const PeerBytes& data, std::size_t at) {
    std::string s;
    for (std::size_t i = at; i < at + 16 && i < data.size() && data[i] != 0xFF; ++i) s += static_cast<char>(data[i]);
    return s;
}

std::string LengthPath(const PeerBytes& data, std::size_t at) {
    if (at >= data.size()) return {};
    const std::size_t n = data[at];
    return std::string(data.begin() + static_cast<std::ptrdiff_t>(at + 1),
                       data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + 1 + n)));
}

}  // namespace

PeerBytes SimField(const std::string& name) {
    PeerBytes f(name.begin(), name.end());
    f.resize(16, 0xFF);
    return f;
}

SimHandheld::SimHandheld(LinkPeer& peer) : peer_(peer) {
    peer_.Respond([this](const PeerUnit& unit) { return OnCommand(unit); });
}

std::vector<PeerPacket> SimHandheld::Transfer(std::uint16_t answerCode, const PeerBytes& data) const {
    std::vector<PeerPacket> out;
    if (answerCode) out.push_back(Cmd(answerCode, {0, 0, 0, 0}));
    out.push_back(Cmd(0x0000));
    for (std::size_t at = 0; at < data.size(); at += blockBytes) {
        PeerPacket b;
        b.block = true;
        b.payload.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                         data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + blockBytes)));
        out.push_back(b);
    }
    out.push_back(Cmd(0x0001));
    return out;
}

PeerBytes SimHandheld::VarHeader() const {
    const Var& v = memory.at(folder_).at(name_);
    PeerBytes h = SimField(folder_);
    const PeerBytes n = SimField(headerNameOverride.empty() ? name_ : headerNameOverride);
    h.insert(h.end(), n.begin(), n.end());
    Put32(h, static_cast<std::uint32_t>(headerSizeOverride >= 0 ? headerSizeOverride : v.data.size()));
    h.push_back(v.type);
    h.push_back(v.lock);
    h.push_back('Q');
    h.resize(49, 0xFF);
    return h;
}

PeerBytes SimHandheld::FlashHeader() const {
    const FlashEntry& e = flash.at(path_);
    PeerBytes h;
    Put32(h, static_cast<std::uint32_t>(flashSizeOverride >= 0 ? flashSizeOverride : e.data.size()));
    h.push_back(e.kind);
    h.push_back('R');
    h.push_back(e.kind == 'D' ? 'N' : 'F');
    h.push_back(static_cast<std::uint8_t>(path_.size()));
    h.insert(h.end(), path_.begin(), path_.end());
    return h;
}

std::vector<PeerPacket> SimHandheld::OnStatus(int value) {
    statuses.push_back(value);
    const State state = state_;
    state_ = State::kIdle;
    if (value == 0xFFFF) {
        const bool expectsCancel = headerNameOverride.empty() &&
                                   (state == State::kHeaderSent || state == State::kFlashSent ||
                                    state == State::kStoreChecked || state == State::kFlashChecked);
        return expectsCancel ? std::vector<PeerPacket>{Cancel(1)} : std::vector<PeerPacket>{};
    }
    switch (state) {
        case State::kHeaderAsked:
            state_ = State::kHeaderSent;
            return {Cmd(0x0005, VarHeader())};
        case State::kHeaderSent:
            return Transfer(0, memory.at(folder_).at(name_).data);
        case State::kFlashAsked:
            state_ = State::kFlashSent;
            return {Cmd(0x000C, FlashHeader())};
        case State::kFlashSent:
            return Transfer(0, flash.at(path_).data);
        default:
            return {};
    }
}

std::vector<PeerPacket> SimHandheld::OnCommand(const PeerUnit& unit) {
    const PeerBytes& d = unit.data;
    switch (unit.code) {
        case 0x0010: {
            const int value = d.size() >= 2 ? d[0] | d[1] << 8 : -1;
            return OnStatus(value);
        }
        case 0x000A: {
            const std::string folder = FieldText(d, 0);
            PeerBytes list;
            auto record = [&list](const std::string& name, std::uint32_t size, std::uint8_t type, std::uint8_t lock) {
                const PeerBytes f = SimField(name);
                list.insert(list.end(), f.begin(), f.end());
                Put32(list, size);
                list.push_back(type);
                list.push_back(lock);
                list.resize(list.size() + 10, 0);
            };
            if (folder.empty()) {
                for (const auto& [name, vars] : memory) record(name, static_cast<std::uint32_t>(vars.size()), 0, 'U');
            } else if (memory.count(folder)) {
                for (const auto& [name, v] : memory.at(folder))
                    record(name, static_cast<std::uint32_t>(v.data.size()), v.type, v.lock);
            }
            return Transfer(0x000B, list);
        }
        case 0x000E: {
            const std::string folder = LengthPath(d, 0);
            PeerBytes list;
            for (const auto& [path, e] : flash) {
                const std::size_t slash = path.find('\\');
                const bool inside = folder.empty() ? slash == std::string::npos
                                                   : path.rfind(folder + "\\", 0) == 0;
                if (!inside) continue;
                list.push_back(static_cast<std::uint8_t>(path.size()));
                list.insert(list.end(), path.begin(), path.end());
                Put32(list, static_cast<std::uint32_t>(e.data.size()));
                list.push_back(e.kind);
            }
            return Transfer(0x000F, list);
        }
        case 0x0006: {
            folder_ = FieldText(d, 0);
            name_ = FieldText(d, 16);
            if (cancelInsteadOfStatus) return {Cancel(1)};
            const bool found = memory.count(folder_) && memory.at(folder_).count(name_);
            state_ = found ? State::kHeaderAsked : State::kIdle;
            return {Status(found ? 0 : 1, 0)};
        }
        case 0x000D: {
            path_ = LengthPath(d, 0);
            const bool found = flash.count(path_) != 0;
            state_ = found ? State::kFlashAsked : State::kIdle;
            return {Status(found ? 0 : 1, 0)};
        }
        case 0x0005: {
            if (cancelInsteadOfStatus) return {Cancel(1)};
            incoming_ = d;
            folder_ = FieldText(d, 0);
            name_ = FieldText(d, 16);
            if (!memory.count(folder_)) return {Status(4, 4)};
            const auto& vars = memory.at(folder_);
            const auto it = vars.find(name_);
            state_ = State::kStoreChecked;
            return {Status(it == vars.end() ? 0 : it->second.lock == 'L' ? 3 : 1, 0)};
        }
        case 0x000C: {
            if (d.size() < 8) return {Status(0, 1)};
            const std::string path = LengthPath(d, 7);
            if (d[4] == 'D') {
                if (flashFolderAborted) return {Status(0xFF, 0xFF)};
                if (folderRefusal) return {Status(0, folderRefusal)};
                flash[path].kind = 'D';
                return {Status(0, 0)};
            }
            if (flashFileRefusal) return {Status(0, flashFileRefusal)};
            incoming_ = d;
            path_ = path;
            const bool exists = flash.count(path) != 0;
            const std::uint32_t size =
                static_cast<std::uint32_t>(d[0]) << 24 | d[1] << 16 | d[2] << 8 | d[3];
            if (size == 0) flash[path] = FlashEntry{d[4], {}};
            state_ = State::kFlashChecked;
            return {Status(exists ? 1 : 0, 0)};
        }
        case 0x0009: {
            if (folderRefusal) return {Status(0, folderRefusal)};
            memory[FieldText(d, 0)];
            return {Status(0, 0)};
        }
        case 0x0000:
            blocksAt_ = peer_.TakenBlocks().size();
            return {};
        case 0x0001: {
            const PeerBytes all = peer_.TakenBlocks();
            const PeerBytes data(all.begin() + static_cast<std::ptrdiff_t>(blocksAt_), all.end());
            if (incoming_.size() == 49) {
                Var v;
                v.type = incoming_[36];
                v.lock = incoming_[37];
                v.data = data;
                memory[FieldText(incoming_, 0)][FieldText(incoming_, 16)] = v;
            } else if (incoming_.size() >= 8) {
                flash[path_] = FlashEntry{incoming_[4], data};
            }
            incoming_.clear();
            state_ = State::kIdle;
            return {};
        }
        case 0x0026:
        case 0x0027:
            return {Status(0, 0)};
        default:
            return {};
    }
}

}  // namespace tl::test
