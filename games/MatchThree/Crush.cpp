/*
 * Runs a match-three board frame by frame. start checks the scene fields and makes the first
 * pieces; a tap that completes a line swaps the parents and targets of two pieces, and update does
 * the rest: it sends new pieces down, bursts a matched group, lets settle move pieces and refills
 * the board once nothing falls. Cells are found by row in x and column in y. A piece whose
 * position differs from its target is waiting for settle to move it. candyElements and
 * pieceOfObject describe the same pieces and have to change together. Clearing game_enabled stops
 * taps, frames and refills.
 */
#include "games/MatchThree/Crush.h"

#include <algorithm>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Sound/SoundManager.h"
#include "games/MatchThree/ExplosionEvent.h"

REGISTER_COMPONENT(Crush);

using engine::Console;
using engine::GameObject;
using OskUtils::Events::MouseEventType;

namespace {

bool contains(const Crush::Elements& list, const CrushCandyElement* candy) {
    return std::find(list.begin(), list.end(), candy) != list.end();
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

void Crush::start() {
    // Runs before the field checks, so the base class is started even when the board stays empty.
    registerSounds();
    hideHearts();
    // Clearing game_enabled is enough to stop the game: update, cellClick and fillEmptySpaces test
    // it first.
    auto fail = [&](const char* field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the board stays empty", this);
        game_enabled = false;
    };
    if (!grid) return fail("grid", "is not set");
    if (!invisibleGrid) return fail("invisibleGrid", "is not set");
    // Both grids are indexed with the same row and column, so each board cell needs a spawn cell
    // at the same place.
    if (invisibleGrid->rows() < grid->rows() || invisibleGrid->cols() < grid->cols())
        return fail("invisibleGrid", "is smaller than the board");
    if (!generator) return fail("generator", "is not set");
    // Only reported, not fatal: hasFreeSlot keeps sendToSlot from reading past the end of the
    // list.
    if (int(specialTargetPositions.size()) < toBottomOutSpecialBeforeEnd)
        Console::logError(gameObject().path() + ": game field 'specialTargetPositions' holds " +
                              std::to_string(specialTargetPositions.size()) + " slots for " +
                              std::to_string(toBottomOutSpecialBeforeEnd) + " eggs; eggs without a slot stay on the board",
                          this);
    // This handler raises arrivedSpecials, which lastSpecialAnimDone reads; that one is subscribed
    // later, in sendToSlot.
    if (specialAnimator)
        specialAnimator->animDone.add(*this, [this](CrushCandyElement* element) { specialArrived(element); });
    listenToCells();
    fillEmptySpaces();
}

void Crush::registerSounds() {
    // The base registers the answer clips; this game names them goodFX and badFX.
    if (goodFX) OskUtils::Games::GameBase::goodFXClip = goodFX;
    if (badFX) OskUtils::Games::GameBase::badFXClip = badFX;
    // The base clips have to be assigned before this call, and the sound clips it leaves in the
    // base are copied only after it.
    VadIza_MainGameScript::start();
    goodFXClip = goodFXSoundclip;
    badFXClip = badFXSoundclip;
    // Holds references, so assigning to registered through the const loop variable still writes
    // the member of Crush.
    struct Clip {
        const std::shared_ptr<engine::AudioClip>& clip;
        std::shared_ptr<OskUtils::Sound::SoundClip>& registered;
        const char* field;
    };
    for (const Clip& c : {Clip{popFX, popFXClip, "popFX"}, Clip{clickFX, clickFXClip, "clickFX"}}) {
        if (c.clip) c.registered = sManager->addSound(c.clip, OskUtils::Sound::SoundManager::SFX);
        else Console::logError(gameObject().path() + ": game field '" + c.field + "' is not set; that sound stays silent", this);
    }
}

void Crush::hideHearts() {
    // The game has no lives: the hearts go, and a wrong swap costs nothing.
    if (lifeHUD) lifeHUD->gameObject().setActive(false);
    lifeHUD = nullptr;
}

// Keeps each cell with its subscription so that stopListeningToCells can remove exactly these
// handlers.
void Crush::listenToCells() {
    for (int r = grid->rows() - 1; r >= 0; --r)
        for (int c = grid->cols() - 1; c >= 0; --c) {
            GameObject* cell = grid->getChild({r, c});
            if (!cell) continue;
            auto& events = OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*cell);
            engine::Subscription id =
                events.MouseEvent.add(*this, [this](GameObject* target, MouseEventType type) { cellClick(target, type); });
            cellSubscriptions.emplace_back(cell, id);
        }
}

void Crush::stopListeningToCells() {
    // The cells are held as Refs and may be gone by now, so each is tested before its event system
    // is looked up.
    for (auto& [cell, id] : cellSubscriptions)
        if (cell)
            if (auto* events = cell->getComponent<OskUtils::Events::MouseEventSystem>()) events->MouseEvent.remove(id);
    cellSubscriptions.clear();
}


// ---- the board -------------------------------------------------------------------------

CrushCandyElement* Crush::candyOf(const GameObject* cell) const {
    // Searches depth first through the cell's descendants. The map is asked before the component
    // test because it is cheaper; the test still finds pieces that fillEmptySpaces did not make.
    if (!cell) return nullptr;
    for (engine::Transform* child : cell->transform().children()) {
        const GameObject& object = child->gameObject();
        auto known = pieceOfObject.find(&object);
        if (known != pieceOfObject.end() && known->second) return known->second.get();
        if (auto* candy = object.getComponent<CrushCandyElement>()) return candy;
        if (auto* deeper = candyOf(&object)) return deeper;
    }
    return nullptr;
}

CrushCandyElement* Crush::candyAt(GridPoint position) const { return candyOf(grid->getChild(position)); }

bool Crush::Line::contains(const CrushCandyElement* piece) const { return std::find(begin(), end(), piece) != end(); }

// Collects at most two pieces, which leaves room in Line for the one to be tested. A cell without
// a piece adds nothing: with a gap at x - 1 and a piece at x - 2, UP yields one piece, and adding
// the tested one makes two, too few for a match. So a line never bridges a gap.
Crush::Line Crush::lineNextTo(GridPoint position, CheckDirection direction) const {
    const int x = position.x, y = position.y;
    GridPoint cells[2];
    switch (direction) {
        case CheckDirection::UP: cells[0] = {x - 1, y}, cells[1] = {x - 2, y}; break;
        case CheckDirection::DOWN: cells[0] = {x + 1, y}, cells[1] = {x + 2, y}; break;
        case CheckDirection::UP_DOWN: cells[0] = {x - 1, y}, cells[1] = {x + 1, y}; break;
        case CheckDirection::LEFT: cells[0] = {x, y - 1}, cells[1] = {x, y - 2}; break;
        case CheckDirection::RIGHT: cells[0] = {x, y + 1}, cells[1] = {x, y + 2}; break;
        case CheckDirection::LEFT_RIGHT: cells[0] = {x, y - 1}, cells[1] = {x, y + 1}; break;
    }
    Line line;
    for (GridPoint p : cells)
        if (CrushCandyElement* candy = candyAt(p)) line.add(candy);
    return line;
}

Crush::Elements Crush::getElements(GridPoint position, CheckDirection direction) const {
    Line line = lineNextTo(position, direction);
    return Elements(line.pieces, line.pieces + line.count);
}

namespace {

template <class It>
bool allOneKind(It first, It last, bool whereTheyAreGoing) {
    // Also guards the read of the first piece below, which would be invalid for an empty range.
    if (last - first < 3) return false;
    const int kind = (*first)->type;
    return std::all_of(first, last, [kind, whereTheyAreGoing](const CrushCandyElement* c) {
        // Normally a moving piece, or a swapped one that has yet to land, breaks the line, so
        // nothing bursts in flight. endGame lifts this to judge the board as it will be.
        const bool resting = whereTheyAreGoing || (!c->isFalling && !c->willMoveToMatch);
        return c->type == kind && c->matchable && !c->isBlocking && resting;
    });
}

}  // namespace

bool Crush::isMatch(const Elements& elements, bool whereTheyAreGoing) {
    return allOneKind(elements.begin(), elements.end(), whereTheyAreGoing);
}

bool Crush::isMatch(const Line& line, bool whereTheyAreGoing) { return allOneKind(line.begin(), line.end(), whereTheyAreGoing); }

// Tests a move without making it: the neighbours are read around the new position while the piece
// still stands in its old cell.
bool Crush::completesLineAt(CrushCandyElement& candy, GridPoint position, bool whereTheyAreGoing) const {
    for (CheckDirection direction : ALL_DIRECTIONS) {
        Line line = lineNextTo(position, direction);
        // The piece may be found in its old cell. Moving from {4,2} to {3,2}, DOWN reads {4,2} and
        // {5,2}, so the piece is already in the line; it is not added twice, the count stays at
        // two and no false match arises.
        if (!line.contains(&candy)) line.add(&candy);
        if (isMatch(line, whereTheyAreGoing)) return true;
    }
    return false;
}

// Asks only whether this piece gains a line by moving. The other half of the same swap is covered
// when the caller reaches the neighbouring piece.
bool Crush::checkHasValidMoves(CrushCandyElement& candy, bool whereTheyAreGoing) const {
    // Above, below, left, right.
    const GridPoint p = candy.position;
    for (GridPoint neighbour : {GridPoint{p.x - 1, p.y}, GridPoint{p.x + 1, p.y}, GridPoint{p.x, p.y - 1}, GridPoint{p.x, p.y + 1}})
        if (grid->Exists(neighbour) && completesLineAt(candy, neighbour, whereTheyAreGoing)) return true;
    return false;
}

// With a list given, the group is appended to it and the returned one is empty; without one, the
// group is returned.
Crush::Elements Crush::getMach(CrushCandyElement& element, Elements* elements) const {
    if (elements) {
        collectGroup(element, *elements);
        return {};
    }
    Elements group;
    collectGroup(element, group);
    return group;
}

// Flood fill in which group is both the result and the record of visited pieces, so the recursion
// ends. In a row of five, the first piece finds pieces one to three, piece two then adds the
// fourth and piece three the fifth. A piece in no line adds nothing, not even itself.
void Crush::collectGroup(CrushCandyElement& element, Elements& group) const {
    Elements found;
    for (CheckDirection direction : ALL_DIRECTIONS) {
        Line line = lineNextTo(element.position, direction);
        line.add(&element);
        if (isMatch(line, false)) found.insert(found.end(), line.begin(), line.end());
    }
    for (CrushCandyElement* candy : found) {
        if (contains(group, candy) || candy->isFalling) continue;
        group.push_back(candy);
        collectGroup(*candy, group);
    }
}

// The size counts the whole connected group, each piece once: two lines of three sharing a corner
// make five pieces and score 15.
int Crush::pointsFor(int groupSize) {
    switch (groupSize) {
        case 3: return 3;
        case 4: return 8;
        case 5: return 15;
        default: return groupSize;
    }
}

void Crush::fillEmptySpaces() {
    if (!game_enabled || !grid || !invisibleGrid || !generator) return;
    for (int r = grid->rows() - 1; r >= 0; --r)
        for (int c = grid->cols() - 1; c >= 0; --c) {
            GameObject* cell = grid->getChild({r, c});
            if (!cell || cell->transform().childCount() != 0) continue;
            // A gap with a piece above it is left for that piece to drop into. With row 2 occupied
            // and rows 0, 1 and 3 empty, only rows 1 and 0 get new pieces.
            bool clearAbove = true;
            for (int above = r - 1; above >= 0 && clearAbove; --above) {
                GameObject* upper = grid->getChild({above, c});
                clearAbove = !upper || upper->transform().childCount() == 0;
            }
            if (!clearAbove) continue;
            GameObject* spawn = invisibleGrid->getChild({r, c});
            std::shared_ptr<engine::Prefab> made = generator->getElement();
            // The cell stays empty and is tried again at the next refill.
            if (!spawn || !made) continue;
            GameObject* object = made->instantiate(world(), &spawn->transform());
            if (!object) continue;
            auto* candy = object->getComponent<CrushCandyElement>();
            if (!candy) {
                Console::logError("templates/" + made->path() + ".json: the template has no TarvikCrushElement; it is left out", this);
                world().destroyImmediate(*object);
                continue;
            }
            engine::Tweens::pause(*object);
            // The piece already carries its final cell while its parent is still the spawn cell;
            // startNewCandyFalling recognises a new piece by exactly that.
            candy->target = candy->position = {r, c};
            object->transform().setLocalPosition({0, 0, 0});
            candyElements.emplace_back(candy);
            pieceOfObject[object] = candy;
            // The number is the current list size, so it can recur after pieces have left.
            object->setName("candy" + std::to_string(candyElements.size()));
        }
}

// ---- taps ------------------------------------------------------------------------------

void Crush::setSelectedCandy(CrushCandyElement* candy) {
    CrushCandyElement* old = _selectedCandy.get();
    // Picking the same piece again must not restart its selection.
    if (candy == old) return;
    if (old) old->UnSelected();
    _selectedCandy = candy;
    if (candy) candy->Selected();
}

// The first tap picks a movable piece. The second drops the pick when it hits the same piece or
// one that is no neighbour, and otherwise tries the swap.
void Crush::cellClick(GameObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !game_enabled) return;
    CrushCandyElement* clicked = candyOf(target);
    if (!clicked || clicked->isFalling || clicked->isBlocking) return;
    play(clickFXClip);
    CrushCandyElement* selected = selectedCandy();
    if (!selected) {
        if (clicked->movable) setSelectedCandy(clicked);
        return;
    }
    if (clicked == selected || !grid->isNeighbor(selected->position, clicked->position)) {
        setSelectedCandy(nullptr);
        return;
    }
    // Both tests run before anything moves, each piece at the other's cell. One completed line is
    // enough to allow the swap.
    const bool selectedMatches = completesLineAt(*selected, clicked->position);
    const bool clickedMatches = completesLineAt(*clicked, selected->position);
    if (!selectedMatches && !clickedMatches) {
        setSelectedCandy(nullptr);
        // No lives here: this is the line, the sound and the "no" wiggle of the tapped sweet.
        badAnswer(clicked->gameObject());
        return;
    }
    swapCandies(*selected, *clicked, selectedMatches, clickedMatches);
}

