#pragma once
#include <optional>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/ChildrenAndSleighs/ChildState.h"

// One figure in the middle of the screen: a child on a sleigh, a sleigh waiting for its
// child, or a child waiting for its sleigh. Its alternatives are the child variants; the
// sleigh is a separate child object. A dashed outline marks the missing part.
class Children : public OskUtils::Visual::ObjectSequence {
public:
    engine::Ref<engine::GameObject> sleigh;
    engine::Ref<OskUtils::Visual::ObjectSequence> _childSequence;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    ChildState _state = ChildState::ACTIVED_CHILD_WITH_SLEIGH;
    engine::Ref<engine::SpriteRenderer> _targetRenderer;
    // Outlines of the missing child and the missing sleigh, shown while they are missing.
    engine::Ref<engine::GameObject> missingChild;
    engine::Ref<engine::GameObject> missingSleigh;

    static void reflect(engine::Fields<Children>& f) {
        f.base<OskUtils::Visual::ObjectSequence>()
            .field("sleigh", &Children::sleigh)
            .field("_state", &Children::_state)
            .field("missingChild", &Children::missingChild)
            .field("missingSleigh", &Children::missingSleigh);
    }

    // Shows `variant` with its calm face, in `state`, at `position`.
    void Init(int variant, ChildState state, engine::Vector3 position);
    void SetState(ChildState state);
    ChildState State() const { return _state; }
    bool IsComplete() const { return _state == ChildState::ACTIVED_CHILD_WITH_SLEIGH; }
    OskUtils::Visual::ObjectSequence* ChildSequence() const { return _childSequence.get(); }
    int Variant() const { return int(CurrentChildIndex()); }
    int Face() const { return _childSequence ? int(_childSequence->CurrentChildIndex()) : -1; }

    // The part that is there (the child, or the sleigh of an empty sleigh) turns half see-through.
    void Select();
    void Deselect();
    // Sleigh and child together, laughing; with the row child's variant when one was given.
    void Complete(std::optional<int> variant);

private:
    void showVariant(int variant, int face);
    void showParts();
};
