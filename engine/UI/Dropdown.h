#pragma once
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

class GameObject;
class Text;

// An option chooser: shows the chosen one of its texts in `captionText`; a click opens a
// list of all of them under it (above it when there is no room below), and a click on
// one chooses it and closes the list. A click beside the list closes it unchanged.
// `onValueChanged` is raised with the new index whenever the choice changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> captionText;
    float itemHeight = 60;
    float itemFontSize = 32;
    Color listColor = Color::white();
    Color chosenItemColor{0.8f, 0.9f, 1, 1};
    Color itemTextColor = Color::black();
    Event<int> onValueChanged;

    static void reflect(Fields<Dropdown>& f);
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the index when it is still in the list, else the nearest one.
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions();

    int value() const { return value_; }
    // Kept inside the list; raises the event on a change.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The chosen text; empty without options.
    std::string captionShows() const;

    void show();
    void hide();
    bool isExpanded() const { return bool(list_); }
    // The list's entry for an option (tests and scripts); null while closed.
    GameObject* itemObject(int index) const;

    void onPointerClick(PointerEventData& data) override;

private:
    int clamped(int index) const;
    void set(int index, bool notify);
    void refreshCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
