// A fake device with a recorder of the events its root delivers, for the
// item, listener and message tests.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "exchange/items/xch_listener.h"
#include "support/xch_fake_items.h"

namespace tl::test {

// Records (event, stored name of the item) for the events it listens to.
class EventRecorder {
public:
    void Listen(const CExchangeItemRef& item, std::initializer_list<int> events) {
        for (int event : events) listeners_.push_back(std::make_unique<Probe>(*this, item, event));
    }
    std::vector<std::pair<int, std::string>> seen;

private:
    class Probe final : public CExchangeListener {
    public:
        Probe(EventRecorder& recorder, const CExchangeItemRef& item, int event)
            : CExchangeListener(item, event), recorder_(recorder) {}
        void Fire(CExchangeItemRef item) override { recorder_.seen.emplace_back(Event(), item->GetName()); }

    private:
        EventRecorder& recorder_;
    };
    std::vector<std::unique_ptr<Probe>> listeners_;
};

using Events = std::vector<std::pair<int, std::string>>;

// A device holding the folder "main" with the variables "abc" and "xyz", and
// the folder "sub".
class DeviceFixture : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        backend.AddFolder("main");
        backend.AddVariable("main\\abc", {0x01, 0x02}, {0x00, 0x2A}, "3");
        backend.AddVariable("main\\xyz", {0x03}, {0x07});
        backend.AddFolder("sub");
        root.Attach(new FakeDeviceRoot(&backend));
    }
    void TearDown() override {
        root.Release();
        ExchangeFixture::TearDown();
    }
    // A child of the root, populated first.
    CExchangeItemRef Folder(const std::string& name) {
        root->Populate();
        return root->FindChild(name);
    }
    CExchangeItemRef Variable(const std::string& folder, const std::string& name) {
        const CExchangeItemRef f = Folder(folder);
        f->Populate();
        return f->FindChild(name);
    }

    FakeBackend backend;
    CExchangeItemRef root;
};

}  // namespace tl::test
