/*
 * Describes the steps a chapter is made of and the element identity that can be derived from each.
 * An InterfaceAction holds a type, a subType and a target text; parseName passes it to a parser,
 * which answers with an IElement made of an element type and an id. Two elements are matched by
 * that pair and not by address, so a freshly parsed one can be compared with one from elsewhere.
 * The enumEntries overloads pair enum values with their names for lookups in either direction.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::InterfacePlayList {

enum class ActionType { GAME = 0, MOVIE = 1, JUMPER = 2, NONE = 3 };
// NON_VISUAL suppresses the element whatever the action's type, whereas PART changes the result
// only together with MOVIE.
enum class ActionSubType { NONE = 0, PART = 1, GAME_INTRO = 2, GAME_DIFICULTY = 3, NON_VISUAL = 4, NONE_BLOCKING_OUTRO = 5 };
enum class CapElementType { LESSON = 0, GAME = 1 };

// The argument only selects the overload and its value is ignored. A new enumerator needs an entry
// here too, or actionTypeName reports it as "GAME".
constexpr auto enumEntries(ActionType) {
    using T = ActionType;
    // The literals decay to const char*, which gives the pairs one common type, as the deduction
    // of std::array requires.
    return std::array{std::pair{"GAME", T::GAME}, std::pair{"MOVIE", T::MOVIE}, std::pair{"JUMPER", T::JUMPER},
                      std::pair{"NONE", T::NONE}};
}
// An enumerator left out here would be shown as "NONE" by actionSubTypeName.
constexpr auto enumEntries(ActionSubType) {
    using T = ActionSubType;
    return std::array{std::pair{"NONE", T::NONE}, std::pair{"PART", T::PART}, std::pair{"GAME_INTRO", T::GAME_INTRO},
                      std::pair{"GAME_DIFICULTY", T::GAME_DIFICULTY}, std::pair{"NON_VISUAL", T::NON_VISUAL},
                      std::pair{"NONE_BLOCKING_OUTRO", T::NONE_BLOCKING_OUTRO}};
}
constexpr auto enumEntries(CapElementType) {
    return std::array{std::pair{"LESSON", CapElementType::LESSON}, std::pair{"GAME", CapElementType::GAME}};
}

const char* actionTypeName(ActionType t);
const char* actionSubTypeName(ActionSubType t);

// The identity of a chapter-screen element.
class IElement {
public:
    virtual ~IElement() = default;
    virtual CapElementType getElementType() const = 0;
    virtual int getElementID() const = 0;
    virtual bool isSameElementMetadata(const IElement& other) const = 0;
};

class VirtualElement : public IElement {
public:
    VirtualElement(CapElementType type, int id) : type(type), ID(id) {}
    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ID; }
    // Asks the other element through its virtual getters, so it works with any IElement
    // implementation: LESSON 4 equals LESSON 4 but not GAME 4.
    bool isSameElementMetadata(const IElement& other) const override {
        return other.getElementID() == ID && other.getElementType() == type;
    }
    CapElementType type;
    int ID;
};

// Declared ahead because the parser interface takes an action, while the action in turn holds a
// parser.
class InterfaceAction;

class IInterfaceActionNameParser {
public:
    virtual ~IInterfaceActionNameParser() = default;
    virtual std::unique_ptr<IElement> parse(const InterfaceAction& action) const = 0;
};

class InterfaceActionNameParser : public IInterfaceActionNameParser {
public:
    std::unique_ptr<IElement> parse(const InterfaceAction& action) const override;
    // The value of the longest tail of `target` that reads as a signed integer; -1 when none.
    static int elementId(const std::string& target);
};

// One step of a chapter: a film or a game, kept in the product configuration.
class InterfaceAction {
public:
    InterfaceAction() = default;
    InterfaceAction(ActionType type, std::string target, ActionSubType subType = ActionSubType::NONE)
        : type(type), subType(subType), target(std::move(target)) {}

    ActionType type = ActionType::GAME;
    ActionSubType subType = ActionSubType::NONE;
    std::string target;

    // parser_ is left out of the listed fields, since parser() recreates it on demand.
    static void reflect(engine::Fields<InterfaceAction>& f) {
        f.field("type", &InterfaceAction::type).field("subType", &InterfaceAction::subType).field("target", &InterfaceAction::target);
    }

    std::string ToString() const;
    std::unique_ptr<IElement> parseName() const;
    const IInterfaceActionNameParser& parser() const;

private:
    // Mutable so that the const parser() can fill it in. Shared ownership keeps actions copyable,
    // which the vectors of ActionList rely on; a unique_ptr would forbid it.
    mutable std::shared_ptr<IInterfaceActionNameParser> parser_;
};

}  // namespace OskUtils::Interface::InterfacePlayList
