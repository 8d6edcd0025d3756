#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/ChildrenAndSleighs/Children.h"

// Two or three figures in the middle: children on sleighs, empty sleighs and children
// without one. The child selects an incomplete figure and picks the missing part from the
// row of children or the row of sleighs below; a wrong pair costs a heart. Every figure
// complete wins the round; `_rounds` rounds win the game.
class ChildrenWithSleighsGame : public VadIza_MainGameScript {
public:
    using Sequence = OskUtils::Visual::ObjectSequence;

    std::vector<engine::Ref<Sequence>> _clickableChildrens;
    std::shared_ptr<engine::Prefab> _childrenPrefab;
    std::vector<engine::Ref<engine::GameObject>> _sleighs;
    engine::Ref<engine::GameObject> _childrenBubbleOveraly;
    engine::Ref<engine::GameObject> _sleighsBubbleOverlay;
    int _rounds = 4;
    int _roundIndex = 0;

    std::vector<engine::Ref<Children>> _spawnedChildrens;
    engine::Ref<Sequence> _bubbleChild;
    engine::Ref<engine::SpriteRenderer> _clickedChildrenRenderer;
    engine::Ref<engine::GameObject> _sleigh;
    engine::Ref<engine::SpriteRenderer> _sleighRenderer;
    engine::Ref<Children> _topChildren;
    bool _canClick = true;
    engine::Ref<OskUtils::Visual::FadeScreen> _fsScreen;
    std::vector<std::string> _usedSequences;

    // Where the figures of a round stand.
    static constexpr std::array<engine::Vector3, 2> twoFigures{{{-3, 0.8f, 0}, {3, 0.8f, 0}}};
    static constexpr std::array<engine::Vector3, 3> threeFigures{{{-4.5f, 0.8f, 0}, {0, 0.8f, 0}, {4.5f, 0.8f, 0}}};
    // Every state order of two and of three figures.
    static constexpr int patternCount = 2 + 6;

    static void reflect(engine::Fields<ChildrenWithSleighsGame>& f) {
        f.base<VadIza_MainGameScript>()
            // This game's names for the base's answer sounds.
            .field("_goodFXClip", &ChildrenWithSleighsGame::goodFXClip)
            .field("_badFXClip", &ChildrenWithSleighsGame::badFXClip)
            .field("_clickableChildrens", &ChildrenWithSleighsGame::_clickableChildrens)
            .field("_childrenPrefab", &ChildrenWithSleighsGame::_childrenPrefab)
            .field("_sleighs", &ChildrenWithSleighsGame::_sleighs)
            .field("_childrenBubbleOveraly", &ChildrenWithSleighsGame::_childrenBubbleOveraly)
            .field("_sleighsBubbleOverlay", &ChildrenWithSleighsGame::_sleighsBubbleOverlay)
            .field("_rounds", &ChildrenWithSleighsGame::_rounds)
            .field("_roundIndex", &ChildrenWithSleighsGame::_roundIndex);
    }
    void start() override;

    void SpawnChilds();
    void StaticChildClick(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void BubbleChildClick(Sequence* child, OskUtils::Events::MouseEventType type);
    void SleighClick(engine::GameObject* sleigh, OskUtils::Events::MouseEventType type);
    void OnFadeDone(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);
    void ClearSelections();

    // The states of the figures in creation order, as digits ("201").
    std::string pattern() const;
    bool roundComplete() const;

private:
    // An error naming the field for each fault of the scene; false when no round can be made.
    bool checkScene();
    // How many child variants the figure template holds.
    int readVariantCount() const;
    void hookRows();
    void destroyFigures();
    void spawnFigures(const std::vector<ChildState>& states, OskUtils::GameUtil::Randomizer& variants);
    std::vector<ChildState> drawStates() const;
    // The row that cannot complete the selected figure is covered.
    void showRowHint(const Children& figure);
    static bool covers(const engine::Ref<engine::GameObject>& overlay);

    engine::Routine CheckAsync(engine::Ref<engine::GameObject> tapped);
    engine::Routine roundWon();

    bool _playable = false;
    int _variantCount = 0;
};
