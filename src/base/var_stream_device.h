// VarStreamDevice: a stream stored as the data of one main-memory variable.
//
// Opening for writing creates or resizes the variable to the stream's exact
// size (rounded up to 4) before any byte is written; writes then fill it in
// place. The device keeps a handheld address into the variable, so main-memory
// operations that move data call for a refresh before further reads or writes.
// Codes are the main memory's; a variable of another type than the device's
// gives 51.
#pragma once

#include <cstdint>
#include <string>

#include "base/mcs_store.h"
#include "base/stream_device.h"

namespace tl {

class VarStreamDevice : public StreamDevice {
public:
    static constexpr std::uint8_t kDefaultType = 9;

    // A type of 0 becomes 9.
    VarStreamDevice(std::uint8_t type, bool reading);
    ~VarStreamDevice() override;

    // An empty folder stands for the current folder, whose name it takes.
    const char* FolderText() override;
    void Open(int forWriting, std::uint32_t size) override;
    void Close() override;
    // Finds the variable again and keeps the position; 21 when it has become
    // shorter than the position.
    void Reattach() override;
    int Exists() override;
    std::uint32_t Size() override;
    // A short read sets 25, a short write 19, after moving what fits.
    int Read(void* buffer, std::uint32_t n) override;
    int Write(const void* buffer, std::uint32_t n) override;
    // Renames or moves the variable (or, with no names, renames the folder);
    // on failure the old names stay.
    std::int32_t MoveTo(const char* name, const char* folder) override;
    // Deletes the variable, or the folder for an empty name; the result is
    // returned, not kept.
    std::int32_t Delete() override;
    std::int32_t CheckName(const char* text) override;
    std::int32_t CheckFolderName(const char*) override { return 0; }
    std::string& GetErrorText(std::string& out) override;
    std::int32_t SetLock(int on) override;
    std::int32_t GetLock(int* locked) override;

    std::uint8_t Type() const { return type_; }
    std::uint32_t Position() const { return position_; }
    std::uint32_t Remaining() const { return remaining_; }

private:
    // McsFindVar's code, or 51 for a variable of another type.
    int Locate();

    McsAddr data_ = 0;
    std::uint32_t remaining_ = 0;
    std::uint32_t position_ = 0;
    std::uint8_t type_;
};

// The text of a device's error: the default text without an error, the
// device's own text, a latched code's message, or the mapped code's message.
std::string& StreamDeviceErrorText(const StreamDevice& device, std::uint16_t (*map)(std::int32_t),
                                   std::string& out);

}  // namespace tl
