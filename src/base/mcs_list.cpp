#include "base/mcs_list.h"

#include <cstring>

#include "base/mcs_vars.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

constexpr std::uint32_t kRealBytes = 12;
constexpr std::uint32_t kComplexBytes = 24;

std::uint32_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool ListKind(int kind) {
    return OsKindToMask(kind) != 0;
}
bool MatrixKind(int kind) {
    return kind != kMcsKindString && OsKindToMask(kind) != 0;
}
bool BadElementSize(std::uint32_t n) {
    return n == 0 || n % 4 != 0;
}
// A number element holds exactly its number: the byte-order conversion of a
// stored list reads the exponent words at bytes 10 and 22.
bool WrongNumberSize(std::uint32_t n, int kind) {
    return (kind == kMcsKindReal && n != kRealBytes) ||
           (kind == kMcsKindComplex && n != kComplexBytes);
}

// A list or matrix variable as found, with its header read. A list counts as
// one column.
struct Box {
    McsAddr record = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    std::uint8_t type = 0;
    std::uint32_t rows = 0;
    std::uint32_t cols = 0;
    std::uint32_t words = 0;
    std::uint8_t* bytes = nullptr;

    std::uint32_t AreaStart() const { return 4 + 4 * words; }
    std::uint32_t AreaLen() const { return size - AreaStart(); }
    std::uint32_t Word(std::uint32_t i) const { return Get32(bytes + 4 + 4 * i); }
    void SetWord(std::uint32_t i, std::uint32_t w) const { Put32(bytes + 4 + 4 * i, w); }
    std::uint32_t Off(std::uint32_t i) const { return Word(i) & kMcsElemOffsetMask; }
    // Adds delta to the offsets of words [from, to), keeping their masks.
    void ShiftWords(std::uint32_t from, std::uint32_t to, std::int64_t delta) const {
        for (std::uint32_t j = from; j < to; ++j) {
            const std::uint32_t w = Word(j);
            const auto off = static_cast<std::uint32_t>((w & kMcsElemOffsetMask) + delta);
            SetWord(j, (w & ~kMcsElemOffsetMask) | (off & kMcsElemOffsetMask));
        }
    }
    // Offset and size of element i; false when its words do not line up with
    // the element area.
    bool Extent(std::uint32_t i, std::uint32_t& off, std::uint32_t& len) const {
        off = Off(i);
        const std::uint32_t end = i + 1 < words ? Off(i + 1) : AreaLen();
        if (off > end || end > AreaLen()) return false;
        len = end - off;
        return true;
    }
};

// The header of a variable's data read into b, which must be a container of
// the type.
int ReadHeader(std::uint8_t type, Box& b) {
    if (b.type != type) return kMcsErrNotContainer;
    b.bytes = McsPtr(b.data, b.size);
    if (!b.bytes || b.size < 4) return kMcsErrElemRange;
    b.rows = Get16(b.bytes);
    b.cols = type == kMcsTypeList ? 1 : Get16(b.bytes + 2);
    b.words = b.rows * b.cols;
    if (4 + 4 * std::uint64_t{b.words} > b.size) return kMcsErrElemRange;
    return kMcsOk;
}

// Finds a container; *locked (when given) tells whether the variable found,
// of whatever type, carries the lock bit.
int Open(const char* folder, const char* name, std::uint8_t type, Box& b, bool* locked = nullptr) {
    b = Box{};
    if (locked) *locked = false;
    if (int r = McsFindVar(folder, name, &b.type, &b.record, &b.data, &b.size)) return r;
    if (locked) {
        const std::uint8_t* flags = McsPtr(b.record + kMcsRecFlags, 1);
        *locked = flags && (*flags & kMcsFlagLocked);
    }
    return ReadHeader(type, b);
}

int Element(const Box& b, std::uint32_t i, std::uint32_t* size, McsAddr* address, int* kind) {
    std::uint32_t off = 0, len = 0;
    if (!b.Extent(i, off, len)) return kMcsErrElemRange;
    if (size) *size = len;
    if (address) *address = b.data + b.AreaStart() + off;
    if (kind) *kind = OsMaskToKind(b.Word(i));
    return kMcsOk;
}

