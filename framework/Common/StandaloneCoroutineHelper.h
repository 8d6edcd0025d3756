#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Common {

// Runs one routine on an object of its own, one step per frame, whatever the routine
// waits for; then keeps or destroys the object.
class StandaloneCoroutineHelper : public engine::Component {
public:
    enum class DestroyMode { NONE = 0, DELAYED = 1, IMMIDIATE = 2 };

    static void reflect(engine::Fields<StandaloneCoroutineHelper>&) {}

    static engine::RoutineHandle StartCoroutine(engine::Routine routine, const std::string& objectName, DestroyMode mode,
                                                bool persistTroughSceneLoad);
    static engine::RoutineHandle StartCoroutine(engine::Routine routine, engine::GameObject& target, DestroyMode mode,
                                                bool persistTroughSceneLoad);

private:
    engine::Routine HelperRoutine(engine::Routine routine, DestroyMode mode);
    void DoDestroy(DestroyMode mode);
};

}  // namespace OskUtils::Common
