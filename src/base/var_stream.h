// Named data streams over main-memory variables, and the move-over with which
// applications replace a variable by the one they just wrote.
#pragma once

#include <cstdint>
#include <functional>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/var_stream_device.h"

namespace tl {

// Applications pass type 78 (application data).
class VarInStream : public DataInStream {
public:
    explicit VarInStream(std::uint8_t type);
    VarInStream(const char* name, const char* folder, std::uint8_t type);
    VarStreamDevice* Device() const { return static_cast<VarStreamDevice*>(device_); }
    // The kind of stream a writer is handed: always 8 for a variable.
    virtual int KindCode() const { return 8; }
};

// Stays in the sizing pass after construction.
class VarOutStream : public DataOutStream {
public:
    explicit VarOutStream(std::uint8_t type);
    VarOutStream(const char* name, const char* folder, std::uint8_t type);
    VarStreamDevice* Device() const { return static_cast<VarStreamDevice*>(device_); }
    // The kind of stream a writer is handed: always 8 for a variable.
    virtual int KindCode() const { return 8; }
};

// Writes the variable (name, folder) of the type whole: the writer runs for
// the sizing pass, then again for the pass that stores. Returns the stream's
// error code, the stream closed.
std::int32_t VarWriteWhole(const char* name, const char* folder, std::uint8_t type,
                           const std::function<void(DataOutStream&)>& write);

// Replaces the variable (or file) (name, folder) by the stream's own target:
// the other one is unlocked and deleted, the own target renamed or moved
// there, keeping its lock. Clears the device's error; returns the lock query's
// or the move's code. The stream's own target named again is left alone.
std::int32_t StreamMoveTargetOver(DataStream& stream, const char* name, const char* folder);

}  // namespace tl
