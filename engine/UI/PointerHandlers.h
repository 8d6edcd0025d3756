#pragma once

namespace engine {

struct PointerEventData;

// What a component implements to hear the UI's pointer events. Each event goes to the
// nearest object, from the element under the pointer up through its parents, that has
// a live component implementing it, and then to every such component on that object.
// Enter and exit go to every object that the pointer comes into or leaves, the element
// and its parents alike.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

// The element that took the press hears the release, wherever it happens.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

// A release over the same element that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};

// Every frame in which the pointer moves while the press lasts.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};

// The selected object (see UiSystem) hears these.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect() = 0;
};

// Once a frame, after the pointer, while selected (keyboard entry).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void onUpdateSelected() = 0;
};

// A press on it leaves the selection as it is (the keys of an on-screen keypad, which
// type into the field that stays selected).
class ISelectionKeeper {
public:
    virtual ~ISelectionKeeper() = default;
};

}  // namespace engine
