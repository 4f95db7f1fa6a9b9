#include "base/stream_packer.h"

#include <algorithm>

#include "base/stream_device.h"
#include "base/stream_errors.h"
#include "base/stream_match_finder.h"

namespace tl {

StreamPacker::StreamPacker(StreamDevice* device, bool reading) : device_(device) {
    Reset(reading);
}

void StreamPacker::Reset(bool reading) {
    buffer_.Init(0);
    outputCount_ = 0;
    window_ = reading ? kReadWindow : kWriteWindow;
    mode_ = kModePlain;
    direction_ = reading ? kReading : kWriting;
    writingIntake_ = 0;
    sizingIntake_ = 0;
    tally_ = 0;
}

bool StreamPacker::DeviceFailed() const {
    return device_ != nullptr && device_->HasError();
}

void StreamPacker::SetDeviceError(std::int32_t code) {
    if (device_ != nullptr) device_->SetHandle(code);
}

void StreamPacker::LatchDeviceError(std::int32_t code) {
    if (device_ != nullptr) device_->Latch(code);
}

int StreamPacker::SetModeRaw(int mode) {
    const int old = mode_;
    mode_ = mode;
    return old;
}

// --- writing -----------------------------------------------------------------

int StreamPacker::SetWriteMode(int mode, bool storing) {
    const int old = mode_;
    if (old != kModePlain) {
        if (mode == kModePlain && old == kModePacked) {
            Flush(storing);
            buffer_.Clear();
        }
        mode_ = mode;
    } else if (mode == kModePacked) {
        // Every packed region starts with an empty window of its own.
        if (!buffer_.Init(window_)) {
            SetDeviceError(kStreamErrNoMemory);
            return old;
        }
        mode_ = mode;
    } else {
        mode_ = mode;
    }
    return old;
}

int StreamPacker::Put(const std::uint8_t* bytes, int n, bool storing) {
    if (n < 0) return 0;
    if (storing) {
        writingIntake_ += n;
        if (mode_ == kModePlain)
            return device_ != nullptr ? device_->Write(bytes, static_cast<std::uint32_t>(n)) : 0;
        if (mode_ == kModePacked) return PutPacked(bytes, n, true);
        return n;
    }
    sizingIntake_ += n;
    if (mode_ == kModePlain) {
        outputCount_ += n;
    } else if (mode_ == kModePacked) {
        PutPacked(bytes, n, false);
    }
    return n;
}

int StreamPacker::Flush(bool storing) {
    const int buffered = static_cast<int>(buffer_.WritePos() - buffer_.Begin());
    if (buffered <= 0) return 1;
    const int ok = Encode(buffered, storing);
    buffer_.Clear();
    return ok;
}

int StreamPacker::PutPacked(const std::uint8_t* bytes, int n, bool storing) {
    if (buffer_.Capacity() < window_ && !buffer_.Init(window_)) {
        SetDeviceError(kStreamErrNoMemory);
        return 0;
    }
    int ok = 1;
    // A chunk keeps room for one longest copy past its end, so the writer's
    // buffer never wraps and a chunk always lies in one piece at its start.
    const int buffered = static_cast<int>(buffer_.WritePos() - buffer_.Begin());
    if (buffered + n + kMaxCopy > window_) {
        ok = Flush(storing);
        const int chunk = window_ - kMaxCopy;
        while (ok && n + kMaxCopy > window_) {
            buffer_.Append(bytes, chunk);
            ok = Encode(chunk, storing);
            buffer_.Clear();
            bytes += chunk;
            n -= chunk;
        }
    }
    if (ok && !DeviceFailed()) {
        buffer_.Append(bytes, n);
        // The last byte of the stream has arrived: the sizing pass flushed here too.
        if (storing && writingIntake_ == sizingIntake_) ok = Flush(true);
    }
    return ok;
}

int StreamPacker::Emit(const std::uint8_t* bytes, int n, bool storing) {
    if (!storing) {
        outputCount_ += n;
        return 1;
    }
    return device_ != nullptr && device_->Write(bytes, static_cast<std::uint32_t>(n)) ? 1 : 0;
}

int StreamPacker::Encode(int n, bool storing) {
    const std::uint8_t* chunk = buffer_.Begin();
    if (n <= 0 || chunk == nullptr || n > buffer_.Capacity() || n > StreamMatchFinder::kMaxChunk)
        return n <= 0 ? 1 : 0;
    std::uint8_t token[1 + kMaxLiteral];
    int pending = 0;
    auto emitLiterals = [&](int end) {
        token[0] = static_cast<std::uint8_t>(pending);
        std::copy(chunk + end - pending, chunk + end, token + 1);
        const int ok = Emit(token, pending + 1, storing);
        pending = 0;
        return ok;
    };
    StreamMatchFinder finder(chunk, n);
    int r = 0;
    while (r < n) {
        int start = 0;
        const int length = finder.Find(r, &start);
        if (length < kMinCopy) {
            ++pending;
            ++r;
            if (pending == kMaxLiteral && !emitLiterals(r)) return 0;
            continue;
        }
        if (pending > 0 && !emitLiterals(r)) return 0;
        const int distance = r - start;
        token[0] = static_cast<std::uint8_t>(0x80 | (length << 1) | (distance >> 8));
        token[1] = static_cast<std::uint8_t>(distance & 0xFF);
        if (!Emit(token, 2, storing)) return 0;
        r += length;
    }
    if (pending > 0 && !emitLiterals(r)) return 0;
    return 1;
}

// --- reading -----------------------------------------------------------------

int StreamPacker::SetReadMode(int mode) {
    const int old = mode_;
    if (device_ == nullptr) return old;
    if ((old == kModePlain && mode == kModeUnsupported) ||
        (old == kModeUnsupported && mode == kModePlain)) {
        LatchDeviceError(kStreamErrPackingMode);
        mode_ = mode;
    } else if (mode == kModePacked) {
        // Kept for the rest of the stream: copies may reach into bytes decoded
        // before an earlier switch.
        if (buffer_.Capacity() == 0) {
            if (!buffer_.Init(window_)) {
                SetDeviceError(kStreamErrNoMemory);
                return old;
            }
            tally_ = 0;
        }
        mode_ = mode;
    } else {
        mode_ = mode;
    }
    return old;
}

int StreamPacker::Get(std::uint8_t* buffer, int n) {
    if (n < 0 || device_ == nullptr) return 0;
    if (mode_ == kModePlain) {
        outputCount_ += n;
        return device_->Read(buffer, static_cast<std::uint32_t>(n)) ? 1 : 0;
    }
    if (mode_ == kModePacked) return ReadPackedSmall(buffer, n);
    return 0;
}

int StreamPacker::DecodeToken() {
    if (buffer_.Capacity() < window_) return 0;
    std::uint8_t first = 0;
    if (!device_->Read(&first, 1)) return 0;
    if (first == 0) {
        SetDeviceError(kStreamErrBadToken);
        return 0;
    }
    if (first <= kMaxLiteral) {
        std::uint8_t block[kMaxLiteral];
        if (!device_->Read(block, first)) return 0;
        buffer_.Append(block, first);
        return first;
    }
    std::uint8_t second = 0;
    if (!device_->Read(&second, 1)) return 0;
    const int length = (first >> 1) & 0x3F;
    const int distance = (first & 1) * 256 + second;
    // Stored data is untrusted: a copy may only repeat bytes already decoded.
    const int decoded =
        buffer_.Wrapped() ? window_ : static_cast<int>(buffer_.WritePos() - buffer_.Begin());
    if (distance == 0 || distance > window_ || distance > decoded) {
        LatchDeviceError(kStreamErrCopyWindow);
        return 0;
    }
    if (length == 0) return 0;
    buffer_.CopyBack(distance, length);
    return length;
}

int StreamPacker::ReadPackedSmall(std::uint8_t* buffer, int n) {
    if (tally_ >= n) {
        buffer_.Take(buffer, n);
        tally_ -= n;
        return 1;
    }
    return ReadPacked(n, buffer);
}

int StreamPacker::ReadPacked(int n, std::uint8_t* buffer) {
    // The ring never holds more undelivered bytes than it can keep: large reads
    // pass through token by token, small ones decode until they are covered.
    if (n > window_) {
        buffer_.Take(buffer, tally_);
        buffer += tally_;
        n -= tally_;
        tally_ = 0;
    }
    while (n + kMaxLiteral >= window_) {
        const int got = DecodeToken();
        if (got == 0) return 0;
        buffer_.Take(buffer, got);
        buffer += got;
        n -= got;
    }
    while (tally_ < n) {
        const int got = DecodeToken();
        if (got == 0) return 0;
        tally_ += got;
    }
    buffer_.Take(buffer, n);
    tally_ -= n;
    return 1;
}

}  // namespace tl
