/*
 * Checks that a component name belongs to one class: taking it again ends the program, and lookups
 * by name and by type give the same entry.
 */
#include <gtest/gtest.h>

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

using namespace engine;

namespace {
struct Impostor : Component {};
}  // namespace

TEST(ComponentRegistryDeathTest, ASecondClassUnderATakenNameStopsTheProgramNamingBoth) {
    // The statement runs in a child process, so this process's registry stays as it was.
    EXPECT_DEATH(ComponentRegistry::instance().add<Impostor>("Transform"),
                 "Component name 'Transform' is registered twice: by engine::Transform and by \\(anonymous namespace\\)::Impostor");
}

TEST(ComponentRegistry, EveryNameMapsToTheClassRegisteredUnderIt) {
    const ComponentType* type = ComponentRegistry::instance().find("Transform");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, ComponentRegistry::instance().find(std::type_index(typeid(Transform))));
}