int Position(const Box& b, int row, int col, std::uint32_t& i) {
    if (row < 0 || col < 0 || static_cast<std::uint32_t>(row) >= b.rows ||
        static_cast<std::uint32_t>(col) >= b.cols)
        return kMcsErrElemRange;
    i = static_cast<std::uint32_t>(row) * b.cols + static_cast<std::uint32_t>(col);
    return kMcsOk;
}

int OpenAt(const char* folder, const char* name, std::uint8_t type, int row, int col, Box& b,
           std::uint32_t& i) {
    if (int r = Open(folder, name, type, b)) return r;
    return Position(b, row, col, i);
}

// Gives element i of a found container the length n and the kind.
int Resize(const char* folder, const char* name, std::uint8_t type, std::uint32_t i,
           std::uint32_t n, int kind) {
    if (BadElementSize(n)) return kMcsErrElemSize;
    if (!(type == kMcsTypeMatrix ? MatrixKind(kind) : ListKind(kind))) return kMcsErrElemKind;
    if (WrongNumberSize(n, kind)) return kMcsErrElemSize;
    Box b;
    if (int r = Open(folder, name, type, b)) return r;
    std::uint32_t off = 0, s = 0;
    if (i >= b.words || !b.Extent(i, off, s)) return kMcsErrElemRange;
    const std::uint32_t end = b.AreaStart() + off + s;
    if (n > s) {
        if (McsGetDataArea(nullptr) < n - s) return kMcsErrNoMemory81;
        if (int r = McsInsertFill(folder, name, end, n - s, 0)) return r;
    } else if (n < s) {
        if (int r = McsDeleteBytes(folder, name, end - (s - n), s - n)) return r;
    }
    if (int r = Open(folder, name, type, b)) return r;
    b.SetWord(i, OsKindToMask(kind) | off);
    // Rewriting an element in place moves nothing: writing a whole list stays linear.
    if (n != s) b.ShiftWords(i + 1, b.words, std::int64_t{n} - s);
    return kMcsOk;
}

// An element write on a container that Open found with the status opened and
// the lock bit locked; b follows the container when the write moves it. The
// lock counts first, as for any variable.
int SetFound(const char* folder, const char* name, std::uint8_t type, int opened, bool locked,
             Box& b, int row, int col, std::uint32_t length, int kind,
             const std::uint8_t* source) {
    if (locked) return kMcsErrLocked;
    if (opened) return opened;
    std::uint32_t i = 0;
    if (int r = Position(b, row, col, i)) return r;
    std::uint32_t off = 0, s = 0;
    if (b.Extent(i, off, s) && s == length) {
        // The element keeps its size: nothing moves, so the container found
        // stays valid (the checks of the resize, then only the kind word).
        if (BadElementSize(length)) return kMcsErrElemSize;
        if (!(type == kMcsTypeMatrix ? MatrixKind(kind) : ListKind(kind))) return kMcsErrElemKind;
        if (WrongNumberSize(length, kind)) return kMcsErrElemSize;
        b.SetWord(i, OsKindToMask(kind) | off);
    } else {
        if (int r = Resize(folder, name, type, i, length, kind)) return r;
        if (int r = Open(folder, name, type, b)) return r;
    }
    McsAddr address = 0;
    if (int r = Element(b, i, nullptr, &address, nullptr)) return r;
    McsMarkAllChanged();
    if (source && length)
        if (std::uint8_t* out = McsPtr(address, length)) std::memcpy(out, source, length);
    return kMcsOk;
}

int Set(const char* folder, const char* name, std::uint8_t type, int row, int col,
        std::uint32_t length, int kind, const std::uint8_t* source) {
    Box b;
    bool locked = false;
    const int opened = Open(folder, name, type, b, &locked);
    return SetFound(folder, name, type, opened, locked, b, row, col, length, kind, source);
}

