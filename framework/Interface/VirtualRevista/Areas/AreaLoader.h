#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/VirtualRevista/Areas/ClickablePageArea.h"
#include "framework/Interface/VirtualRevista/Areas/DefaultAreaManager.h"
#include "framework/Interface/VirtualRevista/VirtualRevista.h"

namespace OskUtils::Interface::VirtualRevista {

// Gives every page the viewer shows the clickable areas of its metadata: hovering an
// area previews its picture, clicking it opens the picture in the viewer's detail view.
class AreaLoader : public engine::Component {
public:
    engine::Ref<VirtualRevista> revista;
    engine::Ref<DefaultAreaManager> areaManager;
    engine::Ref<engine::GameObject> gameCloseButton;

    // Taken from the viewer when the loader starts.
    engine::Ref<engine::GameObject> previewHolder;
    engine::Ref<engine::SpriteRenderer> previewRenderer;
    engine::Ref<engine::GameObject> detailedHolder;
    engine::Ref<engine::SpriteRenderer> detailedRenderer;
    engine::Ref<engine::GameObject> pageNumberField;  // the whole page-number bar

    std::vector<engine::Ref<ClickablePageArea>> pageAreas;

    static void reflect(engine::Fields<AreaLoader>& f) {
        f.field("revista", &AreaLoader::revista)
            .field("areaManager", &AreaLoader::areaManager)
            .field("gameCloseButton", &AreaLoader::gameCloseButton);
    }
    void start() override;
    void onDestroy() override;

    // The picture of an area's name; null when there is none.
    std::shared_ptr<engine::Sprite> imageOf(const std::string& name) const;

private:
    void onPageShown();
    void forgetAreas();
    void onAreaOver(const std::string& name);
    void onAreaClick(const std::string& name);
    void onDetailView(bool active);

    struct AreaSubscriptions {
        engine::Ref<ClickablePageArea> area;
        engine::Subscription click = 0, over = 0, exit = 0;
    };
    std::vector<AreaSubscriptions> subscriptions_;
    engine::Subscription pageChanged_ = 0, detailView_ = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
