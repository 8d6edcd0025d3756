#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Tween.h"
#include "framework/Visual/TimeCalculator.h"

namespace OskUtils::Interface::Video {

// A control that slides between a shown and a hidden place. On a canvas it moves its
// anchored position (x, y), elsewhere its world position.
class VideoControlElement : public engine::Component {
public:
    engine::Vector3 visiblePosition;
    engine::Vector3 hiddenPosition;
    bool showing = true;

    static void reflect(engine::Fields<VideoControlElement>& f) {
        f.field("visiblePosition", &VideoControlElement::visiblePosition)
            .field("hiddenPosition", &VideoControlElement::hiddenPosition)
            .field("showing", &VideoControlElement::showing);
    }


    // `speed` is the time of a whole move from one place to the other; a move from
    // part-way takes its share of it.
    void Show(float speed);
    void Hide(float speed);
    bool isMoving() const { return move_.isActive(); }

    void onDestroy() override;

private:
    void moveTo(engine::Vector3 target, float speed);
    engine::Vector3 currentPosition() const;
    void place(engine::Vector3 at);

    engine::Tween move_;
    Visual::TimeCalculator timeCalculator_;
};

}  // namespace OskUtils::Interface::Video
