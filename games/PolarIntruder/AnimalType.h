#pragma once
#include <array>
#include <cstdint>
#include <utility>

// Which group of the animal template an animal is shown from.
enum class AnimalType : int32_t {
    POLAR = 0,
    INTRUDER = 1,
};

inline const std::array<std::pair<const char*, AnimalType>, 2>& enumEntries(AnimalType) {
    static const std::array<std::pair<const char*, AnimalType>, 2> e = {
        {{"POLAR", AnimalType::POLAR}, {"INTRUDER", AnimalType::INTRUDER}}};
    return e;
}
