#include "framework/Interface/Loading/LoadingScreen.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Interface/Loading/LoadingScreenTextConfig.h"
#include "framework/Interface/Navigation/SceneInitMonitor.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

REGISTER_COMPONENT(LoadingScreen);

using engine::Color;
using engine::Console;
using engine::SpriteRenderer;
using Navigation::SceneInitMonitor;

namespace {

constexpr Color hidden{1, 1, 1, 0};

bool isOpaqueWhite(Color c) {
    float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool offlineVideoStorage() {
    Data::ISettings* settings = Data::SettingsFactory::Settings();
    return settings && settings->OfflineVideoStorage();
}

}  // namespace

SpriteRenderer* LoadingScreen::animRenderer() const {
    engine::GameObject* anim = animObject.get();
    return anim ? anim->getComponent<SpriteRenderer>() : nullptr;
}

void LoadingScreen::awake() {
    for (const auto& r : characters)
        if (SpriteRenderer* p = r.get()) p->color = hidden;
    if (SpriteRenderer* b = bg.get()) {
        b->color = hidden;
    } else {
        Console::logError(gameObject().path() +
                          ": component 'LoadingScreen' field 'bg': no background; the fades only keep time");
    }
    if (SpriteRenderer* a = animRenderer()) a->color = hidden;
    world().dontDestroyOnLoad(gameObject());
    addInputBlocker();
    bringCameraIfNone();
    followCamera();
}

// A transparent overlay above every canvas catches the pointer for as long as the screen
// exists, so no UI of either scene hears a press through it; and the pointer processor,
// which leaves to the UI whatever lies under it, picks nothing either, also in a new scene
// whose fresh processor has its switch on.
void LoadingScreen::addInputBlocker() {
    engine::GameObject& blocker = world().createObject("InputBlocker", &transform());
    auto& canvas = blocker.addComponent<engine::Canvas>();
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = 32767;
    auto& rect = blocker.getOrAddComponent<engine::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    auto& image = blocker.addComponent<engine::Image>();
    image.color = Color::clear();
    image.raycastTarget = true;
}

void LoadingScreen::update() {
    dropOwnCameraOnceAnother();
    followCamera();
}

// On the first start the scene that shows the screen has no camera yet: without one of
// its own the cover would stay unseen until the next scene's camera comes.
void LoadingScreen::bringCameraIfNone() {
    if (engine::Camera::main()) return;
    engine::GameObject& holder = world().createObject("LoadingCamera", &transform());
    holder.transform().setLocalPosition({0, 0, -10});
    auto& camera = holder.addComponent<engine::Camera>();
    // Below every scene camera, so that the frame in which both exist looks like the scene's.
    camera.depth = -1000;
    ownCamera_ = camera;
}

void LoadingScreen::dropOwnCameraOnceAnother() {
    engine::Camera* own = ownCamera_.get();
    if (!own) return;
    for (engine::Camera* c : world().findObjectsOfType<engine::Camera>()) {
        if (c == own || !c->isActiveAndEnabled()) continue;
        ownCamera_ = {};
        world().destroy(own->gameObject());
        return;
    }
}

void LoadingScreen::followCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (camera && camera == ownCamera_.get()) return;
    if (camera) {
        engine::Vector3 p = camera->transform().position();
        transform().setPosition({p.x, p.y, 0});
    }
}

void LoadingScreen::onDestroy() { CleanupTweens(); }

// The scene's pointer processor; the UI is held off by the input blocker.
void LoadingScreen::setPointerInput(bool on) { Events::MouseEventProccessor::Instance().setCaptureEvents(on); }

void LoadingScreen::startFadeIn() {
    setPointerInput(false);
    // Over a screen that shows nothing yet (the first start) a fade from black would only
    // show black: the screen is there at once.
    engine::RenderSystem* renderer = engine::RenderSystem::instance();
    fadeTo(Color::white(), renderer && renderer->showsNothing() ? 0.0f : duration);
}

