#include <libusb.h>

#include <cstdio>

#include "platform/link_transport.h"

namespace tl {
namespace {

// A bulk transfer gives up after this long; the port's threads then look
// again whether the port is still open.
constexpr unsigned kBulkTimeoutMs = 100;

struct UsbContext {
    UsbContext() {
        if (libusb_init(&ctx) != 0) ctx = nullptr;
    }
    ~UsbContext() {
        if (ctx) libusb_exit(ctx);
    }
    UsbContext(const UsbContext&) = delete;
    UsbContext& operator=(const UsbContext&) = delete;
    libusb_context* ctx = nullptr;
};

LinkIoResult FromBulk(int rc, int transferred) {
    // A transfer that timed out may still have moved some bytes.
    if (transferred > 0) return {LinkIo::kOk, static_cast<std::size_t>(transferred)};
    if (rc == 0) return {LinkIo::kOk, 0};
    if (rc == LIBUSB_ERROR_TIMEOUT || rc == LIBUSB_ERROR_INTERRUPTED) return {LinkIo::kAgain, 0};
    return {LinkIo::kGone, 0};  // no device, I/O and pipe errors, and anything unforeseen
}

class UsbDevice final : public LinkDevice {
public:
    UsbDevice(std::shared_ptr<UsbContext> context, libusb_device_handle* handle, int interface,
              unsigned char in, unsigned char out)
        : context_(std::move(context)),
          handle_(handle),
          interface_(interface),
          in_(in),
          out_(out) {}
    ~UsbDevice() override {
        libusb_release_interface(handle_, interface_);
        libusb_close(handle_);
    }
    UsbDevice(const UsbDevice&) = delete;
    UsbDevice& operator=(const UsbDevice&) = delete;

    LinkIoResult Read(std::uint8_t* buffer, std::size_t capacity) override {
        int transferred = 0;
        const int rc = libusb_bulk_transfer(handle_, in_, buffer, static_cast<int>(capacity),
                                            &transferred, kBulkTimeoutMs);
        return FromBulk(rc, transferred);
    }

    LinkIoResult Write(const std::uint8_t* data, std::size_t count) override {
        int transferred = 0;
        const int rc = libusb_bulk_transfer(handle_, out_, const_cast<std::uint8_t*>(data),
                                            static_cast<int>(count), &transferred, kBulkTimeoutMs);
        return FromBulk(rc, transferred);
    }

private:
    std::shared_ptr<UsbContext> context_;  // outlives the handle
    libusb_device_handle* handle_;
    int interface_;
    unsigned char in_, out_;
};

// The first interface with a bulk IN and a bulk OUT endpoint.
bool FindBulkPair(libusb_device* device, int* interface, unsigned char* in, unsigned char* out) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0) return false;
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        if (config->interface[i].num_altsetting < 1) continue;
        const libusb_interface_descriptor& alt = config->interface[i].altsetting[0];
        int inAt = -1, outAt = -1;
        for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[e];
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) {
                if (inAt < 0) inAt = ep.bEndpointAddress;
            } else if (outAt < 0) {
                outAt = ep.bEndpointAddress;
            }
        }
        if (inAt >= 0 && outAt >= 0) {
            *interface = alt.bInterfaceNumber;
            *in = static_cast<unsigned char>(inAt);
            *out = static_cast<unsigned char>(outAt);
            found = true;
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}

std::string PathOf(libusb_device* device) {
    char path[32];
    std::snprintf(path, sizeof path, "usb:%03u:%03u", libusb_get_bus_number(device),
                  libusb_get_device_address(device));
    return path;
}

class UsbTransport final : public LinkTransport {
public:
    UsbTransport(std::uint16_t vendorId, std::uint16_t productId)
        : vendorId_(vendorId), productId_(productId) {}

    std::optional<std::string> Enumerate() override {
        std::optional<std::string> path;
        ForEachHandheld([&](libusb_device* device) {
            path = PathOf(device);
            return true;
        });
        return path;
    }

    LinkDeviceHandle Open(const std::string& path) override {
        LinkDeviceHandle opened;
        ForEachHandheld([&](libusb_device* device) {
            if (PathOf(device) != path) return false;
            int interface = 0;
            unsigned char in = 0, out = 0;
            libusb_device_handle* handle = nullptr;
            if (!FindBulkPair(device, &interface, &in, &out) || libusb_open(device, &handle) != 0)
                return true;
            libusb_set_auto_detach_kernel_driver(handle, 1);
            if (libusb_claim_interface(handle, interface) != 0) {
                libusb_close(handle);
                return true;
            }
            opened = std::make_shared<UsbDevice>(context_, handle, interface, in, out);
            return true;
        });
        return opened;
    }

private:
    // Calls visit for every device with the ids until it returns true.
    template <typename Visit>
    void ForEachHandheld(Visit visit) {
        if (vendorId_ == 0 || productId_ == 0) return;
        if (!context_) context_ = std::make_shared<UsbContext>();
        if (!context_->ctx) return;
        libusb_device** list = nullptr;
        const ssize_t n = libusb_get_device_list(context_->ctx, &list);
        for (ssize_t i = 0; i < n; ++i) {
            libusb_device_descriptor d{};
            if (libusb_get_device_descriptor(list[i], &d) != 0) continue;
            if (d.idVendor == vendorId_ && d.idProduct == productId_ && visit(list[i])) break;
        }
        if (n >= 0) libusb_free_device_list(list, 1);
    }

    std::uint16_t vendorId_, productId_;
    std::shared_ptr<UsbContext> context_;
};

}  // namespace

std::shared_ptr<LinkTransport> MakeUsbLinkTransport(std::uint16_t vendorId,
                                                    std::uint16_t productId) {
    return std::make_shared<UsbTransport>(vendorId, productId);
}

}  // namespace tl
