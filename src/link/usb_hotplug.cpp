#include "link/usb_hotplug.h"

#include <libusb.h>

#include <atomic>
#include <thread>

#include "link/link_state.h"

namespace tl {
namespace {

class Hotplug final : public LnkUsbHotplug {
public:
    explicit Hotplug(std::function<void()> changed) : changed_(std::move(changed)) {}
    ~Hotplug() override {
        if (!ctx_) return;
        stop_ = true;
        // Deregistering wakes the event thread out of its wait.
        if (registered_) libusb_hotplug_deregister_callback(ctx_, handle_);
        if (thread_.joinable()) thread_.join();
        libusb_exit(ctx_);
    }
    Hotplug(const Hotplug&) = delete;
    Hotplug& operator=(const Hotplug&) = delete;

    bool Start(std::uint16_t vendorId, std::uint16_t productId) {
        if (libusb_init(&ctx_) != 0) {
            ctx_ = nullptr;
            return false;
        }
        if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) return false;
        const int events = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
        if (libusb_hotplug_register_callback(ctx_, events, 0, vendorId, productId,
                                             LIBUSB_HOTPLUG_MATCH_ANY, &Hotplug::Changed, this,
                                             &handle_) != LIBUSB_SUCCESS)
            return false;
        registered_ = true;
        thread_ = std::thread([this] {
            while (!stop_) {
                timeval slice{0, 250000};
                libusb_handle_events_timeout_completed(ctx_, &slice, nullptr);
            }
        });
        return true;
    }

private:
    static int LIBUSB_CALL Changed(libusb_context*, libusb_device*, libusb_hotplug_event, void* self) {
        static_cast<Hotplug*>(self)->changed_();
        return 0;  // stay registered
    }

    std::function<void()> changed_;
    libusb_context* ctx_ = nullptr;
    libusb_hotplug_callback_handle handle_ = 0;
    bool registered_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

std::unique_ptr<LnkUsbHotplug> LnkWatchUsbHotplug(std::uint16_t vendorId, std::uint16_t productId,
                                                  std::function<void()> changed) {
    if (vendorId == 0 || productId == 0 || !changed) return nullptr;
    auto watch = std::make_unique<Hotplug>(std::move(changed));
    if (!watch->Start(vendorId, productId)) return nullptr;
    return watch;
}

std::unique_ptr<LnkUsbHotplug> LnkWatchUsbHotplug(std::function<void()> changed) {
    return LnkWatchUsbHotplug(LnkSettingsUsbId("UsbVendorId"), LnkSettingsUsbId("UsbProductId"),
                              std::move(changed));
}

}  // namespace tl
