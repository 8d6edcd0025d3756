/*
 * Reaches through the two nested levels of a child, the variant shown and the face shown inside
 * it, and gives null as soon as one is missing.
 */
#include "games/ChildrenAndSleighs/ChildVariant.h"

namespace ChildVariant {

using OskUtils::Visual::ObjectSequence;

ObjectSequence* faces(const ObjectSequence& variants) {
    engine::GameObject* variant = variants.CurrentChild();
    return variant ? variant->getComponent<ObjectSequence>() : nullptr;
}

engine::SpriteRenderer* show(ObjectSequence& variants, int variant, int face) {
    // The variant has to be set first, because `faces` looks only into the current one.
    variants.setCurrentChildIndex(variant);
    ObjectSequence* shown = faces(variants);
    if (!shown) return nullptr;
    shown->setCurrentChildIndex(face);
    return sprite(variants);
}

engine::SpriteRenderer* sprite(const ObjectSequence& variants) {
    ObjectSequence* shown = faces(variants);
    engine::GameObject* face = shown ? shown->CurrentChild() : nullptr;
    return face ? face->getComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace ChildVariant
