#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/Navigation/ILoadingScreen.h"

namespace OskUtils::Interface {

// The navigator's loading screen: a full-screen picture with figures and an animated
// picture that fades in over the old scene, survives the scene change, waits until the
// new scene is loaded and ready, fades out and destroys itself. Pointer input is off
// while it is up.
class LoadingScreen : public engine::Component, public Navigation::ILoadingScreen {
public:
    float duration = 0.5f;
    engine::Ref<engine::SpriteRenderer> bg;
    std::vector<engine::Ref<engine::SpriteRenderer>> characters;
    engine::Ref<engine::GameObject> animObject;
    engine::Ref<engine::TextRenderer> textMesh;

    static void reflect(engine::Fields<LoadingScreen>& f) {
        f.field("duration", &LoadingScreen::duration)
            .field("bg", &LoadingScreen::bg)
            .field("characters", &LoadingScreen::characters)
            .field("animObject", &LoadingScreen::animObject);
    }

    engine::Event<ILoadingScreen&, int>& FadeDone() override { return fadeDone_; }
    void startFadeIn() override;
    void startFadeOut(std::shared_ptr<engine::AsyncOperation> load) override;
    void ShowLoadingText() override;
    float getDuration() override { return duration; }
    void forceVisible(bool visible) override;
    void CleanupTweens() override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void SetColor(engine::Color c) { fadeTo(c, duration); }
    void fadeTo(engine::Color c, float seconds);
    void fadeFinished(engine::Color c);
    void followCamera();
    void bringCameraIfNone();
    void dropOwnCameraOnceAnother();
    void setPointerInput(bool on);
    void addInputBlocker();
    engine::SpriteRenderer* animRenderer() const;
    engine::Routine uncoverWhenReady(std::shared_ptr<engine::AsyncOperation> load);

    engine::Event<ILoadingScreen&, int> fadeDone_;
    engine::Ref<engine::Camera> ownCamera_;
};

}  // namespace OskUtils::Interface