void LoadingScreen::fadeTo(Color c, float seconds) {
    auto linear = [&](engine::Tween t) { t.setEase(engine::Ease::Linear); return t; };
    for (const auto& r : characters)
        if (SpriteRenderer* p = r.get()) linear(engine::Tweens::color(*p, c, seconds));
    if (engine::TextRenderer* text = textMesh.get())
        linear(engine::Tweens::color(*text, Color{text->color.r, text->color.g, text->color.b, c.a}, seconds));
    if (SpriteRenderer* a = animRenderer()) linear(engine::Tweens::color(*a, c, seconds));
    if (SpriteRenderer* b = bg.get()) {
        linear(engine::Tweens::color(*b, c, seconds)).onComplete([this, c] { fadeFinished(c); });
    } else {
        // Without a background the callbacks still come when a fade would have ended.
        engine::Tweens::delayedCall(seconds, [this, c] { fadeFinished(c); }).setTarget(*this);
    }
}

void LoadingScreen::fadeFinished(Color c) {
    if (isOpaqueWhite(c)) {
        fadeDone_.invoke(*this, 1);
        return;
    }
    // The main interface and the offline-video mode decide the pointer themselves.
    bool sceneDecides = engine::SceneManager::instance().getActiveScene().name() == SceneNames::INTERFACE || offlineVideoStorage();
    if (!sceneDecides) setPointerInput(true);
    fadeDone_.invoke(*this, 0);
    world().destroy(gameObject());
}

void LoadingScreen::startFadeOut(std::shared_ptr<engine::AsyncOperation> load) {
    startRoutine(uncoverWhenReady(std::move(load)));
}

engine::Routine LoadingScreen::uncoverWhenReady(std::shared_ptr<engine::AsyncOperation> load) {
    bool done = false;
    do {
        done = !load || load->isDone();
        co_await engine::waitForEndOfFrame();
    } while (!done);
    if (SceneInitMonitor* monitor = SceneInitMonitor::Instance.get(); monitor && !monitor->IsInitDone)
        co_await monitor->WaitForInitDone(0);
    SetColor(hidden);
}

void LoadingScreen::ShowLoadingText() {
    // One line is enough: a second request keeps it.
    if (textMesh) return;
    LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    SpriteRenderer* layerSource = bg.get();
    if (!layerSource) layerSource = animRenderer();
    if (!layerSource && !characters.empty()) layerSource = characters.front().get();
    if (!layerSource) throw std::runtime_error("No sprite renderer to copy sorting layer from");

    engine::GameObject& go = world().createObject("LoadingText", &transform());
    auto& text = go.addComponent<engine::TextRenderer>();
    textMesh = text;
    text.sortingLayerName = layerSource->sortingLayerName;
    text.sortingOrder = config.SortingOrder;
    text.alignment = config.GetAlignment();
    text.color = Color{config.TextColor.r, config.TextColor.g, config.TextColor.b, 0};
    text.text = config.Text;
    text.fontSize = float(config.FontSize);
    // Placed on the screen rather than in the world, so the line stays in view wherever
    // the camera is.
    go.transform().setLocalPosition(config.Position);
    text.rectSize = {config.Width, config.Height};
}

void LoadingScreen::forceVisible(bool visible) {
    // Only ever asked to show; hiding is the fade-out's work.
    if (!visible) return;
    for (SpriteRenderer* r : gameObject().getComponentsInChildren<SpriteRenderer>(true)) r->color = Color::white();
    if (engine::TextRenderer* text = textMesh.get()) text->color = Color::white();
}

void LoadingScreen::CleanupTweens() {
    Console::log("Cleaning up tweens");
    if (SpriteRenderer* b = bg.get()) engine::Tweens::kill(*b);
    for (const auto& r : characters)
        if (SpriteRenderer* p = r.get()) engine::Tweens::kill(*p);
    if (engine::TextRenderer* text = textMesh.get()) engine::Tweens::kill(*text);
    if (SpriteRenderer* a = animRenderer()) engine::Tweens::kill(*a);
    // The stand-in timer of a screen without a background.
    engine::Tweens::kill(*this);
}

}  // namespace OskUtils::Interface
