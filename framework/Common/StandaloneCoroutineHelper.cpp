/*
 * Wraps a routine in a helper component that drives it by hand, one resume per frame, and disposes
 * of the host object at the end. The overload taking a name creates the object and passes it to
 * the other, which starts HelperRoutine() on a newly added helper.
 */
#include "framework/Common/StandaloneCoroutineHelper.h"

#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Common {

REGISTER_COMPONENT(StandaloneCoroutineHelper);

engine::RoutineHandle StandaloneCoroutineHelper::StartCoroutine(engine::Routine routine, const std::string& objectName,
                                                                DestroyMode mode, bool persist) {
    engine::GameObject& go = engine::World::current().createObject(objectName);
    return StartCoroutine(std::move(routine), go, mode, persist);
}

engine::RoutineHandle StandaloneCoroutineHelper::StartCoroutine(engine::Routine routine, engine::GameObject& target,
                                                                DestroyMode mode, bool persist) {
    if (persist) target.world().dontDestroyOnLoad(target);
    // Each call adds another helper, so one object can host several routines; the first to finish
    // with a destroying mode takes the object from the others.
    auto& helper = target.addComponent<StandaloneCoroutineHelper>();
    return helper.startRoutine(helper.HelperRoutine(std::move(routine), mode));
}

engine::Routine StandaloneCoroutineHelper::HelperRoutine(engine::Routine routine, DestroyMode mode) {
    // The wrapped routine is stepped by hand: what it waits for is not waited on.
    engine::Routine::Handle inner = routine.release();
    // release() gives up ownership of the coroutine frame, so this guard destroys it on every way
    // out, including when the helper routine is itself destroyed while waiting for a frame.
    struct Owner {
        engine::Routine::Handle h;
        ~Owner() {
            if (h) h.destroy();
        }
    } owner{inner};
    while (true) {
        inner.resume();
        if (inner.done()) {
            // The error is rethrown only after DoDestroy(), so a routine that fails still has its
            // object cleaned up.
            std::exception_ptr error = inner.promise().error;
            DoDestroy(mode);
            if (error) std::rethrow_exception(error);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

// Destroys the whole game object, also when the caller supplied it as the target; NONE leaves both
// object and helper in place.
void StandaloneCoroutineHelper::DoDestroy(DestroyMode mode) {
    if (mode == DestroyMode::IMMIDIATE) world().destroyImmediate(gameObject());
    else if (mode == DestroyMode::DELAYED) world().destroy(gameObject());
}

}  // namespace OskUtils::Common