int Create(char folder[9], char name[9], std::uint8_t type, std::uint32_t elementSize,
           std::uint32_t rows, std::uint32_t cols, int kind) {
    if (int r = OsResolveStoreFolder(folder, name)) return r;
    const std::uint64_t n = std::uint64_t{rows} * cols;
    const std::uint64_t bytes = n * (std::uint64_t{elementSize} + 4);
    std::uint64_t free = McsGetDataArea(nullptr);
    std::uint32_t oldSize = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, nullptr, &oldSize) == kMcsOk)
        free += oldSize + kMcsRecordBytes;
    if (free < bytes + 4 + kMcsRecordBytes) return kMcsErrNoMemoryCreate;
    const auto size = static_cast<std::uint32_t>(bytes + 4);
    if (int r = McsStoreVar(folder, name, type, size, nullptr)) return r;
    Box b;
    if (McsFindVar(folder, name, nullptr, nullptr, &b.data, &b.size) ||
        !(b.bytes = McsPtr(b.data, b.size)))
        return kMcsErrBookkeeping;
    Put16(b.bytes, rows);
    Put16(b.bytes + 2, type == kMcsTypeList ? 0 : cols);
    const std::uint32_t mask = OsKindToMask(kind);
    for (std::uint32_t i = 0; i < n; ++i) b.SetWord(i, mask | (i * elementSize));
    return kMcsOk;
}

int Kinds(const char* folder, const char* name, std::uint8_t type, std::uint8_t* masks) {
    Box b;
    if (int r = Open(folder, name, type, b)) return r;
    std::uint8_t all = 0;
    for (std::uint32_t i = 0; i < b.words; ++i)
        all = static_cast<std::uint8_t>(all | (b.Word(i) >> 24));
    if (masks) *masks = all;
    return kMcsOk;
}

}  // namespace

std::uint32_t OsKindToMask(int kind) {
    std::uint32_t mask = 0;
    switch (kind) {
        case kMcsKindReal:
            mask = kMcsMaskReal;
            break;
        case kMcsKindComplex:
            mask = kMcsMaskComplex;
            break;
        case kMcsKindString:
            mask = kMcsMaskString;
            break;
        case kMcsKindBytes:
            mask = kMcsMaskBytes;
            break;
        case kMcsKindStoredExpr:
            mask = kMcsMaskStoredExpr;
            break;
        default:
            break;
    }
    return mask << 24;
}

int OsMaskToKind(std::uint32_t word) {
    switch (word >> 24) {
        case kMcsMaskReal:
            return kMcsKindReal;
        case kMcsMaskComplex:
            return kMcsKindComplex;
        case kMcsMaskString:
            return kMcsKindString;
        case kMcsMaskBytes:
            return kMcsKindBytes;
        case kMcsMaskStoredExpr:
            return kMcsKindStoredExpr;
        default:
            return 0;
    }
}

int OsGetListCount(const char* folder, const char* name, std::uint32_t* size, McsAddr* data,
                   McsAddr* record, int* count) {
    Box b;
    if (int r = Open(folder, name, kMcsTypeList, b)) return r;
    if (size) *size = b.size;
    if (data) *data = b.data;
    if (record) *record = b.record;
    if (count) *count = static_cast<int>(b.rows);
    return kMcsOk;
}

int OsGetMatrixSize(const char* folder, const char* name, std::uint32_t* size, McsAddr* data,
                    McsAddr* record, int* rows, int* columns) {
    Box b;
    if (int r = Open(folder, name, kMcsTypeMatrix, b)) return r;
    if (size) *size = b.size;
    if (data) *data = b.data;
    if (record) *record = b.record;
    if (rows) *rows = static_cast<int>(b.rows);
    if (columns) *columns = static_cast<int>(b.cols);
    return kMcsOk;
}

