#pragma once
#include <vector>

#include "framework/Interface/InterfacePlayList/InterfaceAction.h"

namespace OskUtils::Interface::InterfacePlayList {

// One chapter's scripted sequence of films and games, with a cursor on the current one.
// The lists live in memory for the life of the process.
class ActionList {
public:
    explicit ActionList(std::vector<InterfaceAction> actions) : actions(std::move(actions)) {}

    // Appends a chapter; returns its index.
    static int AddCapitol(std::vector<InterfaceAction> actions);
    static ActionList* currentChapter();
    static std::vector<ActionList>& chapters();
    static int currentChapterIndex;
    // Forgets every chapter (a fresh start; tests).
    static void clearChapters();

    const InterfaceAction& CurrentAction() const;
    void ProccessAction(bool advanceBeforeProccess);
    bool NextAction();
    const InterfaceAction* getActionAt(int index) const;
    const InterfaceAction& getActionFromElement(const IElement& element) const;
    void setCurrentActionFromElement(const IElement& element);
    void Reset() { currentIndex = 0; }

    std::vector<InterfaceAction> actions;
    int currentIndex = 0;

private:
    void Proccess(const InterfaceAction& action);
};

// The video scene's player, as the action list needs it: take up a new record at once.
class IMovieConfigReceiver {
public:
    virtual ~IMovieConfigReceiver() = default;
    virtual void GetConfig() = 0;
};

}  // namespace OskUtils::Interface::InterfacePlayList
