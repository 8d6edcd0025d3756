/*
 * Registers the scene-object board as a component; its logic lives in the base template.
 */
#include "framework/GameUtil/GridRep.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::GameUtil {

REGISTER_COMPONENT(GridRep);

}  // namespace OskUtils::GameUtil
