#pragma once
#include <compare>
#include <optional>
#include <string>
#include <vector>

namespace OskUtils::Data::API {

// major.minor[.build[.revision]]: two to four non-negative whole numbers.
class VersionNumber {
public:
    static std::optional<VersionNumber> parse(const std::string& text);

    int major() const { return parts_[0]; }
    int minor() const { return parts_[1]; }
    // -1 where the text had no such part; an absent part orders before any present one.
    int build() const { return parts_.size() > 2 ? parts_[2] : -1; }
    int revision() const { return parts_.size() > 3 ? parts_[3] : -1; }

    std::string toString() const;
    std::strong_ordering operator<=>(const VersionNumber& other) const;
    bool operator==(const VersionNumber& other) const { return parts_ == other.parts_; }

private:
    explicit VersionNumber(std::vector<int> parts) : parts_(std::move(parts)) {}
    std::vector<int> parts_;
};

}  // namespace OskUtils::Data::API
