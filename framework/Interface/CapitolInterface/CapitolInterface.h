#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Prefab.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Interface/CapitolInterface/Element.h"
#include "framework/Interface/CapitolInterface/Indicator.h"

namespace OskUtils::Interface::CapitolInterface {

using ::OskUtils::Events::MouseEventType;

// The chapter screen: the selected chapter's elements, a marker on the one that stands for
// the chapter's current action, play and back.
class CapitolInterface : public engine::Component {
public:
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<Indicator> indicator;
    // One container per chapter, in chapter order.
    std::vector<engine::Ref<engine::GameObject>> capitols;
    // Look past actions without an element for the next one that has one.
    bool skipNoneVisual = true;
    // Placed on every game element whose game the child has won.
    std::shared_ptr<engine::Prefab> wonBadge;

    std::vector<engine::Ref<Element>> lessonElements;
    std::vector<engine::Ref<Element>> gameElements;

    static void reflect(engine::Fields<CapitolInterface>& f) {
        f.field("backButton", &CapitolInterface::backButton)
            .field("playButton", &CapitolInterface::playButton)
            .field("indicator", &CapitolInterface::indicator)
            .field("capitols", &CapitolInterface::capitols)
            .field("skipNoneVisual", &CapitolInterface::skipNoneVisual)
            .field("wonBadge", &CapitolInterface::wonBadge);
    }

    void start() override;
    void update() override;

    virtual void handleGoBack(engine::GameObject* target, MouseEventType type);
    virtual void handlePlay(engine::GameObject* target, MouseEventType type);
    virtual void doElementClick(engine::GameObject* target, MouseEventType type);

    Element* ActiveELement() const { return activeElement.get(); }
    void setActiveELement(Element* element) { JumpTo(element); }
    std::vector<Element*> currentCapitolElements() const;

    // Marks the element of the chapter's current action.
    void SelectActive();

private:
    engine::GameObject* chooseContainer();
    std::string sceneName() const;
    void collectElements(engine::GameObject& container);
    void markFirstLesson();
    void showWonGames(int chapter);
    void JumpTo(Element* element);

    std::vector<engine::Ref<Element>> currentCapitolElements_;
    engine::Ref<Element> activeElement;
    int shownChapter_ = 0;  // from 1
};

}  // namespace OskUtils::Interface::CapitolInterface
