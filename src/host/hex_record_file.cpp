#include "host/hex_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

// The mode a new file gets: that of the file it replaces, else what the
// process's file-creation mask leaves of read and write for everyone.
mode_t ModeFor(const char* path) {
    struct stat st {};
    if (::stat(path, &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool CHexRecordFile::Open(const char* path, bool write) {
    Close();
    write_ = write;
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
        path_ = path;
        temp_ = path_ + ".XXXXXX";
        const int fd = ::mkstemp(temp_.data());
        if (fd < 0) {
            temp_.clear();
            return false;
        }
        ::fchmod(fd, ModeFor(path));
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            ::close(fd);
            Discard();
            return false;
        }
    }
    std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
    ok_ = true;
    return true;
}

bool CHexRecordFile::Discard() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    path_.clear();
    ok_ = false;
    return false;
}

bool CHexRecordFile::Close() {
    if (!file_) return ok_;
    std::FILE* f = file_;
    file_ = nullptr;
    if (!write_) {
        std::fclose(f);
        return ok_;
    }
    const bool flushed = ok_ && std::fflush(f) == 0 && !std::ferror(f);
    if (std::fclose(f) != 0 || !flushed) return Discard();
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) return Discard();
    temp_.clear();
    path_.clear();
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
    if (std::fwrite(text, 1, static_cast<std::size_t>(digits), file_) !=
        static_cast<std::size_t>(digits))
        ok_ = false;
}

bool CHexRecordFile::WriteRaw(const void* data, std::size_t n) {
    if (!ok_ || !write_) return false;
    if (n == 0 || !data) {
        ok_ = false;
        return false;
    }
    AddBlockToSum(data, n);
    if (std::fwrite(data, 1, n, file_) != n) ok_ = false;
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
