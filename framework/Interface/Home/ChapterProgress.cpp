/*
 * Reads the chapter from the parent object's name, asks GameProgress for its won games and shows
 * that many stars, once, at start. When the parent names no chapter, the stars keep their scene
 * state.
 */
#include "framework/Interface/Home/ChapterProgress.h"

#include <string>

#include "engine/Core/Transform.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Games/GameProgress.h"

namespace OskUtils::Interface {

REGISTER_COMPONENT(ChapterProgress);

namespace {
// "cap3" gives 3; anything else 0.
int chapterOf(const std::string& name) {
    // Four to six characters leave one to three digits, well within std::stoi's range.
    if (name.size() < 4 || name.size() > 6 || name.rfind("cap", 0) != 0) return 0;
    std::string digits = name.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}
}  // namespace

void ChapterProgress::start() {
    engine::Transform* parent = transform().parent();
    int chapter = parent ? chapterOf(parent->gameObject().name()) : 0;
    if (chapter <= 0) {
        engine::Console::logError(gameObject().path() + ": ChapterProgress must sit under a chapter button named \"cap\" and a chapter number", this);
        return;
    }
    int won = Games::GameProgress::wonGamesOf(chapter, int(wonStars.size()));
    // With 2 won of 4 stars, indices 0 and 1 show; an empty entry is skipped but keeps its index.
    for (size_t i = 0; i < wonStars.size(); ++i)
        if (wonStars[i]) wonStars[i]->setActive(int(i) < won);
}

}  // namespace OskUtils::Interface
