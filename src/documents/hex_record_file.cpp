#include "documents/hex_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_replace.h"

namespace tl {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A document can only be saved into a folder that is there and writable;
// saying so at Open spares building a file that cannot be kept.
// 0, or the reason the folder cannot take the file.
int FolderUnwritable(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

bool CHexRecordFile::Open(const char* path, bool write) {
    Close();
    write_ = write;
    writeError_ = 0;
    sum_ = 0;
    ok_ = false;
    strict_ = false;
    if (!path || !*path) return false;
    if (!write) {
        file_ = std::fopen(path, "rb");
        if (!file_) return false;
        struct stat st {};
        if (::fstat(::fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::fclose(file_);
            file_ = nullptr;
            return false;
        }
        size_ = static_cast<std::uint64_t>(st.st_size);
    } else {
        writeError_ = FolderUnwritable(path);
        if (writeError_ != 0) return false;
        path_ = path;
        out_.clear();
        writing_ = true;
        ok_ = true;
        return true;
    }
    std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
    ok_ = true;
    return true;
}

bool CHexRecordFile::Discard() {
    out_.clear();
    out_.shrink_to_fit();
    path_.clear();
    writing_ = false;
    ok_ = false;
    return false;
}

bool CHexRecordFile::Close() {
    if (writing_) {
        // The whole file is replaced at once, or the old one stays.
        if (!ok_) return Discard();
        if (const FileReplaceError error = AtomicReplaceFile(path_, std::string_view(out_));
            error.Failed()) {
            writeError_ = error.code;
            return Discard();
        }
        Discard();
        ok_ = true;
        return true;
    }
    if (!file_) return ok_;
    std::fclose(file_);
    file_ = nullptr;
    return ok_;
}

void CHexRecordFile::AddToSum(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) sum_ += (value >> (8 * i)) & 0xFF;
}

void CHexRecordFile::AddBlockToSum(const void* data, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
    sum_ += sum;
}

void CHexRecordFile::WriteNumber(std::uint32_t value, int digits) {
    if (!ok_ || !write_) return;
    AddToSum(value, digits / 2);
    static const char kDigits[] = "0123456789abcdef";
    char text[8];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    out_.append(text, static_cast<std::size_t>(digits));
}

bool CHexRecordFile::WriteRaw(const void* data, std::size_t n) {
    if (!ok_ || !write_) return false;
    if (n == 0 || !data) {
        ok_ = false;
        return false;
    }
    AddBlockToSum(data, n);
    out_.append(static_cast<const char*>(data), n);
    return ok_;
}

bool CHexRecordFile::ReadNumber(int digits, std::uint32_t* out) {
    if (!ok_ || write_) return false;
    int c = std::getc(file_);
    while (!strict_ && IsSpace(c)) c = std::getc(file_);
    std::uint32_t value = 0;
    int got = 0;
    while (got < digits && HexValue(c) >= 0) {
        value = (value << 4) | static_cast<std::uint32_t>(HexValue(c));
        if (++got < digits) c = std::getc(file_);
    }
    // The character that ended a short number belongs to what follows.
    if (got < digits && c != EOF) std::ungetc(c, file_);
    if (got == 0 || (strict_ && got < digits)) {
        ok_ = false;
        return false;
    }
    AddToSum(value, digits / 2);
    *out = value;
    return true;
}

bool CHexRecordFile::ReadByte(std::uint8_t* out) {
    std::uint32_t v = 0;
    if (!ReadNumber(2, &v)) return false;
    *out = static_cast<std::uint8_t>(v);
    return true;
}

bool CHexRecordFile::ReadWord(std::uint16_t* out) {
    std::uint32_t v = 0;
    if (!ReadNumber(4, &v)) return false;
    *out = static_cast<std::uint16_t>(v);
    return true;
}

bool CHexRecordFile::ReadLong(std::uint32_t* out) {
    return ReadNumber(8, out);
}

bool CHexRecordFile::ReadRaw(void* data, std::size_t n) {
    if (!ok_ || write_) return false;
    if (n == 0 || !data || std::fread(data, 1, n, file_) != n) {
        ok_ = false;
        return false;
    }
    AddBlockToSum(data, n);
    return true;
}

std::uint64_t CHexRecordFile::BytesLeft() {
    if (!file_ || write_) return 0;
    const long at = std::ftell(file_);
    if (at < 0 || static_cast<std::uint64_t>(at) > size_) return 0;
    return size_ - static_cast<std::uint64_t>(at);
}

bool CHexRecordFile::AtEnd(bool skipSpace) {
    if (!file_ || write_) return true;
    int c = std::getc(file_);
    while (skipSpace && IsSpace(c)) c = std::getc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

std::uint8_t HexRecordNegateSum(CHexRecordFile& file) {
    file.sum_ = static_cast<std::uint8_t>(0u - file.sum_);
    return static_cast<std::uint8_t>(file.sum_);
}

}  // namespace tl
