#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The voice clips a game speaks: named in its scene, made from tools/voices/<list>.txt.
namespace VoiceClips {

// The fields of the first component of `type` in content/scenes/<scene>.json.
nlohmann::json fieldsOf(const std::string& scene, const std::string& type);
// The names a list of tools/voices/ makes.
std::set<std::string> namesInList(const std::string& list);
// Expects the clip (a resource path without ".wav") to be a word, not a click, under
// 3 s, and speech, not silence; the clips are evened out to about 0.1 RMS.
void expectShortSpeech(const std::string& clip);

}  // namespace VoiceClips
