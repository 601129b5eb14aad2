#pragma once
// A metadata record for the second network: a category and its entries, for
// instance category "gdpr" with "consent" = true. Records handed to the SDK
// merge into what it holds; later values of an entry replace earlier ones.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sdk::ads::vela {

using MetaValue = std::variant<bool, int, std::string>;

class MetaData {
public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}

    void set(const std::string& key, MetaValue value) { entries_[key] = std::move(value); }
    std::optional<MetaValue> get(const std::string& key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }
    const std::string& category() const { return category_; }
    const std::map<std::string, MetaValue>& entries() const { return entries_; }

private:
    std::string category_;
    std::map<std::string, MetaValue> entries_;
};

}  // namespace sdk::ads::vela
