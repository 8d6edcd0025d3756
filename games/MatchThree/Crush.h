#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/GridPoint.h"
#include "framework/GameUtil/GridRep.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Visual/ScalingBar.h"
#include "framework/Visual/TimeCalculator.h"
#include "games/MatchThree/CrushCandyElement.h"
#include "games/MatchThree/ICandyGenerator.h"
#include "games/MatchThree/ISpecialElementAnimator.h"

// The match-three game. The child taps a sweet (it shakes) and then a neighbour; the two
// swap only when that completes a line of three or more equal sweets, which then burst,
// score and let the pieces above fall. Eggs that reach the bottom row roll into their
// slots beside the board. The game ends at `scoreToWin` points, when the last egg is in
// its slot, or when no swap is left; it ends well when a swap is still possible. No lives.
class Crush : public VadIza_MainGameScript {
public:
    using GridPoint = OskUtils::GameUtil::GridPoint;
    using Elements = std::vector<CrushCandyElement*>;

    enum class CheckDirection { UP = 0, DOWN = 1, UP_DOWN = 2, LEFT = 3, RIGHT = 4, LEFT_RIGHT = 5 };
    static constexpr CheckDirection ALL_DIRECTIONS[] = {CheckDirection::UP,   CheckDirection::DOWN,  CheckDirection::UP_DOWN,
                                                        CheckDirection::LEFT, CheckDirection::RIGHT, CheckDirection::LEFT_RIGHT};

    std::shared_ptr<engine::AudioClip> goodFX, popFX, badFX, clickFX;
    // The same clips on the sound manager's "SFX" layer (these names hide the base's
    // scene fields of the same name inside this class).
    std::shared_ptr<OskUtils::Sound::SoundClip> goodFXClip, popFXClip, badFXClip, clickFXClip;

    // The visible board, and the spawn board above it where new pieces are made.
    engine::Ref<OskUtils::GameUtil::GridRep> grid;
    engine::Ref<OskUtils::GameUtil::GridRep> invisibleGrid;
    // Falls: 6.02 units a second.
    OskUtils::Visual::TimeCalculator timeCalc{6.02f, 1};
    engine::Ref<ICandyGenerator> generator;
    int toBottomOutSpecialBeforeEnd = 4;
    // The egg slots, in the order they fill.
    std::vector<engine::Ref<engine::GameObject>> specialTargetPositions;
    engine::Ref<ISpecialElementAnimator> specialAnimator;
    bool game_enabled = true;
    int scoreToWin = 100;
    int score = 0;
    engine::Ref<OskUtils::Visual::ScalingBar> progressBar;
    std::vector<engine::Ref<CrushCandyElement>> candyElements;
    int bottomedOutSpecials = 0;
    bool hasAnim = false;
    // Eggs that are in their slots.
    int arrivedSpecials = 0;

    static void reflect(engine::Fields<Crush>& f) {
        f.base<VadIza_MainGameScript>()
            .field("goodFX", &Crush::goodFX)
            .field("popFX", &Crush::popFX)
            .field("badFX", &Crush::badFX)
            .field("clickFX", &Crush::clickFX)
            .field("grid", &Crush::grid)
            .field("invisibleGrid", &Crush::invisibleGrid)
            .field("timeCalc", &Crush::timeCalc)
            .field("generator", &Crush::generator)
            .field("toBottomOutSpecialBeforeEnd", &Crush::toBottomOutSpecialBeforeEnd)
            .field("specialTargetPositions", &Crush::specialTargetPositions)
            .field("specialAnimator", &Crush::specialAnimator)
            .field("game_enabled", &Crush::game_enabled)
            .field("scoreToWin", &Crush::scoreToWin)
            .field("score", &Crush::score)
            .field("progressBar", &Crush::progressBar);
    }

    void start() override;
    void update() override;

    CrushCandyElement* selectedCandy() const { return _selectedCandy.get(); }
    void setSelectedCandy(CrushCandyElement* candy);

    void cellClick(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void endGame();
    void removeMe(engine::GameObject* target);
    void lastSpecialAnimDone(CrushCandyElement* element);

    void fillEmptySpaces();
    // The pieces of up to two cells next to `position` in one direction.
    Elements getElements(GridPoint position, CheckDirection direction) const;
    // With `whereTheyAreGoing`, sweets still on their way count as if they had landed.
    static bool isMatch(const Elements& elements, bool whereTheyAreGoing = false);
    // Whether `candy`, standing at `position`, would complete a line there.
    bool completesLineAt(CrushCandyElement& candy, GridPoint position, bool whereTheyAreGoing = false) const;
    bool checkHasValidMoves(CrushCandyElement& candy, bool whereTheyAreGoing = false) const;
    // The group of lines connected to `element`; empty when it is in no line.
    Elements getMach(CrushCandyElement& element, Elements* elements = nullptr) const;
    static int pointsFor(int groupSize);

    // The piece in a cell: the first piece among the cell's descendants.
    CrushCandyElement* candyAt(GridPoint position) const;
    CrushCandyElement* candyOf(const engine::GameObject* cell) const;

private:
    // The pieces next to a cell in one direction, and room for the piece to be tested.
    struct Line {
        CrushCandyElement* pieces[3] = {};
        int count = 0;
        bool contains(const CrushCandyElement* piece) const;
        void add(CrushCandyElement* piece) { pieces[count++] = piece; }
        CrushCandyElement* const* begin() const { return pieces; }
        CrushCandyElement* const* end() const { return pieces + count; }
    };
    Line lineNextTo(GridPoint position, CheckDirection direction) const;
    static bool isMatch(const Line& line, bool whereTheyAreGoing);
    void collectGroup(CrushCandyElement& element, Elements& group) const;

    void registerSounds();
    void hideHearts();
    void listenToCells();
    void stopListeningToCells();
    void swapCandies(CrushCandyElement& selected, CrushCandyElement& clicked, bool selectedMatches, bool clickedMatches);

    // The steps of a frame.
    bool startNewCandyFalling(CrushCandyElement& candy);
    void explode(const Elements& group);
    bool settle(std::vector<CrushCandyElement*>& leftTheBoard);
    void fallTo(CrushCandyElement& candy, engine::GameObject& cell);
    bool hasFreeSlot() const;
    void sendToSlot(CrushCandyElement& special);
    void removePiece(CrushCandyElement& candy);
    void specialArrived(CrushCandyElement* element);
    bool boardIsStill() const;


    engine::Ref<CrushCandyElement> _selectedCandy;
    // Every piece the game made, by its object: the board is searched thousands of times a
    // frame, and a type test per component would cost more than the whole search.
    std::unordered_map<const engine::GameObject*, engine::Ref<CrushCandyElement>> pieceOfObject;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Subscription>> cellSubscriptions;
    bool lastSpecialSubscribed = false;
};