// Changes parents and targets but leaves position on the old cells. With selected at {3,1} and
// clicked at {3,2}, selected keeps position {3,1} and gets target {3,2}; settle sees the
// difference and starts the move.
void Crush::swapCandies(CrushCandyElement& selected, CrushCandyElement& clicked, bool selectedMatches, bool clickedMatches) {
    // Ends the shake before the parent changes. setSelectedCandy calls UnSelected once more at the
    // end, so it has to bear being called twice.
    selected.UnSelected();
    engine::Transform* selectedCell = selected.transform().parent();
    engine::Transform* clickedCell = clicked.transform().parent();
    selected.transform().setParent(clickedCell, true);
    clicked.transform().setParent(selectedCell, true);
    selected.target = clicked.position;
    clicked.target = selected.position;
    // Keeps the piece out of matches until it has landed; fallTo clears the flag when the move is
    // complete.
    if (selectedMatches) selected.willMoveToMatch = true;
    if (clickedMatches) clicked.willMoveToMatch = true;
    setSelectedCandy(nullptr);
}

// ---- the frame -------------------------------------------------------------------------

void Crush::update() {
    if (!game_enabled) return;
    // The loops below dereference each entry untested, so Refs to destroyed pieces have to go
    // first.
    std::erase_if(candyElements, [](const engine::Ref<CrushCandyElement>& c) { return !c; });

    bool moveFound = false;
    Elements group;
    for (const auto& ref : candyElements) {
        CrushCandyElement& candy = *ref;
        if (!startNewCandyFalling(candy)) {
            // One possible move is enough, so the search stops for the rest of the frame. A piece
            // just sent down also counts as one, which puts off the out-of-moves test.
            if (!moveFound) moveFound = checkHasValidMoves(candy);
        } else {
            moveFound = true;
        }
        Elements candyGroup = getMach(candy);
        // One group a frame: a later piece's group replaces an earlier one.
        if (candyGroup.size() >= 3) group = std::move(candyGroup);
    }

    // Bursting waits until the loop is over because removePiece erases from candyElements.
    if (!group.empty()) {
        explode(group);
        // The burst may have reached the winning score; the board is then left as it is.
        if (!game_enabled) return;
    }

    std::vector<CrushCandyElement*> leftTheBoard;
    // settle walks candyElements itself, so it only reports the eggs that leave, and they are
    // erased afterwards.
    const bool anyFalling = settle(leftTheBoard);
    std::erase_if(candyElements, [&](const engine::Ref<CrushCandyElement>& c) {
        return std::find(leftTheBoard.begin(), leftTheBoard.end(), c.get()) != leftTheBoard.end();
    });
    for (CrushCandyElement* special : leftTheBoard) pieceOfObject.erase(&special->gameObject());

    hasAnim = anyFalling;
    if (anyFalling) return;
    // Compared after the refill: a changed count means new pieces are waiting to fall, and the
    // verdict has to wait for them.
    const size_t before = candyElements.size();
    fillEmptySpaces();
    // Only a still, full board can be out of moves: pieces that burst or come in may make one.
    if (!moveFound && candyElements.size() == before && boardIsStill()) {
        Console::log("No moves!------------------------------------------------------------");
        endGame();
    }
}

