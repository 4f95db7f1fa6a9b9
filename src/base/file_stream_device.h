// FileStreamDevice: a stream stored as a file of the virtual flash store.
//
// The target is the path built from folder and name. Codes from the flash
// store are negative; an invalid name gives -2. Names that reach a path are
// checked first, so a path never leaves its folder.
#pragma once

#include <cstdint>
#include <string>

#include "base/stream_device.h"

namespace tl {

class DataStream;

class FileStreamDevice : public StreamDevice {
public:
    static constexpr std::uint32_t kCopyBlock = 1024;

    explicit FileStreamDevice(bool reading) : StreamDevice(reading) {}
    ~FileStreamDevice() override;

    // Make a device and install it in the stream (deleting a different one).
    static FileStreamDevice* CreateReadDevice(DataStream& stream);
    static FileStreamDevice* CreateWriteDevice(DataStream& stream);
    static std::string BuildPath(const char* name, const char* folder);

    // Writing recreates the file (deleting an existing one) and opens it
    // truncated.
    void Open(int forWriting, std::uint32_t size) override;
    void Close() override;
    int Exists() override;
    std::uint32_t Size() override;
    // A short read sets 25, a short write 19; a flash code from a write is kept.
    int Read(void* buffer, std::uint32_t n) override;
    int Write(const void* buffer, std::uint32_t n) override;
    // Renames in place; a change of folder copies the file and deletes the old.
    std::int32_t MoveTo(const char* name, const char* folder) override;
    std::int32_t Delete() override;
    std::int32_t CheckName(const char* text) override;
    std::int32_t CheckFolderName(const char* text) override { return CheckName(text); }
    std::string& GetErrorText(std::string& out) override;
    std::int32_t SetLock(int on) override;
    std::int32_t GetLock(int* locked) override;

    // Copies the file to (name, folder); -2 for the same target, -4 when the
    // store has no room, 225 when a block moves short.
    std::int32_t CopyTo(const char* name, const char* folder);
    std::int32_t Handle() const { return handle_; }

private:
    // The path of the current target, or false (with -2) when a name in it
    // could leave its folder.
    bool TargetPath(std::string& path);
    std::int32_t MoveByCopy(const char* name, const char* folder);

    std::int32_t handle_ = 0;
};

}  // namespace tl
