#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/Material.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Tween.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Visual/ObjectSequence.h"

// A penguin at the top holds an item; three igloos below hold one item each. The child
// taps the igloo whose item belongs with the penguin's (items come in pairs). A wrong
// igloo turns grey and costs a heart. Every item of the penguin is asked once.
//
// Every element is an object sequence over the same items, in item order; a listen
// button beside each element says the name of the item it shows.
class ThePlayfulPinguin : public VadIza_MainGameScript {
public:
    using Element = OskUtils::Visual::ObjectSequence;

    static constexpr int ELEMENTS = 4;  // the penguin and three igloos
    static constexpr int ANSWERS = ELEMENTS - 1;

    // The answer clips under the names this game's scene uses; they take the place of the
    // base's `goodFXClip` and `badFXClip` when set.
    std::shared_ptr<engine::AudioClip> _goodFXClip;
    std::shared_ptr<engine::AudioClip> _badFXClip;
    std::vector<std::shared_ptr<engine::AudioClip>> _audioClips;  // one voice per item
    std::shared_ptr<engine::Material> _grayScaleMaterial;
    std::shared_ptr<engine::Material> _defaultMaterial;
    std::vector<engine::Ref<Element>> _pinguinIgloo;  // 0 the penguin, 1..3 the igloos
    std::vector<engine::Ref<engine::GameObject>> _listenButtons;
    std::optional<OskUtils::GameUtil::Randomizer> _iglooTypeRandomnes;
    bool _canClick = false;
    std::vector<engine::Ref<Element>> _badIgloos;
    engine::Tween overTween;

    // The voices as registered on "VOICE", by item.
    std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> _voiceClips;
    int asked = 0;

    static constexpr float PENGUIN_Y = 3, PENGUIN_AWAY_Y = 8;
    static constexpr float IGLOO_Y = -3, IGLOO_AWAY_Y = -8;
    static constexpr double SLIDE_SECONDS = 0.5, IGLOO_DELAY_STEP = 0.1;
    static constexpr float LISTEN_SCALE = 0.73f;
    static constexpr float HOVER_SCALE = 1.05f;

    static void reflect(engine::Fields<ThePlayfulPinguin>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_goodFXClip", &ThePlayfulPinguin::_goodFXClip)
            .field("_badFXClip", &ThePlayfulPinguin::_badFXClip)
            .field("_audioClips", &ThePlayfulPinguin::_audioClips)
            .field("_grayScaleMaterial", &ThePlayfulPinguin::_grayScaleMaterial)
            .field("_defaultMaterial", &ThePlayfulPinguin::_defaultMaterial)
            .field("_pinguinIgloo", &ThePlayfulPinguin::_pinguinIgloo)
            .field("_listenButtons", &ThePlayfulPinguin::_listenButtons);
    }

    void start() override;

    engine::Routine StartGame();
    void OnIglooClick(Element* igloo, OskUtils::Events::MouseEventType type);
    void OnListenClick(int element, OskUtils::Events::MouseEventType type);

    // The three items for the igloos when the penguin shows `item`: its partner and two
    // others, shuffled.
    std::array<int, ANSWERS> drawAnswers(int item) const;

    int itemCount() const { return _itemCount; }
    // The item an element shows.
    static int itemOf(const Element& element) { return int(element.CurrentChildIndex()); }
    Element* penguin() const { return _pinguinIgloo.empty() ? nullptr : _pinguinIgloo[0].get(); }
    bool isBad(const Element& igloo) const;
    bool isPartner(const Element& igloo) const;

private:
    // An error naming the field for each thing the scene lacks; false when no question can be asked.
    bool checkScene();
    void registerVoices();
    void listenToElements();

    engine::Routine partnerChosen(Element& igloo);
    void wrongIgloo(Element& igloo);
    void hoverIgloo(Element& igloo, OskUtils::Events::MouseEventType type);

    void showListenButtons(float scale, double seconds);
    void setMaterial(Element& element, const std::shared_ptr<engine::Material>& material);
    bool isIgloo(const Element& element) const;

    int _itemCount = 0;
};
