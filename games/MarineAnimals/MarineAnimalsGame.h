#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"

// A sea full of animals; a voice says the name of one kind and the child taps every animal
// of that kind. Each slot is a sequence of the seven kinds: 0-3 swim near the surface,
// 4-6 live on the bottom, and `_clips` holds one spoken name per kind. `toAsk` questions win.
class MarineAnimalsGame : public VadIza_MainGameScript {
public:
    using Sequence = OskUtils::Visual::ObjectSequence;
    using Randomizer = OskUtils::GameUtil::Randomizer;

    static constexpr int KIND_COUNT = 7;
    static constexpr int FIRST_BOTTOM_KIND = 4;  // kinds below this one swim near the surface
    static constexpr int MOST_ASKED_ANIMALS = 3;

    std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    engine::Ref<engine::GameObject> relistenButton;
    std::vector<engine::Ref<Sequence>> allFish;
    std::vector<engine::Ref<Sequence>> topFish;
    std::vector<engine::Ref<Sequence>> bottomFish;
    int toAsk = 3;
    int asked = 0;

    bool canClick = false;
    std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> voiceClips;  // `_clips` on "VOICE"
    std::optional<Randomizer> rndTopFish;
    std::optional<Randomizer> rndBottomFish;
    std::optional<Randomizer> rndTopFishType;
    std::optional<Randomizer> rndBottomFishType;
    int goodFishIndex = -1;
    int badFishIndex1 = -1;
    int badFishIndex2 = -1;
    int goodFishCount = 0;
    int goodFishClicked = 0;
    std::vector<engine::Ref<Sequence>> alreadyClicked;
    std::vector<int> usedGoodFishIndexes;
    engine::Ref<OskUtils::Visual::FadeScreen> FSCreen;

    static void reflect(engine::Fields<MarineAnimalsGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_clips", &MarineAnimalsGame::_clips)
            .field("relistenButton", &MarineAnimalsGame::relistenButton)
            .field("allFish", &MarineAnimalsGame::allFish)
            .field("topFish", &MarineAnimalsGame::topFish)
            .field("bottomFish", &MarineAnimalsGame::bottomFish)
            .field("toAsk", &MarineAnimalsGame::toAsk)
            .field("asked", &MarineAnimalsGame::asked);
    }
    void start() override;

    void DoAsk();
    void FishClicked(Sequence* target, OskUtils::Events::MouseEventType type);
    void DoRelisten(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void FSCreen_FadeEvent(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    static bool isSurfaceKind(int kind) { return kind < FIRST_BOTTOM_KIND; }
    // The kind a slot shows.
    static int kindOf(const Sequence& slot) { return int(slot.CurrentChildIndex()); }
    // The spoken name of the asked kind; null without one.
    std::shared_ptr<OskUtils::Sound::SoundClip> askedVoice() const;

private:
    // Errors naming the field when the scene cannot ask a question; false then.
    bool checkScene() const;
    void registerVoices();
    void listenToTaps();
    void makeRandomizers();

    int drawKind();
    int drawAskedKind();
    int drawOtherKind(int notThis, int norThis);
    void showGoodFish(std::vector<Sequence*>& shown);
    void showOtherFish(const std::vector<Sequence*>& goodOnes);
    static void showKind(Sequence& slot, int kind);
    void resetBags();
    void sayAskedName();

    void goodFish(Sequence& slot);
    void badFish(Sequence& slot);
    bool wasTappedWrongly(const Sequence& slot) const;
    bool veilCovers() const;

    bool _playable = false;
};
