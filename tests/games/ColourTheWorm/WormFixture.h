/*
 * Loads the worm game's scene into a test world and gives the tests a player's view of it. Tests
 * usually call startGame(), which waits for the first card, then colourCircles() and tapOk(), and
 * waitForCard() before the next task. Taps are sent to the positions of real objects, while the
 * results are read from the game's own fields. The helpers look their objects up on each call and
 * dereference them unchecked, so the scene must still be loaded.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleSystem.h"
#include "framework/Common/OSKCam.h"
#include "framework/Common/RandomInt.h"
#include "framework/Games/GameControl.h"
#include "framework/Games/LifeHUD.h"
#include "engine/Scene/Prefab.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/SoundManager.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/ColourTheWorm/ColorizeWorm.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

// The real scene cap4game4, stepped on the fixed clock and tapped where the child would tap.
class WormGame : public ::testing::Test {
protected:
    using Sequence = OskUtils::Visual::ObjectSequence;

    // No frame is stepped here, so a test can change the game before its first frame or watch the
    // card come down.
    WormGame() {
        GameTest::prepareProcess();
        // The application's loading screen: the hand-over to the film takes a moment, as it does there.
        GameTest::openScene(t, "cap4game4");
    }

    ColorizeWorm& game() { return *t.world.findObjectOfType<ColorizeWorm>(); }
    OskUtils::Interface::LifeHUD& lives() { return *t.world.findObjectOfType<OskUtils::Interface::LifeHUD>(); }
    static OskUtils::Interface::Navigation::Navigator& navigator() {
        return OskUtils::Interface::Navigation::Navigator::getInstance();
    }

    // The first frame, then until the first card has come down.
    void startGame() {
        t.step();
        ASSERT_TRUE(waitForCard());
    }
    // The end of the game satisfies the wait too, so true does not prove that a card is there.
    bool waitForCard() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 120); }
    bool waitForPencils() { return t.stepUntil([&] { return game().pencilsInFlight() == 0; }, 120); }

    // Needs the scene's camera, which is reached through the static OSKCam instance.
    engine::Vector2 screenOf(const engine::GameObject& go) {
        engine::Vector3 s = OskUtils::Common::OSKCam::Instance->attachedCamera->worldToScreenPoint(go.transform().position());
        return {s.x, s.y};
    }
    void tapOn(const engine::GameObject& go) { GameTest::tapWorldPoint(t, go.transform().position()); }
    void tapOk() { tapOn(*game().okButton); }

    std::vector<Sequence*> circles() {
        std::vector<Sequence*> out;
        for (auto& c : game().wormCircles) out.push_back(c.get());
        return out;
    }
    // Index 0 is the empty look. A circle whose pencil is still in the air counts as empty.
    std::vector<Sequence*> emptyCircles() {
        std::vector<Sequence*> out;
        for (Sequence* c : circles())
            if (c->CurrentChildIndex() == 0) out.push_back(c);
        return out;
    }
    int coloured() { return int(circles().size() - emptyCircles().size()); }
    // What the card shows.
    int cardNumber() { return int(game().number->CurrentChildIndex()) + 1; }
    int cardColour() { return int(game().color->CurrentChildIndex()); }

    // Taps `count` empty circles from the left and waits for their pencils.
    std::vector<Sequence*> colourCircles(int count) {
        std::vector<Sequence*> empty = emptyCircles();
        // Cut to what is there: asking for 4 with 2 empty circles taps 2.
        std::vector<Sequence*> tapped(empty.begin(), empty.begin() + std::min<size_t>(count, empty.size()));
        for (Sequence* c : tapped) tapOn(c->gameObject());
        // Not a fatal assertion, since those cannot be used in a function that returns a value.
        EXPECT_TRUE(waitForPencils());
        return tapped;
    }
    int heartsShown() {
        int n = 0;
        // Adds 1 for each heart whose component is enabled.
        for (auto& h : lives().hearts) n += h->enabled();
        return n;
    }
    size_t effects() { return t.world.findObjectsOfType<engine::ParticleSystem>().size(); }

    TestWorld t;
};
