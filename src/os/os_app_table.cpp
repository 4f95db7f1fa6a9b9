#include "os/os_app_table.h"

#include <cstring>

#include "base/host_services.h"
#include "os/os_app_icons.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_unavailable_box.h"

namespace tl {

namespace {

constexpr std::uint32_t kPlain = 0x00001;
constexpr std::uint32_t kFlagged1 = 0x10001;
constexpr std::uint32_t kFlagged2 = 0x20001;

constexpr OsAppRecord kRecords[kOsAppRecordCount] = {
    {0, 0, nullptr, kPlain, 2003, 2, 3},           {1, 1, u"RUNCAS", kFlagged2, 2004, 4, 1},
    {2, 0, u"NOFO", kFlagged2, 2004, 4, 1},        {3, 2, u"STAT", kFlagged1, 2003, 7, 1},
    {4, 1416, u"SPREAD", kFlagged2, 2004, 4, 1},   {5, 3, u"GRAPHT", kFlagged1, 2003, 7, 1},
    {6, 5, u"TDPLOT", kPlain, 2003, 2, 3},         {7, 9, u"GEOMETRY", kFlagged2, 2004, 4, 1},
    {8, 6, u"CONICS", kFlagged1, 2003, 7, 1},      {9, 1524, u"VFIELD", kPlain, 2005, 4, 1},
    {10, 7, u"NUMSOLVE", kPlain, 2003, 2, 3},      {11, 4, u"SEQUENCE", kPlain, 2003, 2, 3},
    {12, 1522, u"FINANCE", kFlagged2, 2004, 4, 1}, {13, 1523, u"BITMAP", kPlain, 2006, 1, 1},
    {14, 8, u"PROGRAM", kFlagged1, 2003, 7, 1},    {15, 10, u"PRESEN", kPlain, 2003, 2, 3},
    {16, 11, u"COMM", kFlagged2, 2004, 4, 1},      {17, 12, u"SYSTEM", kFlagged2, 2004, 4, 1},
};

constexpr OsAppIcon Icon(int i) {
    return OsAppIcon{256, kOsAppIconWidth, kOsAppIconHeight, 0xFF, kOsAppIconBits[i]};
}

constexpr OsAppIcon kIcons[kOsListedAppCount] = {
    Icon(0), Icon(1),  Icon(2),  Icon(3),  Icon(4),  Icon(5),  Icon(6),  Icon(7),  Icon(8),
    Icon(9), Icon(10), Icon(11), Icon(12), Icon(13), Icon(14), Icon(15), Icon(16),
};

void CopyCut(char* out, std::size_t capacity, const char* text) {
    if (!out || capacity == 0) return;
    std::size_t n = std::strlen(text);
    if (n >= capacity) n = capacity - 1;
    // A two-byte character is never split at the cut.
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t width = (c >= 0xEC && c <= 0xEE) ? 2 : 1;
        if (i + width > n) break;
        i += width;
    }
    std::memcpy(out, text, i);
    out[i] = '\0';
}

}  // namespace

const OsAppRecord* OsAppRecordByNumber(int number) {
    if (number < 0 || number >= kOsAppRecordCount) return nullptr;
    return &kRecords[number];
}

int OsAppCount() {
    return kOsListedAppCount;
}

int OsAppIconByIndex(int index, const OsAppIcon** out) {
    if (out) *out = (index >= 0 && index < kOsListedAppCount) ? &kIcons[index] : nullptr;
    return 0;
}

const OsAppIcon* OsAppRecordAt(int position) {
    const OsAppIcon* icon = nullptr;
    OsAppIconByIndex(position, &icon);
    return icon;
}

int OsBuiltInAppName(int index, char* out, std::size_t capacity) {
    const OsAppRecord* record = OsAppRecordByNumber(index);
    if (!record) return 0;
    CopyCut(out, capacity, OsMessageText(record->nameId));
    return 1;
}

void OsAppMenuName(int position, char* out, std::size_t capacity) {
    if (position < 0 || position >= kOsListedAppCount ||
        !OsBuiltInAppName(position + 1, out, capacity))
        CopyCut(out, capacity, "");
}

void OsFillAppMenuEntries(OsAppMenuEntry out[kOsAppMenuEntryCount]) {
    for (int i = 0; i < kOsAppMenuEntryCount; ++i) {
        if (i < kOsListedAppCount) {
            const OsAppRecord& record = kRecords[i + 1];
            out[i] = OsAppMenuEntry{std::uint8_t(record.Word0() & 0xFF), 0, record.NumberWord(),
                                    std::uint16_t(record.Word1() & 0xFFFF)};
        } else {
            out[i] = OsAppMenuEntry{0xFF, 0, 0xFFFF, 0xFFFF};
        }
    }
}

int OsRunApplication(int n) {
    if (!OsApplicationAvailable(n + 1)) {
        OsShowUnavailableBox();
        return 0;
    }
    HostRestartIntoApplication(n);
    return 0;
}

}  // namespace tl