int OsCreateList(char folder[9], char name[9], std::uint32_t elementSize, int count, int kind) {
    if (BadElementSize(elementSize)) return kMcsErrElemSize;
    if (count < 0 || count > kMcsMaxListCount) return kMcsErrElemRange;
    if (!ListKind(kind)) return kMcsErrElemKind;
    if (WrongNumberSize(elementSize, kind)) return kMcsErrElemSize;
    return Create(folder, name, kMcsTypeList, elementSize, static_cast<std::uint32_t>(count), 1,
                  kind);
}

int OsCreateMatrix(char folder[9], char name[9], std::uint32_t elementSize, int rows, int columns,
                   int kind) {
    if (BadElementSize(elementSize)) return kMcsErrElemSize;
    if (rows <= 0 || columns <= 0 || rows > 0xFFFF || columns > 0xFFFF) return kMcsErrElemRange;
    if (!MatrixKind(kind)) return kMcsErrElemKind;
    if (WrongNumberSize(elementSize, kind)) return kMcsErrElemSize;
    return Create(folder, name, kMcsTypeMatrix, elementSize, static_cast<std::uint32_t>(rows),
                  static_cast<std::uint32_t>(columns), kind);
}

int OsGetListElement(const char* folder, const char* name, int index, std::uint32_t* size,
                     McsAddr* address, int* kind) {
    Box b;
    std::uint32_t i = 0;
    if (int r = OpenAt(folder, name, kMcsTypeList, index, 0, b, i)) return r;
    return Element(b, i, size, address, kind);
}

int OsGetMatrixElement(const char* folder, const char* name, int row, int column,
                       std::uint32_t* size, McsAddr* address, int* kind) {
    Box b;
    std::uint32_t i = 0;
    if (int r = OpenAt(folder, name, kMcsTypeMatrix, row, column, b, i)) return r;
    return Element(b, i, size, address, kind);
}

int OsReadListElement(const char* folder, const char* name, std::uint32_t length, int index,
                      int* kind, std::uint8_t* destination) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    if (int r = OsGetListElement(folder, name, index, &size, &address, kind)) return r;
    if (size < length) return kMcsErrReadCount;
    if (destination && length)
        if (const std::uint8_t* in = McsPtr(address, length)) std::memcpy(destination, in, length);
    return kMcsOk;
}

int OsSetListElement(const char* folder, const char* name, std::uint32_t length, int index,
                     int kind, const std::uint8_t* source) {
    return Set(folder, name, kMcsTypeList, index, 0, length, kind, source);
}

int OsSetMatrixElement(const char* folder, const char* name, std::uint32_t length, int row,
                       int column, int kind, const std::uint8_t* source) {
    return Set(folder, name, kMcsTypeMatrix, row, column, length, kind, source);
}

int OsResizeListElement(const char* folder, const char* name, std::uint32_t length, int index,
                        int kind) {
    Box b;
    std::uint32_t i = 0;
    if (int r = OpenAt(folder, name, kMcsTypeList, index, 0, b, i)) return r;
    return Resize(folder, name, kMcsTypeList, i, length, kind);
}

int OsResizeMatrixElement(const char* folder, const char* name, std::uint32_t length, int row,
                          int column, int kind) {
    Box b;
    std::uint32_t i = 0;
    if (int r = OpenAt(folder, name, kMcsTypeMatrix, row, column, b, i)) return r;
    return Resize(folder, name, kMcsTypeMatrix, i, length, kind);
}

