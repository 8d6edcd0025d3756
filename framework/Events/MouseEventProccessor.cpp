/*
 * Turns the pointer's state into events along one chain: CheckPosition samples the buttons, getHit
 * picks an object, and dispatchMouse delivers to its event components. getHit ranks the physics
 * hits by keys that keyOf builds and compareKeys orders, the same order compareRenderOrder gives.
 * Hover comes last and remembers its component in lastHit_ from frame to frame, while frameCamera_
 * is kept for one CheckPosition call. Handlers run in the middle of this chain and may destroy
 * what it works on, so targets are held in Ref handles and tested again after a dispatch.
 */
#include "framework/Events/MouseEventProccessor.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/UiRaycaster.h"
#include "engine/UI/UiSystem.h"
#include "framework/Data/FormatException.h"
#include "framework/Events/MouseState.h"
#include "framework/Events/ScenePointer.h"
#include "engine/Render/Camera.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(MouseEventProccessor);

using engine::Console;
using engine::GameObject;
using engine::RaycastHit2D;
using engine::Ref;

engine::Ref<MouseEventProccessor> MouseEventProccessor::_instance;

namespace {

engine::Component* asComponent(IMouseEventSystem* e) { return dynamic_cast<engine::Component*>(e); }

}  // namespace

MouseEventProccessor& MouseEventProccessor::Instance() {
    if (MouseEventProccessor* p = existingInstance()) return *p;
    return createInstance();
}

MouseEventProccessor* MouseEventProccessor::existingInstance() {
    MouseEventProccessor* p = _instance.get();
    return p && !p->isDestroying() ? p : nullptr;
}

MouseEventProccessor& MouseEventProccessor::createInstance() {
    // Does not look for an existing processor: the new one becomes the current one. Instance is
    // the call that reuses.
    GameObject& go = engine::World::current().createObject(objectName);
    MouseEventProccessor& p = go.addComponent<MouseEventProccessor>();
    _instance = &p;
    return p;
}

void MouseEventProccessor::awake() { _instance = this; }

void MouseEventProccessor::onDestroy() {
    // Only the current processor clears the reference, so a late destruction of an older one
    // leaves its successor in place.
    if (_instance.get() == this) _instance = nullptr;
}

void MouseEventProccessor::setCaptureEvents(bool value) {
    Console::log(std::string("Setting captureEvents to: ") + (value ? "True" : "False"));
    _captureEvents = value;
}

void MouseEventProccessor::setMouseEventFilter(MouseEventFilterDelegate filter) {
    if (filter) Console::logWarning("Adding mouse event filter, make sure to un-set this when done!");
    _MouseEventFilter = std::move(filter);
}

void MouseEventProccessor::update() {
    // One query serves touches and the desktop mouse: a pointer is present.
    if (!_captureEvents || !engine::Input::pointerPresent()) return;
    CheckPosition(ScenePointer::screenPosition());
}

void MouseEventProccessor::CheckPosition(engine::Vector3 position, const engine::Touch* touch) {
    // Looking the camera up walks the scene: once for the frame's picks.
    frameCamera_ = ScenePointer::camera();
    // Clears the camera on every way out, the early return below included, so that a getHit call
    // made outside this method looks the camera up afresh.
    struct Forget {
        engine::Ref<engine::Camera>& camera;
        ~Forget() { camera = nullptr; }
    } forget{frameCamera_};
    MouseState state = touch ? MouseState::CreateFromTouch(*touch) : MouseState::CreateFromInput();
    // Set by a press or release even when nothing was hit, which keeps PRESSED out of those
    // frames. With move events on, a press, one held frame and a release over one object give
    // DOWN, then PRESSED, then UP and CLICK.
    bool handled = false;
    if (state.Button0Down) {
        RaycastHit2D hit = getHit(position);
        if (checkHit(hit)) dispatchMouse(*hit.gameObject(), MouseEventType::DOWN);
        handled = true;
    }
    if (state.Button0Up) {
        // Picked again even if the press was in this same frame, since a DOWN handler may have
        // moved or removed the object.
        RaycastHit2D hit = getHit(position);
        if (checkHit(hit)) {
            Ref<GameObject> target = hit.gameObject();
            dispatchMouse(*target, MouseEventType::UP);
            // The handle turns null when an UP handler destroys the object, and the CLICK is then
            // dropped.
            if (target) dispatchMouse(*target, MouseEventType::CLICK);
        }
        handled = true;
    }
    if (!captureMouseMouveEvents) return;
    if (state.Button0Pressed && !handled) {
        RaycastHit2D hit = getHit(position);
        if (checkHit(hit)) dispatchMouse(*hit.gameObject(), MouseEventType::PRESSED);
    }
    trackHover(position);
}

