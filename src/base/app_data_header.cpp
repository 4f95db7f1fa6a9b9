#include "base/app_data_header.h"

#include <cstring>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"

namespace tl {

AppDataHeader::AppDataHeader(const char* appName, const char* dataName, std::uint8_t version1,
                             std::uint8_t version2)
    : appName_(appName ? appName : ""),
      dataName_(dataName ? dataName : ""),
      version1_(version1),
      version2_(version2) {
    CutNames();
}

void AppDataHeader::CutNames() {
    if (appName_.ByteLength() > kAppNameBytes) appName_ = appName_.LeftChars(kAppNameBytes - 1);
    if (dataName_.ByteLength() > kDataNameBytes)
        dataName_ = dataName_.LeftChars(kDataNameBytes - 1);
}

std::int32_t AppDataHeader::Encode(std::uint8_t out[kStoredBytes]) const {
    if (appName_.ByteLength() > kAppNameBytes || dataName_.ByteLength() > kDataNameBytes)
        return kStreamErrUnknownData;
    std::memset(out, 0, kStoredBytes);
    out[0] = kAppNameBytes;
    out[1] = kDataNameBytes;
    out[2] = format1_;
    out[3] = format2_;
    std::memcpy(out + 4, appName_.Text(), static_cast<std::size_t>(appName_.ByteLength()));
    std::memcpy(out + 4 + kAppNameBytes, dataName_.Text(),
                static_cast<std::size_t>(dataName_.ByteLength()));
    out[24] = version1_;
    out[25] = version2_;
    return 0;
}

void AppDataHeader::WriteTo(DataOutStream& out) const {
    std::uint8_t bytes[kStoredBytes];
    if (const std::int32_t code = Encode(bytes)) {
        out.SetError(code);
        return;
    }
    if (out.HasError()) return;
    out.Write(bytes, kStoredBytes);
}

void AppDataHeader::ReadFrom(DataInStream& in) {
    const std::uint8_t appField = in.ReadByte();
    const std::uint8_t dataField = in.ReadByte();
    if (in.HasError()) return;
    if (appField > kAppNameBytes || dataField > kDataNameBytes) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    format1_ = in.ReadByte();
    format2_ = in.ReadByte();

    char app[kAppNameBytes + 1] = {};
    in.Read(app, kAppNameBytes);
    if (in.HasError()) return;
    if (check_ && std::strcmp(app, appName_.Text()) != 0) {
        in.SetError(kStreamErrWrongType);
        return;
    }
    appName_ = MbString(app);

    char data[kDataNameBytes + 1] = {};
    in.Read(data, kDataNameBytes);
    if (in.HasError()) return;
    if (check_ && std::strcmp(data, dataName_.Text()) != 0) {
        in.SetError(kStreamErrWrongType);
        return;
    }
    dataName_ = MbString(data);
    version1_ = in.ReadByte();
    version2_ = in.ReadByte();
}

}  // namespace tl
