/*
 * Turns the sampled pointer into UI events. `sampleInput` drives it in a fixed order: raycast,
 * hover, press, drag, release, then the update of the selected object. One `PointerEventData` is
 * shared by all pointer handlers and carries the press and drag targets from the press to the
 * release. Handlers may destroy objects, so targets are kept as handles and read again between
 * sends.
 */
#include "engine/UI/UiSystem.h"

#include <algorithm>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PointerHandlers.h"

namespace engine {

namespace {

// The live, enabled components of an object that implement H, as handles, so that a
// handler that destroys another one doesn't leave a dangling call.
template <class H>
std::vector<Ref<H>> handlersOn(const GameObject& object) {
    std::vector<Ref<H>> out;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(Ref<H>(h));
    return out;
}

// The element itself or its nearest parent that has a handler for H.
template <class H>
GameObject* handlerInChain(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (!handlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// A failing handler is one exception line; the others still hear the event.
template <class H, class Fn>
void send(GameObject* target, Fn fn) {
    if (!target) return;
    // Taken before any handler runs, since a handler may destroy the target whose path the message
    // needs.
    std::string where = target->path();
    for (const Ref<H>& ref : handlersOn<H>(*target)) {
        H* h = ref.get();
        // An earlier handler in this loop may have destroyed this one.
        if (!h) continue;
        try {
            fn(*h);
        } catch (const std::exception& e) {
            Console::write(LogType::Exception, "in UI handler of " + where + ": " + e.what());
        }
    }
}

bool contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == object; });
}

}  // namespace

UiSystem& UiSystem::of(World& world) {
    if (UiSystem* s = find(world)) return *s;
    auto made = std::make_unique<UiSystem>();
    UiSystem& ref = *made;
    world.addSubsystem(std::move(made));
    return ref;
}

UiSystem* UiSystem::find(const World& world) { return world.subsystem<UiSystem>(); }

UiSystem* UiSystem::current() { return World::exists() ? find(World::current()) : nullptr; }

bool UiSystem::isPointerOverUi() {
    UiSystem* s = current();
    return s && s->pointerOverUi();
}

GameObject* UiSystem::uiObjectUnderPointer() {
    UiSystem* s = current();
    return s ? s->objectUnderPointer() : nullptr;
}

GameObject* UiSystem::currentSelectedObject() {
    UiSystem* s = current();
    return s ? s->selectedObject() : nullptr;
}

GameObject* UiSystem::objectUnderPointer() const {
    // The hits stay from the last sample, so a graphic may have been destroyed since; the topmost
    // one still alive counts.
    for (const UiHit& h : hits_)
        if (GameObject* o = h.object()) return o;
    return nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Handles of canvases that no longer exist are dropped on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& c : canvases_)
        if (Canvas* p = c.get()) out.push_back(p);
    return out;
}

std::vector<GameObject*> UiSystem::hovered() const {
    std::vector<GameObject*> out;
    for (const auto& r : hovered_)
        if (GameObject* o = r.get()) out.push_back(o);
    return out;
}

UiSystem::Sample UiSystem::samplePointer(const InputSystem& in) const {
    Sample s;
    if (!in.touches().empty()) {
        // Only the first touch is followed, and while there is one the mouse is not read.
        const Touch& t = in.touches().front();
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.present = s.isTouch = true;
        s.position = t.position;
        s.id = t.fingerId;
        s.up = ended;
        // A touch that began and ended between two frames is a whole tap.
        s.down = t.phase == TouchPhase::Began || (ended && !pressing_);
        s.held = !ended;
        return s;
    }
    s.down = in.mouseDown(0);
    s.up = in.mouseUp(0);
    s.held = in.mouseHeld(0);
    s.present = in.pointerPresent();
    s.position = in.mousePosition();
    return s;
}

double UiSystem::idleFor() const { return std::numeric_limits<double>::infinity(); }