// True only in the frame in which a piece leaves its spawn cell, since fallTo then makes it a
// child of the board cell.
bool Crush::startNewCandyFalling(CrushCandyElement& candy) {
    engine::Transform* parent = candy.transform().parent();
    GameObject* spawn = invisibleGrid->getChild(candy.target);
    if (!parent || !spawn || &parent->gameObject() != spawn) return false;
    GameObject* cell = grid->getChild(candy.target);
    if (!cell) return false;
    candy.position = candy.target;
    fallTo(candy, *cell);
    return true;
}

void Crush::fallTo(CrushCandyElement& candy, GameObject& cell) {
    // A sweet that moves is no longer picked: its shake would pull it back.
    if (&candy == selectedCandy()) setSelectedCandy(nullptr);
    engine::Transform& t = candy.transform();
    // Read before the parent changes, as the start of the distance that sets the duration.
    const engine::Vector3 from = t.position();
    // The piece belongs to its new cell from the start of the fall, so other pieces see that cell
    // as taken and the old one as free.
    t.setParent(&cell.transform(), true);
    candy.isFalling = true;
    const float seconds = timeCalc.calcTime(from, cell.transform().position());
    // The tween may outlive the piece, so its callback holds a Ref and tests it.
    engine::Ref<CrushCandyElement> moving(candy);
    engine::Tweens::localMove(t, {0, 0, 0}, seconds).setEase(engine::Ease::Linear).onComplete([moving] {
        if (!moving) return;
        moving->willMoveToMatch = false;
        moving->isFalling = false;
    });
}

