// A handheld with contents of its own on top of the simulated link peer: a
// small main memory of folders and variables and a flash of folders and
// files, served through the data dialogues of the link (listings, headers,
// transfers, stores, new folders and the device commands). It has its own
// record codec, independent of the program's.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/link_peer.h"

namespace tl::test {

class SimHandheld {
public:
    struct Var {
        std::uint8_t type = 4;
        std::uint8_t lock = 'U';
        PeerBytes data;
    };
    struct FlashEntry {
        std::uint8_t kind = 'b';  // 'D' folder
        PeerBytes data;
    };

    // Answers the peer's commands from now on.
    explicit SimHandheld(LinkPeer& peer);

    // folder -> name -> variable; flash path -> entry.
    std::map<std::string, std::map<std::string, Var>> memory;
    std::map<std::string, FlashEntry> flash;

    // Behaviours a test can set.
    std::uint8_t folderRefusal = 0;    // refusal code of a new folder
    bool flashFolderAborted = false;   // both status bytes 0xFF to a flash folder
    std::uint8_t flashFileRefusal = 0;  // refusal code of a flash file
    bool cancelInsteadOfStatus = false;
    std::string headerNameOverride;    // the name put into a variable header sent
    long headerSizeOverride = -1;      // the size put into it
    long flashSizeOverride = -1;       // the size put into a flash header sent
    std::size_t blockBytes = 512;      // the largest block it sends
    // Status values the program sent, in order.
    std::vector<int> statuses;

private:
    enum class State { kIdle, kHeaderAsked, kHeaderSent, kStoreChecked, kFlashAsked, kFlashSent, kFlashChecked };

    std::vector<PeerPacket> OnCommand(const PeerUnit& unit);
    std::vector<PeerPacket> OnStatus(int value);
    std::vector<PeerPacket> Transfer(std::uint16_t answerCode, const PeerBytes& data) const;
    PeerBytes VarHeader() const;
    PeerBytes FlashHeader() const;

    LinkPeer& peer_;
    State state_ = State::kIdle;
    std::string folder_, name_, path_;  // of the dialogue under way
    PeerBytes incoming_;                // header of a store under way
    std::size_t blocksAt_ = 0;
};

// The 32-byte list record and the 49-byte header, by this simulator's own codec.
PeerBytes SimField(const std::string& name);

}  // namespace tl::test