void UiSystem::sampleInput() {
    InputSystem* in = InputSystem::instance();
    if (!in) return;
    Sample s = samplePointer(*in);
    // Worked out before the position is overwritten. Without a pointer in the previous sample the
    // delta is zero, so a finger landing far from the last position doesn't count as a drag.
    data_.delta = s.present && wasPresent_ ? s.position - data_.position : Vector2{};
    if (s.present) data_.position = s.position;
    data_.isTouch = s.isTouch;
    data_.pointerId = s.id;

    hits_ = s.present ? UiRaycaster::raycastAll(s.position) : std::vector<UiHit>{};
    GameObject* hit = objectUnderPointer();
    data_.hit = hit;

    updateHover(s.present ? hit : nullptr);
    // Read through the handle, since the enter and exit handlers have just run and may have
    // destroyed the object.
    if (s.down) press(data_.hit.get());
    if (pressing_ && !(data_.delta == Vector2{})) drag();
    // Comes after the drag, so the last movement reaches the drag handler before the up event. A
    // press and a release in one sample both get through, in that order.
    if (s.up && pressing_) release();
    // A lifted finger is over nothing.
    if (s.isTouch && s.up) updateHover(nullptr);
    wasPresent_ = s.present && !(s.isTouch && s.up);

    // Sent last, so that it goes to the object selected by this sample's events.
    send<IUpdateSelectedHandler>(selected_.get(), [](IUpdateSelectedHandler& h) { h.onUpdateSelected(); });
}

// Only the difference between the two chains is told. Moving from button A to button B in one
// panel exits A and enters B, while the panel hears nothing. A null hit exits everything.
void UiSystem::updateHover(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    std::vector<Ref<GameObject>> old = std::move(hovered_);
    // Stored before any event is sent, so a handler that asks `hovered` gets the new chain. The
    // loops run over local lists, which a handler can't alter.
    hovered_ = chain;
    for (const auto& r : old)
        if (GameObject* o = r.get(); o && !contains(chain, o))
            send<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.onPointerExit(data_); });
    for (const auto& r : chain)
        if (GameObject* o = r.get(); o && !contains(old, o))
            send<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.onPointerEnter(data_); });
}

void UiSystem::press(GameObject* hit) {
    pressing_ = true;
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Pressing elsewhere takes the focus away; the widget pressed takes it itself.
    if (!handlerInChain<ISelectionKeeper>(hit) && handlerInChain<ISelectHandler>(hit) != selectedObject())
        setSelectedObject(nullptr);
    GameObject* target = handlerInChain<IPointerDownHandler>(hit);
    // An object that only handles clicks is remembered too, or `release` would have nothing to
    // match the click against.
    data_.pointerPress = target ? target : handlerInChain<IPointerClickHandler>(hit);
    // Chosen once at the press: the same object gets the drag even after the pointer has left it.
    data_.pointerDrag = handlerInChain<IDragHandler>(hit);
    send<IPointerDownHandler>(target, [this](IPointerDownHandler& h) { h.onPointerDown(data_); });
}

void UiSystem::drag() {
    GameObject* target = data_.pointerDrag.get();
    if (!target) return;
    if (!data_.dragging) {
        data_.dragging = true;
        send<IBeginDragHandler>(target, [this](IBeginDragHandler& h) { h.onBeginDrag(data_); });
    }
    // Read again, because the begin handler may have destroyed the target; `send` ignores null.
    send<IDragHandler>(data_.pointerDrag.get(), [this](IDragHandler& h) { h.onDrag(data_); });
}

void UiSystem::release() {
    send<IPointerUpHandler>(data_.pointerPress.get(), [this](IPointerUpHandler& h) { h.onPointerUp(data_); });
    // Read again: the up handler may have destroyed either.
    GameObject* pressed = data_.pointerPress.get();
    // A click needs the press and the release to find the same object: pressed on A and released
    // over B, neither is clicked. The pressed object is the nearest down handler if there is one,
    // so that object must also be the nearest click handler.
    GameObject* clickTarget = handlerInChain<IPointerClickHandler>(data_.hit.get());
    if (pressed && pressed == clickTarget && data_.eligibleForClick)
        send<IPointerClickHandler>(clickTarget, [this](IPointerClickHandler& h) { h.onPointerClick(data_); });
    if (data_.dragging)
        send<IEndDragHandler>(data_.pointerDrag.get(), [this](IEndDragHandler& h) { h.onEndDrag(data_); });
    // Cleared only now, so that the up, click and end-drag handlers still see the press they
    // belong to.
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressing_ = false;
}

void UiSystem::setSelectedObject(GameObject* object) {
    // A select or deselect handler that tries to move the selection is refused, which keeps the
    // two announcements paired and prevents endless recursion.
    if (changingSelection_) {
        Console::logWarning("The UI selection can't change while a change of it is being announced");
        return;
    }
    GameObject* old = selected_.get();
    if (old == object) return;
    changingSelection_ = true;
    send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.onDeselect(); });
    // Changed between the two events: during `onDeselect` the old object is still the selected
    // one, during `onSelect` the new one is.
    selected_ = object;
    send<ISelectHandler>(object, [](ISelectHandler& h) { h.onSelect(); });
    changingSelection_ = false;
}

}  // namespace engine
