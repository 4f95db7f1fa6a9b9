// Values that an earlier version of the program kept in the system registry,
// under its subkey "Settings". Nothing is there on this platform; tests put a
// fake in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tl {

class LegacyRegistry {
public:
    virtual ~LegacyRegistry() = default;
    virtual std::optional<std::int32_t> GetInt(const std::string& name) = 0;
    // Empty when the value is missing.
    virtual std::string GetString(const std::string& name) = 0;
    virtual void SetInt(const std::string& name, std::int32_t value) = 0;
};

class EmptyLegacyRegistry final : public LegacyRegistry {
public:
    std::optional<std::int32_t> GetInt(const std::string&) override { return std::nullopt; }
    std::string GetString(const std::string&) override { return {}; }
    void SetInt(const std::string&, std::int32_t) override {}
};

}  // namespace tl