// Scores at once, but a piece with an ExplosionEvent stays in its cell and in candyElements until
// its animation reports back through removeMe.
void Crush::explode(const Elements& group) {
    play(popFXClip);
    for (CrushCandyElement* candy : group) {
        if (candy == selectedCandy()) setSelectedCandy(nullptr);
        candy->Explode();
        if (auto* done = candy->getComponentInChildren<ExplosionEvent>())
            done->AnimDone.add(*this, [this](GameObject* explosion) { removeMe(explosion); });
        else
            removePiece(*candy);  // nothing to wait for
    }
    score += pointsFor(int(group.size()));
    if (progressBar) progressBar->setPrecentage(OskUtils::Visual::ScalingBar::calculatePrecentage(score, scoreToWin));
    // With the default goal, a group of three at 97 points makes 100 and ends the game here.
    if (score >= scoreToWin) endGame();
}

// Starts every move that is due and returns whether a piece is falling. Pieces already falling are
// left to their tween.
bool Crush::settle(std::vector<CrushCandyElement*>& leftTheBoard) {
    bool anyFalling = false;
    const int bottomRow = grid->rows() - 1;
    for (const auto& ref : candyElements) {
        CrushCandyElement& candy = *ref;
        if (candy.isBlocking) continue;
        if (candy.isFalling) {
            anyFalling = true;
            continue;
        }
        if (candy.position.x != bottomRow) {
            // Follows the gap all the way down, so one tween covers it: from row 2 with rows 3 and
            // 4 empty, the target becomes row 4. A piece resting on another waits until that one
            // has left its cell.
            for (GameObject* below = grid->getBelow(candy.target); below && below->transform().childCount() == 0;
                 below = grid->getBelow(candy.target))
                candy.target = grid->getPositionBelow(candy.target);
        } else if (hasFreeSlot() && candy.BottomedOut()) {
            leftTheBoard.push_back(&candy);
            sendToSlot(candy);
            continue;
        }
        // Serves both cases: a drop found just above and a swap prepared by swapCandies.
        if (candy.position != candy.target) {
            candy.position = candy.target;
            if (GameObject* cell = grid->getChild(candy.target)) fallTo(candy, *cell);
        }
        anyFalling = anyFalling || candy.isFalling;
    }
    return anyFalling;
}

