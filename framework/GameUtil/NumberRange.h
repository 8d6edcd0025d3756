#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/Fields.h"

namespace OskUtils::GameUtil {

// A closed range of whole numbers that a scene configures.
class NumberRange {
public:
    enum class ComparisonMethod { EQ_MIN_ONLY = 0, EQ_MAX_ONLY = 1, EQ_NONE = 2, EQ = 3 };

    int nrMin = 0;
    int nrMax = 1;
    std::string _name = "unnamed";

    static void reflect(engine::Fields<NumberRange>& f) {
        f.field("nrMin", &NumberRange::nrMin).field("nrMax", &NumberRange::nrMax).field("_name", &NumberRange::_name);
    }

    NumberRange() = default;
    // Equal ends throw ArgumentException "Minimum and maximum cannot be equal!".
    NumberRange(int _min, int _max, std::string name = "unnamed");

    int min() const { return nrMin; }
    int max() const { return nrMax; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // Whether nr lies in the range, the ends included as the method says. A value outside
    // the four methods throws ArgumentException "Bad comparison method!".
    bool verify(int nr, ComparisonMethod m) const;
    // Every number from the smaller end to the larger, ascending.
    std::vector<int> getArray() const;
    // "[3-7]"
    std::string ToString() const;

    friend const std::array<std::pair<const char*, ComparisonMethod>, 4>& enumEntries(ComparisonMethod) {
        static const std::array<std::pair<const char*, ComparisonMethod>, 4> entries{{
            {"EQ_MIN_ONLY", ComparisonMethod::EQ_MIN_ONLY},
            {"EQ_MAX_ONLY", ComparisonMethod::EQ_MAX_ONLY},
            {"EQ_NONE", ComparisonMethod::EQ_NONE},
            {"EQ", ComparisonMethod::EQ},
        }};
        return entries;
    }
};

}  // namespace OskUtils::GameUtil