int OsInsertListElement(const char* folder, const char* name, std::uint32_t elementSize, int index,
                        int kind) {
    if (BadElementSize(elementSize)) return kMcsErrElemSize;
    if (!ListKind(kind)) return kMcsErrElemKind;
    if (WrongNumberSize(elementSize, kind)) return kMcsErrElemSize;
    Box b;
    if (int r = Open(folder, name, kMcsTypeList, b)) return r;
    const std::uint32_t count = b.words;
    if (count >= kMcsMaxListCount) return kMcsErrElemRange;
    if (McsGetDataArea(nullptr) < std::uint64_t{elementSize} + 4) return kMcsErrNoMemory81;
    if (index < 0 || static_cast<std::uint32_t>(index) > count) return kMcsErrElemRange;
    const auto at = static_cast<std::uint32_t>(index);
    // The element now at index moves up; appending places the bytes at the end.
    const std::uint32_t displaced = at < count ? b.Off(at) : b.AreaLen();
    if (displaced > b.AreaLen()) return kMcsErrElemRange;
    if (int r = McsInsertFill(folder, name, 4 + 4 * at, 4, 0)) return r;
    if (int r = McsInsertFill(folder, name, 4 + 4 * (count + 1) + displaced, elementSize, 0))
        return r;
    if (McsFindVar(folder, name, nullptr, nullptr, &b.data, &b.size) ||
        !(b.bytes = McsPtr(b.data, b.size)))
        return kMcsErrBookkeeping;
    b.words = count + 1;
    b.SetWord(at, OsKindToMask(kind) | displaced);
    b.ShiftWords(at + 1, b.words, elementSize);
    Put16(b.bytes, count + 1);
    return kMcsOk;
}

int OsDeleteListElement(const char* folder, const char* name, int index) {
    Box b;
    if (int r = Open(folder, name, kMcsTypeList, b)) return r;
    const std::uint32_t count = b.words;
    if (count == 0 || index < 0 || static_cast<std::uint32_t>(index) >= count)
        return kMcsErrElemRange;
    const auto at = static_cast<std::uint32_t>(index);
    std::uint32_t off = 0, len = 0;
    if (!b.Extent(at, off, len)) return kMcsErrElemRange;
    if (int r = McsDeleteBytes(folder, name, 4 + 4 * at, 4)) return r;
    if (int r = McsDeleteBytes(folder, name, 4 + 4 * (count - 1) + off, len)) return r;
    if (McsFindVar(folder, name, nullptr, nullptr, &b.data, &b.size) ||
        !(b.bytes = McsPtr(b.data, b.size)))
        return kMcsErrBookkeeping;
    b.words = count - 1;
    b.ShiftWords(at, b.words, -std::int64_t{len});
    Put16(b.bytes, count - 1);
    return kMcsOk;
}

int OsInsertMatrixRow(const char* folder, const char* name, std::uint32_t elementSize, int row,
                      int kind) {
    if (BadElementSize(elementSize)) return kMcsErrElemSize;
    if (!MatrixKind(kind)) return kMcsErrElemKind;
    if (WrongNumberSize(elementSize, kind)) return kMcsErrElemSize;
    Box b;
    if (int r = Open(folder, name, kMcsTypeMatrix, b)) return r;
    const std::uint32_t rows = b.rows, cols = b.cols;
    if (McsGetDataArea(nullptr) < cols * (std::uint64_t{elementSize} + 4)) return kMcsErrNoMemory81;
    // Stored data without columns has no words to place a row by.
    if (cols == 0 || row < 0 || static_cast<std::uint32_t>(row) > rows || rows >= 0xFFFF)
        return kMcsErrElemRange;
    const auto at = static_cast<std::uint32_t>(row);
    const std::uint32_t first = at < rows ? b.Off(at * cols) : b.AreaLen();
    if (first > b.AreaLen()) return kMcsErrElemRange;
    const std::uint32_t rowBytes = cols * elementSize;
    if (int r = McsInsertFill(folder, name, 4 + 4 * at * cols, 4 * cols, 0)) return r;
    if (int r = McsInsertFill(folder, name, 4 + 4 * (rows + 1) * cols + first, rowBytes, 0))
        return r;
    if (McsFindVar(folder, name, nullptr, nullptr, &b.data, &b.size) ||
        !(b.bytes = McsPtr(b.data, b.size)))
        return kMcsErrBookkeeping;
    b.words = (rows + 1) * cols;
    const std::uint32_t mask = OsKindToMask(kind);
    for (std::uint32_t k = 0; k < cols; ++k)
        b.SetWord(at * cols + k, mask | (first + k * elementSize));
    b.ShiftWords((at + 1) * cols, b.words, rowBytes);
    Put16(b.bytes, rows + 1);
    return kMcsOk;
}

