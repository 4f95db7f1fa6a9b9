#include "base/host_flash.h"

namespace tl {

namespace {

class NoFlashStore final : public HostFlashStore {
public:
    std::int32_t Open(const char*, int) override { return kFlashErrFailed; }
    std::int32_t Read(std::int32_t, void*, std::int32_t) override { return kFlashErrFailed; }
    std::int32_t Write(std::int32_t, const void*, std::int32_t) override { return kFlashErrFailed; }
    std::int32_t Close(std::int32_t) override { return kFlashErrFailed; }
    std::int32_t HandleSize(std::int32_t) override { return 0; }
    std::int32_t HandleType(std::int32_t) override { return kFlashErrFailed; }
    std::int32_t CreateFile(const char*) override { return kFlashErrFailed; }
    std::int32_t CreateFolder(const char*) override { return kFlashErrFailed; }
    std::int32_t Delete(const char*) override { return kFlashErrFailed; }
    std::int32_t Rename(const char*, const char*) override { return kFlashErrFailed; }
    std::int32_t GetInfo(const char*, std::uint32_t*, int*, std::uint16_t*) override {
        return kFlashErrFailed;
    }
    std::int32_t SetAttributes(const char*, std::uint16_t) override { return kFlashErrFailed; }
    std::uint32_t FreeSpace() override { return 0; }
    std::int32_t FindFirst(const char*, std::int32_t*, char*, std::uint32_t*, int*,
                           std::uint16_t*) override {
        return kFlashErrFailed;
    }
    std::int32_t FindNext(std::int32_t, char*, std::uint32_t*, int*, std::uint16_t*) override {
        return kFlashErrFailed;
    }
    std::int32_t FindClose(std::int32_t) override { return kFlashErrFailed; }
};

NoFlashStore& TheNoStore() {
    static NoFlashStore store;
    return store;
}

HostFlashStore*& CurrentSlot() {
    static HostFlashStore* current = nullptr;
    return current;
}

}  // namespace

HostFlashStore& HostFlashCurrent() {
    HostFlashStore* s = CurrentSlot();
    return s ? *s : TheNoStore();
}

void HostFlashSetCurrent(HostFlashStore* store) {
    CurrentSlot() = store;
}
void HostFlashResetCurrent() {
    CurrentSlot() = nullptr;
}

std::int32_t HostFlashOpen(const char* path, int mode) {
    return HostFlashCurrent().Open(path, mode);
}
std::int32_t HostFlashRead(std::int32_t handle, void* buffer, std::int32_t n) {
    return HostFlashCurrent().Read(handle, buffer, n);
}
std::int32_t HostFlashWrite(std::int32_t handle, const void* buffer, std::int32_t n) {
    return HostFlashCurrent().Write(handle, buffer, n);
}
std::int32_t HostFlashClose(std::int32_t handle) {
    return HostFlashCurrent().Close(handle);
}
std::int32_t HostFlashHandleSize(std::int32_t handle) {
    return HostFlashCurrent().HandleSize(handle);
}
std::int32_t HostFlashHandleType(std::int32_t handle) {
    return HostFlashCurrent().HandleType(handle);
}
std::int32_t HostFlashCreateFile(const char* path) {
    return HostFlashCurrent().CreateFile(path);
}
std::int32_t HostFlashCreateFolder(const char* folder) {
    return HostFlashCurrent().CreateFolder(folder);
}
std::int32_t HostFlashDelete(const char* path) {
    return HostFlashCurrent().Delete(path);
}
std::int32_t HostFlashRename(const char* oldPath, const char* newPath) {
    return HostFlashCurrent().Rename(oldPath, newPath);
}
std::int32_t HostFlashGetInfo(const char* path, std::uint32_t* size, int* type,
                              std::uint16_t* attributes) {
    return HostFlashCurrent().GetInfo(path, size, type, attributes);
}
std::int32_t HostFlashSetAttributes(const char* path, std::uint16_t attributes) {
    return HostFlashCurrent().SetAttributes(path, attributes);
}
std::uint32_t HostFlashFreeSpace() {
    return HostFlashCurrent().FreeSpace();
}
std::int32_t HostFlashFindFirst(const char* pattern, std::int32_t* search, char* name,
                                std::uint32_t* size, int* type, std::uint16_t* attributes) {
    return HostFlashCurrent().FindFirst(pattern, search, name, size, type, attributes);
}
std::int32_t HostFlashFindNext(std::int32_t search, char* name, std::uint32_t* size, int* type,
                               std::uint16_t* attributes) {
    return HostFlashCurrent().FindNext(search, name, size, type, attributes);
}
std::int32_t HostFlashFindClose(std::int32_t search) {
    return HostFlashCurrent().FindClose(search);
}
std::int32_t HostFlashFindFirstBrief(const char* pattern, std::int32_t* search, char* name,
                                     std::uint32_t* size, int* type) {
    std::uint16_t attributes = 0;
    return HostFlashFindFirst(pattern, search, name, size, type, &attributes);
}
std::int32_t HostFlashFindNextBrief(std::int32_t search, char* name, std::uint32_t* size,
                                    int* type) {
    std::uint16_t attributes = 0;
    return HostFlashFindNext(search, name, size, type, &attributes);
}

}  // namespace tl