bool MouseEventProccessor::pointerOverUi(engine::Vector3 position) const {
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!ui || ui->canvases().empty()) return false;
    engine::Vector2 at{position.x, position.y};
    // The UI has already looked under the real pointer in this frame.
    if (ui->pointer().position == at) return ui->pointerOverUi();
    return !engine::UiRaycaster::raycastAll(at).empty();
}

engine::Camera* MouseEventProccessor::pickingCamera() {
    // The frame's camera may have been switched off by a handler since the last pick, and outside
    // CheckPosition it is null. Both cases need a new lookup.
    if (engine::Camera* c = frameCamera_.get(); c && c->isActiveAndEnabled()) return c;
    return ScenePointer::camera();
}

RaycastHit2D MouseEventProccessor::getHit(engine::Vector3 screenPosition) {
    if (pointerOverUi(screenPosition)) return {};
    engine::Camera* camera = pickingCamera();
    if (!camera) {
        // Logged once per spell without a camera, not on every pick; finding a camera arms the
        // message again.
        if (!reportedNoCamera_) Console::logError("MouseEventProccessor: the scene has no main camera; no object can be picked");
        reportedNoCamera_ = true;
        return {};
    }
    reportedNoCamera_ = false;
    engine::Ray ray = camera->screenPointToRay(screenPosition);
    std::vector<RaycastHit2D> hits = engine::Physics2D::raycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    if (hits.empty()) return {};
    // The topmost by render order. Of hits that tie, the one nearest the camera wins, and
    // at the same depth the later one (hits come nearest first, then in creation order),
    // as the drawing puts them.
    size_t best = 0;
    HitKey bestKey = keyOf(hits[0]);
    for (size_t i = 1; i < hits.size(); ++i) {
        HitKey key = keyOf(hits[i]);
        int c = compareKeys(key, bestKey);
        // A smaller z is nearer. Three hits of equal rank at z -1, -1 and 0 give the second one:
        // it replaces the first because -1 <= -1, and the third fails because 0 > -1.
        if (c > 0 || (c == 0 && key.z <= bestKey.z)) {
            best = i;
            bestKey = key;
        }
    }
    return hits[best];
}

int MouseEventProccessor::sortingLayerNumber(const std::string& name) {
    if (name == "Default") return -1;
    // "Layer12_b3" gives 12, as the scan stops at the first run of digits. A minus sign is skipped
    // like a letter, so no name gives a number below the -1 of "Default". A name without digits,
    // or with a number too large for int, throws.
    size_t first = 0;
    while (first < name.size() && !std::isdigit(static_cast<unsigned char>(name[first]))) ++first;
    size_t last = first;
    while (last < name.size() && std::isdigit(static_cast<unsigned char>(name[last]))) ++last;
    int number = 0;
    auto [end, error] = std::from_chars(name.data() + first, name.data() + last, number);
    if (first == name.size() || error != std::errc())
        throw Data::FormatException("Wrong sortingLayerName format: " + name);
    return number;
}

MouseEventProccessor::HitKey MouseEventProccessor::keyOf(const RaycastHit2D& hit) {
    HitKey key;
    engine::Collider2D* collider = hit.collider.get();
    if (!collider) return key;
    key.collider = true;
    key.z = collider->transform().position().z;
    const engine::Component* transform = &collider->transform();
    for (const auto& c : collider->gameObject().components()) {
        // Components being destroyed no longer make an object react or count as drawn. Of several
        // renderers the first in component order decides.
        if (c.get() == transform || c->isDestroying()) continue;
        if (!key.events && dynamic_cast<IMouseEventSystem*>(c.get())) key.events = true;
        if (!key.renderer) key.renderer = dynamic_cast<const engine::Renderer*>(c.get());
    }
    return key;
}

int MouseEventProccessor::compareRenderOrder(const RaycastHit2D& a, const RaycastHit2D& b) { return compareKeys(keyOf(a), keyOf(b)); }

