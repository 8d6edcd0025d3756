#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Component.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteAtlas.h"
#include "engine/Scene/Fields.h"

namespace engine {

// Shows frames one after the other on the object's sprite renderer, once or looping.
// Named events at frames call methods on the object's components (AnimationMessages)
// and are raised as `eventRaised` too. Enabling the component starts it from its first
// frame when `playOnStart` is set; disabling it holds the picture where it is.
class SpriteAnimation : public Component {
public:
    struct FrameEvent {
        int frame = 0;
        std::string function;
        std::string argument;
        static void reflect(Fields<FrameEvent>& f) {
            f.field("frame", &FrameEvent::frame).field("function", &FrameEvent::function).field("argument", &FrameEvent::argument);
        }
    };

    std::vector<std::shared_ptr<Sprite>> frames;
    std::shared_ptr<SpriteAtlas> atlas;  // its sprites in order, when `frames` is empty
    float frameRate = 12;
    bool loop = true;
    bool playOnStart = true;
    float speed = 1;
    std::vector<FrameEvent> events;

    Event<const FrameEvent&> eventRaised;
    Event<> finished;  // a one-shot animation reached its end

    static void reflect(Fields<SpriteAnimation>& f);

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    int frameCount() const;

    void onEnable() override;
    void update() override;

    // Advances by `dt` seconds (update does this with the frame's time).
    void advance(float dt);

private:
    const std::shared_ptr<Sprite>& frameAt(int i) const;
    void enter(int frame);

    bool playing_ = false;
    float time_ = 0;
    int frame_ = 0;
};

}  // namespace engine
