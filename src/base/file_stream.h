// Named data streams over files of the virtual flash store.
#pragma once

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/file_stream_device.h"

namespace tl {

class FileInStream : public DataInStream {
public:
    FileInStream() { FileStreamDevice::CreateReadDevice(*this); }
    FileInStream(const char* name, const char* folder) : FileInStream() { SetTarget(name, folder); }
    FileStreamDevice* Device() const { return static_cast<FileStreamDevice*>(device_); }
};

// Stays in the sizing pass after construction.
class FileOutStream : public DataOutStream {
public:
    FileOutStream() { FileStreamDevice::CreateWriteDevice(*this); }
    FileOutStream(const char* name, const char* folder) : FileOutStream() {
        SetTarget(name, folder);
    }
    FileStreamDevice* Device() const { return static_cast<FileStreamDevice*>(device_); }
};

}  // namespace tl
