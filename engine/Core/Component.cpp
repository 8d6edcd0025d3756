/*
 * Forwards a component's requests to its object and world: accessors go through `owner_`, enabling
 * through the world's `syncComponent`, routines through the world's runner. `owner_` is null until
 * the component is attached, so none of this may be called from a constructor.
 */
#include "engine/Core/Component.h"

#include <boost/core/demangle.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().syncComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_->activeInHierarchy(); }

std::string Component::typeName() const {
    // `typeid(*this)` gives the most derived class, even when called through a base.
    if (const ComponentType* t = ComponentRegistry::instance().find(typeid(*this))) return t->name;
    return boost::core::demangle(typeid(*this).name());
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        Console::logError("Routine couldn't be started because the object '" + owner_->path() + "' is inactive");
        return {};
    }
    return RoutineHandle(world().routines().start(*this, std::move(routine)));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    auto s = handle.lock();
    // An expired handle, or one for another component's routine, is ignored.
    if (s && s->owner == this) world().routines().stop(s);
}

void Component::stopAllRoutines() { world().routines().stopAllOf(this); }

}  // namespace engine