int MouseEventProccessor::compareKeys(const HitKey& a, const HitKey& b) {
    if (!a.collider || !b.collider) {
        if (!a.collider && !b.collider) return 0;
        return !a.collider ? -1 : 1;
    }
    // Reacting objects are above everything that does not react.
    if (!a.events || !b.events) {
        if (a.events) return 1;
        if (b.events) return -1;
        // Between two objects that do not react, renderers are ignored, and getHit settles the tie
        // by depth.
        return 0;
    }
    // By the number in the layer's name, not by the layer table's order.
    if (a.renderer && b.renderer) {
        // The layer outweighs the order within it: layer 1 with order 5 is below layer 2 with
        // order 0.
        int la = sortingLayerNumber(a.renderer->sortingLayerName);
        int lb = sortingLayerNumber(b.renderer->sortingLayerName);
        if (la != lb) return la < lb ? -1 : 1;
        if (a.renderer->sortingOrder == b.renderer->sortingOrder) return 0;
        return a.renderer->sortingOrder < b.renderer->sortingOrder ? -1 : 1;
    }
    // An object with a renderer is above one without.
    if (a.renderer) return 1;
    if (b.renderer) return -1;
    return 0;
}

bool MouseEventProccessor::checkHit(const RaycastHit2D& hit) {
    // Also turns down the empty hit that getHit returns over the UI. An object without event
    // components passes, and dispatchMouse then finds no receiver.
    return hit.collider && hit.collider->gameObject().activeInHierarchy();
}

void MouseEventProccessor::dispatchMouse(GameObject& target, MouseEventType type) {
    // Handles, so that a handler that destroys a component or the object leaves no dangling call.
    std::vector<Ref<IMouseEventSystem>> receivers;
    for (const auto& c : target.components())
        if (auto* e = dynamic_cast<IMouseEventSystem*>(c.get()); e && !c->isDestroying()) receivers.emplace_back(e);
    MouseEventFilterDelegate filter = _MouseEventFilter;  // a handler may change it
    for (const Ref<IMouseEventSystem>& ref : receivers) {
        if (!ref) continue;
        if (filter && !filter(asComponent(ref.get()))) continue;
        // Read again because the filter is a callback too and may have destroyed the component.
        // Its state is tested just before delivery, so an earlier handler can silence a later
        // receiver by disabling it.
        IMouseEventSystem* e = ref.get();
        if (e && e->canProces() && asComponent(e)->enabled()) e->dispatchMouse(type);
    }
}

void MouseEventProccessor::trackHover(engine::Vector3 position) {
    RaycastHit2D hit = getHit(position);
    // The object's first event component stands for the whole object in lastHit_.
    IMouseEventSystem* found = checkHit(hit) ? hit.gameObject()->getComponent<IMouseEventSystem>() : nullptr;
    if (!found) {
        forgetLastHitWithExit();
        return;
    }
    Ref<IMouseEventSystem> e = found;
    Ref<GameObject> object = hit.gameObject();
    if (IMouseEventSystem* last = lastHit_.get(); last && last != found) {
        if (last->canProces()) {
            // Cleared before the dispatch, so EXIT handlers already see entered() as false.
            last->setEntered(false);
            dispatchMouse(asComponent(last)->gameObject(), MouseEventType::EXIT);
        } else {
            lastHit_ = nullptr;
        }
    }
    if (!e || !object) return;  // the exit's handlers took it away
    if (lastHit_.get() == e.get()) {
        dispatchMouse(*object, MouseEventType::OVER);
        return;
    }
    // Moving over A for two frames and then onto B gives ENTER, then OVER, then EXIT for A and
    // ENTER for B. The frame of an ENTER has no OVER.
    lastHit_ = e;
    e->setEntered(true);
    dispatchMouse(*object, MouseEventType::ENTER);
}

void MouseEventProccessor::forgetLastHitWithExit() {
    Ref<IMouseEventSystem> last = lastHit_;
    // Forgotten before the handler runs, so a nested call from it finds nothing left to exit.
    lastHit_ = nullptr;
    if (last && last->canProces()) {
        last->setEntered(false);
        last->dispatchMouse(MouseEventType::EXIT);
    }
}

}  // namespace OskUtils::Events