// Slots fill strictly in order, so an unset one also holds back those after it.
bool Crush::hasFreeSlot() const {
    return bottomedOutSpecials < int(specialTargetPositions.size()) && specialTargetPositions[size_t(bottomedOutSpecials)];
}

void Crush::sendToSlot(CrushCandyElement& special) {
    if (&special == selectedCandy()) setSelectedCandy(nullptr);
    GameObject& slot = *specialTargetPositions[size_t(bottomedOutSpecials)];
    ++bottomedOutSpecials;
    // Eggs are counted when they leave the board, not when they arrive. With four to come, the
    // fourth departure subscribes the end handler, and the flag keeps it from being added twice.
    if (bottomedOutSpecials == toBottomOutSpecialBeforeEnd && specialAnimator && !lastSpecialSubscribed) {
        lastSpecialSubscribed = true;
        specialAnimator->animDone.add(*this, [this](CrushCandyElement* element) { lastSpecialAnimDone(element); });
    }
    if (specialAnimator) {
        specialAnimator->moveSpecialToTarget(special, slot);
        return;
    }
    // Without an animator the egg is simply there.
    special.transform().setPosition(slot.transform().position());
    // Counts the arrival first; lastSpecialAnimDone would otherwise see one egg still on its way
    // and not end the game.
    specialArrived(&special);
    if (bottomedOutSpecials >= toBottomOutSpecialBeforeEnd) lastSpecialAnimDone(&special);
}