int OsDeleteMatrixRow(const char* folder, const char* name, int row) {
    Box b;
    if (int r = Open(folder, name, kMcsTypeMatrix, b)) return r;
    const std::uint32_t rows = b.rows, cols = b.cols;
    // A row equal to the row count does not exist either; stored data without
    // columns has no words to find a row's elements by.
    if (cols == 0 || rows <= 1 || row < 0 || static_cast<std::uint32_t>(row) >= rows)
        return kMcsErrElemRange;
    const auto at = static_cast<std::uint32_t>(row);
    const std::uint32_t first = b.Off(at * cols);
    const std::uint32_t end = at + 1 < rows ? b.Off((at + 1) * cols) : b.AreaLen();
    if (first > end || end > b.AreaLen()) return kMcsErrElemRange;
    if (int r = McsDeleteBytes(folder, name, 4 + 4 * at * cols, 4 * cols)) return r;
    if (int r = McsDeleteBytes(folder, name, 4 + 4 * (rows - 1) * cols + first, end - first))
        return r;
    if (McsFindVar(folder, name, nullptr, nullptr, &b.data, &b.size) ||
        !(b.bytes = McsPtr(b.data, b.size)))
        return kMcsErrBookkeeping;
    b.words = (rows - 1) * cols;
    b.ShiftWords(at * cols, b.words, -std::int64_t{end - first});
    Put16(b.bytes, rows - 1);
    return kMcsOk;
}

OsListPass::OsListPass(const char* folder, const char* name) : folder_(folder), name_(name) {
    Box b;
    opened_ = Open(folder, name, kMcsTypeList, b, &locked_);
    record_ = b.record;
    data_ = b.data;
    size_ = b.size;
    type_ = b.type;
    rows_ = b.rows;
    words_ = b.words;
    bytes_ = b.bytes;
}

namespace {

// The list as the pass found it.
Box Found(McsAddr record, McsAddr data, std::uint32_t size, std::uint8_t type, std::uint32_t rows,
          std::uint32_t words, std::uint8_t* bytes) {
    Box b;
    b.record = record;
    b.data = data;
    b.size = size;
    b.type = type;
    b.rows = rows;
    b.cols = 1;
    b.words = words;
    b.bytes = bytes;
    return b;
}

}  // namespace

int OsListPass::GetElement(int index, std::uint32_t* size, McsAddr* address, int* kind) const {
    if (opened_) return opened_;
    const Box b = Found(record_, data_, size_, type_, rows_, words_, bytes_);
    std::uint32_t i = 0;
    if (int r = Position(b, index, 0, i)) return r;
    return Element(b, i, size, address, kind);
}

int OsListPass::ReadElement(std::uint32_t length, int index, int* kind,
                            std::uint8_t* destination) const {
    std::uint32_t size = 0;
    McsAddr address = 0;
    if (int r = GetElement(index, &size, &address, kind)) return r;
    if (size < length) return kMcsErrReadCount;
    if (destination && length)
        if (const std::uint8_t* in = McsPtr(address, length)) std::memcpy(destination, in, length);
    return kMcsOk;
}

int OsListPass::SetElement(std::uint32_t length, int index, int kind,
                           const std::uint8_t* source) {
    Box b = Found(record_, data_, size_, type_, rows_, words_, bytes_);
    const int r = SetFound(folder_, name_, kMcsTypeList, opened_, locked_, b, index, 0, length,
                           kind, source);
    // A write that resized the element (or failed part way) changed the
    // list: find it again, as the next single call would.
    if (r != kMcsOk || b.data != data_ || b.size != size_) *this = OsListPass(folder_, name_);
    return r;
}

int OsGetListKinds(const char* folder, const char* name, std::uint8_t* masks) {
    return Kinds(folder, name, kMcsTypeList, masks);
}

int OsGetMatrixKinds(const char* folder, const char* name, std::uint8_t* masks) {
    return Kinds(folder, name, kMcsTypeMatrix, masks);
}

}  // namespace tl
