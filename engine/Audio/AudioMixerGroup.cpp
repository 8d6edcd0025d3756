/*
 * Makes mixer groups, from a JSON resource or from a bare name, and sets their volume. Both makers
 * hand `Resources::cached` a key and a function that builds the group, so sharing is left to the
 * cache. A volume change is stored and then announced through `volumeChanged`, which is how routed
 * sources learn of it.
 */
#include "engine/Audio/AudioMixerGroup.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::load(const std::string& path) {
    return Resources::cached<AudioMixerGroup>(path, [&]() -> std::shared_ptr<AudioMixerGroup> {
        const nlohmann::json* data = Resources::loadJson(path);
        // `find` tells the two failures apart: only a missing file is reported here.
        if (!data) {
            if (!Resources::find(path)) Console::logError("Audio mixer group not found: Resources/" + path);
            return nullptr;  // a malformed file was reported by the reader
        }
        auto group = std::make_shared<AudioMixerGroup>();
        group->name_ = std::filesystem::path(path).stem().string();
        group->path_ = path;
        if (!data->is_object()) {
            Console::logError("Resources/" + path + ": an audio mixer group is a record {\"name\", \"volume\"}");
            // A file that isn't a record still gives a usable group, at full volume and named
            // after the path: "Audio/Music" gives "Music".
            return group;
        }
        if (auto name = data->find("name"); name != data->end()) {
            if (name->is_string()) group->name_ = name->get<std::string>();
            else Console::logError("Resources/" + path + ": field 'name' must be a text");
        }
        if (auto volume = data->find("volume"); volume != data->end()) {
            // Going through the setter clamps the file's value, so 1.5 becomes 1.
            if (volume->is_number()) group->setVolume(volume->get<float>());
            else Console::logError("Resources/" + path + ": field 'volume' must be a number");
        }
        return group;
    });
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::named(const std::string& name) {
    return Resources::cached<AudioMixerGroup>(name, [&] {
        auto group = std::make_shared<AudioMixerGroup>();
        group->name_ = group->path_ = name;
        return group;
    });
}

void AudioMixerGroup::setVolume(float volume) {
    // Stored before the event fires, because handlers read `volume()` back.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    volumeChanged.invoke();
}

}  // namespace engine