// The arrival counts even after the game is over. The last egg gets no effect here because endGame
// follows and plays its own sound.
void Crush::specialArrived(CrushCandyElement* element) {
    ++arrivedSpecials;
    if (!game_enabled || !element || arrivedSpecials >= toBottomOutSpecialBeforeEnd) return;
    spawnGoodEffect(element->transform().position());
    play(goodFXClip);
}

void Crush::lastSpecialAnimDone(CrushCandyElement*) {
    // An earlier egg still on its way would be cut short.
    if (arrivedSpecials < bottomedOutSpecials) return;
    endGame();
}

bool Crush::boardIsStill() const {
    return std::none_of(candyElements.begin(), candyElements.end(), [](const engine::Ref<CrushCandyElement>& c) {
        return c && (c->isFalling || c->isBlocking);
    });
}

// Receives the explosion's object and expects the piece to be its direct parent; otherwise it does
// nothing.
void Crush::removeMe(GameObject* target) {
    engine::Transform* parent = target ? target->transform().parent() : nullptr;
    CrushCandyElement* candy = parent ? parent->gameObject().getComponent<CrushCandyElement>() : nullptr;
    if (candy) removePiece(*candy);
}

void Crush::removePiece(CrushCandyElement& candy) {
    std::erase_if(candyElements, [&candy](const engine::Ref<CrushCandyElement>& c) { return c.get() == &candy; });
    pieceOfObject.erase(&candy.gameObject());
    // Detached at once so that the cell counts as empty without waiting for the object's
    // destruction.
    candy.transform().setParent(nullptr, true);
    world().destroy(candy.gameObject());
}

// ---- the end ---------------------------------------------------------------------------

void Crush::endGame() {
    // Several paths lead here, such as score, eggs and no moves; only the first one decides the
    // result.
    if (!game_enabled) return;
    game_enabled = false;
    setSelectedCandy(nullptr);
    // Judged on where every sweet is going: one that is still falling is not a lost move.
    const bool good = std::any_of(candyElements.begin(), candyElements.end(),
                                  [this](const engine::Ref<CrushCandyElement>& c) { return c && checkHasValidMoves(*c, true); });
    // Taps are already ignored by now; this takes the handlers off the cells as well.
    stopListeningToCells();
    if (good) {
        Console::log("end game good");
        play(goodFXClip);
        die(1);
    } else {
        Console::log("end game bad!");
        die(0);
    }
}
