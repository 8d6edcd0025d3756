#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace OskUtils::Interface::Events {

enum class EventType { START = 0, COMPLETE = 1 };

enum class NavigationTargetType { CAPITOL = 0, GAME = 1, GAME_DIFICULTY = 2, MOVIE = 3, MAIN = 4 };

constexpr auto enumEntries(NavigationTargetType) {
    using T = NavigationTargetType;
    return std::array{std::pair{"CAPITOL", T::CAPITOL}, std::pair{"GAME", T::GAME},
                      std::pair{"GAME_DIFICULTY", T::GAME_DIFICULTY}, std::pair{"MOVIE", T::MOVIE},
                      std::pair{"MAIN", T::MAIN}};
}

// The record carried by the navigation events. It is shared: the navigator turns the
// very record of a start event into the record of its completion.
class NavigationEventParams {
public:
    NavigationEventParams(EventType type, NavigationTargetType targetType, std::string navigationTarget)
        : type(type), targetType(targetType), navigationTarget(std::move(navigationTarget)) {}

    EventType type;
    NavigationTargetType targetType;
    std::string navigationTarget;
};

using NavigationEventParamsPtr = std::shared_ptr<NavigationEventParams>;

inline NavigationEventParamsPtr makeNavigationEvent(EventType type, NavigationTargetType target, std::string name = "") {
    return std::make_shared<NavigationEventParams>(type, target, std::move(name));
}

}  // namespace OskUtils::Interface::Events
