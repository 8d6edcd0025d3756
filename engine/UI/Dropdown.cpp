/*
 * Keeps a chosen index within a list of texts and builds the open list from ordinary UI objects on
 * demand. Opening creates a blocker over the canvas and then the list with one clickable entry per
 * option; both are children of the canvas, not of the dropdown. Entries and blocker refer back to
 * the dropdown and close it when clicked. The reference to the list doubles as the open flag, so
 * closing must clear it.
 */
#include "engine/UI/Dropdown.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace engine {

REGISTER_COMPONENT(Dropdown);

namespace {

// An entry of the open list.
class DropdownItem : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) {
            // Chooses before closing, so listeners to the change run while the list is still open.
            d->setValue(index);
            d->hide();
        }
    }
};

// Covers the canvas under the open list: a click beside the list closes it.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->hide();
    }
};

RectTransform& placed(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 at) {
    auto& rt = go.getOrAddComponent<RectTransform>();
    rt.setAnchors(anchorMin, anchorMax);
    rt.setPivot(pivot);
    rt.setSizeDelta(sizeDelta);
    rt.setAnchoredPosition(at);
    return rt;
}

}  // namespace

void Dropdown::reflect(Fields<Dropdown>& f) {
    f.base<Selectable>()
        .field("captionText", &Dropdown::captionText)
        .field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .field("listColor", &Dropdown::listColor)
        .field("chosenItemColor", &Dropdown::chosenItemColor)
        .field("itemTextColor", &Dropdown::itemTextColor);
}

void Dropdown::awake() {
    Selectable::awake();
    // A loaded index may lie outside the loaded options, and the caption indexes them without a
    // check of its own.
    value_ = clamped(value_);
    refreshCaption();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list hangs under the canvas, so it would stay on screen if it were not closed here.
    hide();
}

void Dropdown::onDestroy() { hide(); }

// The empty case comes first because `std::clamp` needs its upper bound not to be below the lower
// one, and here it would be -1. With three options, 5 becomes 2.
int Dropdown::clamped(int index) const { return options_.empty() ? 0 : std::clamp(index, 0, int(options_.size()) - 1); }

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The index may move here, but no event is raised for it.
    value_ = clamped(value_);
    refreshCaption();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // Appending can't put the index out of range, but the caption changes if the list was empty
    // before.
    refreshCaption();
}

void Dropdown::clearOptions() { setOptions({}); }

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::set(int index, bool notify) {
    int v = clamped(index);
    // Compared after clamping: with the last of three options chosen, asking for 9 changes nothing
    // and raises nothing. The value and caption are updated before the event, so listeners see the
    // new state.
    bool changed = v != value_;
    value_ = v;
    refreshCaption();
    if (changed && notify) onValueChanged.invoke(value_);
}

std::string Dropdown::captionShows() const { return options_.empty() ? std::string() : options_[size_t(value_)]; }

void Dropdown::refreshCaption() {
    if (Text* t = captionText.get()) t->text = captionShows();
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::show() {
    Canvas* canvas = rectTransform().canvas();
    if (isExpanded() || !canvas || options_.empty()) return;
    Transform& root = canvas->transform();
    Rect box = rectTransform().canvasRect();
    float height = itemHeight * float(options_.size());

    // Created before the list, so that the list, as a later sibling, comes in front of it.
    GameObject& blocker = world().createObject("Blocker", &root);
    placed(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fully transparent, there to catch the pointer rather than to be seen.
    blocker.addComponent<Image>().color = Color::clear();
    blocker.addComponent<DropdownBlocker>().owner = this;
    blocker_ = blocker;

    // Below the chooser, or above it when the canvas ends first.
    bool below = box.y - height >= 0;
    GameObject& list = world().createObject("Dropdown List", &root);
    // The pivot hangs the list's top edge from the box's bottom, or stands its bottom edge on the
    // box's top. With the box's bottom at 100 and three entries of 60, the list would reach -80,
    // so it goes above.
    placed(list, {0, 0}, {0, 0}, {0, below ? 1.0f : 0.0f}, {box.width, height}, {box.x, below ? box.y : box.yMax()});
    list.addComponent<Image>().color = listColor;
    list_ = list;

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = world().createObject("Item " + std::to_string(i) + ": " + options_[i], &list.transform());
        // Stretched across the list's width and measured down from its top: entry 2 at a height of
        // 60 sits at -120.
        placed(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, itemHeight}, {0, -itemHeight * float(i)});
        item.addComponent<Image>().color = int(i) == value_ ? chosenItemColor : Color::clear();
        auto& entry = item.addComponent<DropdownItem>();
        entry.owner = this;
        entry.index = int(i);

        GameObject& label = world().createObject("Item Label", &item.transform());
        // The label is 20 units narrower than its entry, 10 on each side.
        placed(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0});
        auto& text = label.addComponent<Text>();
        text.text = options_[i];
        text.fontSize = itemFontSize;
        text.color = itemTextColor;
        text.alignment = TextAlignment::Left;
        text.wrap = false;
        // The label lets clicks through to the entry, which holds the handler.
        text.raycastTarget = false;
        if (Text* caption = captionText.get()) text.font = caption->font;
    }
}

void Dropdown::hide() {
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* go = part->get(); go && !go->isDestroying()) {
            // Deactivated first, so it stops being drawn whenever the destruction takes effect.
            go->setActive(false);
            go->world().destroy(*go);
        }
        *part = nullptr;
    }
}

GameObject* Dropdown::itemObject(int index) const {
    GameObject* list = list_.get();
    // Relies on the list's children being exactly the entries, in option order.
    if (!list || index < 0 || size_t(index) >= list->transform().childCount()) return nullptr;
    return &list->transform().getChild(size_t(index))->gameObject();
}

}  // namespace engine
