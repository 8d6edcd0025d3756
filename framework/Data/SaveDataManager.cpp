/*
 * Keeps the user settings as members of one save file and converts them to and from their types.
 * Construction opens the file with the defaults behind it, fills a new file with them and upgrades
 * an older layout. A setter for a stored setting assigns into the content and calls
 * applySettingsChange(), which flushes and then raises the event; volumes with a sound layer are
 * passed on to it last. Custom flags live in the same JSON object under their own names and are
 * flushed without an event.
 */
#include "framework/Data/SaveDataManager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/QualitySettings.h"
#include "framework/Data/StringUtils.h"

namespace OskUtils::Data {

namespace {
// Built on first use, so it exists even when another static initialiser installs a provider early.
SaveDataManager::SoundLayersProvider& installedSoundLayers() {
    static SaveDataManager::SoundLayersProvider provider;
    return provider;
}

void checkVolume(float value) {
    // Written as a negated range so that NaN is refused too: it fails both comparisons, whereas
    // testing for below 0 or above 1 would let it pass.
    if (!(value >= 0.0f && value <= 1.0f)) throw std::out_of_range("Invalid value, must be between 0f and 1f!");
}

int qualityLevelCount() { return int(engine::QualitySettings::names().size()); }

// The defaults as a list, so that they are written in this order.
std::vector<std::pair<SettingsType, nlohmann::json>> defaultList() {
    // Built anew at each call, so the resolution and quality entries reflect the screen and engine
    // at that moment. The volumes are double literals, which keeps 0.126 from gaining the extra
    // digits of a widened float.
    return {
        {SettingsType::RESOLUTION, StringUtils::resolutionToString({engine::Screen::width(), engine::Screen::height()})},
        {SettingsType::BACKGROUND_VOLUME, 0.126},
        {SettingsType::SFX_VOLUME, 0.7},
        {SettingsType::VOICE_VOLUME, 1.0},
        {SettingsType::MOVIE_VOLUME, 1.0},
        {SettingsType::QUALITY, engine::QualitySettings::getQualityLevel()},
        {SettingsType::PLAYED_INTRO, false},
        {SettingsType::GGS_ASK_STATE, true},
        {SettingsType::GGS_AUTO_LOGIN, true},
        {SettingsType::VERSION, SaveDataManager::SETTINGS_FILE_VERSION},
        {SettingsType::PROMPT_FOR_UPDATE, true},
        {SettingsType::ACCEPTED_PRIVACY_POLICY, false},
        {SettingsType::OFFLINE_VIDEO, false},
        {SettingsType::MOBILE_VIDEO_PLAYBACK_MODE, int(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS)},
    };
}
}  // namespace

static std::unique_ptr<SaveDataManager>& instanceSlot() {
    static std::unique_ptr<SaveDataManager> instance;
    return instance;
}

SaveDataManager& SaveDataManager::getInstance() {
    auto& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<SaveDataManager>(SettingsFileLocation::fromProduct(), [] {
            // Looked up at each call rather than captured once, so a provider installed after the
            // instance was created still takes effect.
            auto& provider = installedSoundLayers();
            return provider ? provider() : nullptr;
        });
    return *instance;
}

// The next getInstance() opens the file again. References obtained earlier dangle after this call.
void SaveDataManager::resetInstance() { instanceSlot().reset(); }

void SaveDataManager::setSoundLayersProvider(SoundLayersProvider provider) { installedSoundLayers() = std::move(provider); }

ISoundLayerVolumes* SaveDataManager::soundLayers() {
    auto& provider = installedSoundLayers();
    return provider ? provider() : nullptr;
}

nlohmann::json SaveDataManager::defaultSettings() {
    nlohmann::json defaults = nlohmann::json::object();
    for (auto& [key, value] : defaultList()) defaults[toString(key)] = value;
    return defaults;
}

SaveDataManager::SaveDataManager(const SettingsFileLocation& location, SoundLayersProvider soundLayers)
    : soundLayers_(std::move(soundLayers)) {
    // The defaults (less the layout version, so that a file without one is upgraded) back
    // every key the file lacks: a file cut short by a crash during the first start still
    // reads as the defaults rather than zeros.
    nlohmann::json fallback = defaultSettings();
    fallback.erase(toString(SettingsType::VERSION));
    saveFile_ = std::make_unique<IO::SaveFile>(location.folder, location.fileName, engine::Application::isMobilePlatform(),
                                               false, fallback, false);
    if (saveFile_->IsNewSaveFile()) writeDefaults();
    // A file just filled by writeDefaults() holds the current version and skips the upgrade. One
    // without a version reads as 0 and goes through all the steps.
    if (value(SettingsType::VERSION).asInt() <= SETTINGS_FILE_VERSION - 1) updateSaveFile();
}

void SaveDataManager::writeDefaults() {
    // Assigning the whole list also stores VERSION, which the fallback given to the save file
    // lacks.
    for (auto& [key, v] : defaultList()) (*saveFile_)[toString(key)] = v;
    saveFile_->Flush();
}

// The steps test the version the file arrived with, so they add up: version 3 gets GGS_AUTO_LOGIN,
// PROMPT_FOR_UPDATE, ACCEPTED_PRIVACY_POLICY and MOBILE_VIDEO_PLAYBACK_MODE, while OFFLINE_VIDEO
// and GGS_ASK_STATE stay as they are. A step overwrites a value already present, so a threshold
// set too high would reset a user's choice.
void SaveDataManager::updateSaveFile() {
    int version = value(SettingsType::VERSION).asInt();
    IO::SaveFile& file = *saveFile_;
    if (version <= 1) file[toString(SettingsType::OFFLINE_VIDEO)] = false;
    if (version <= 2) file[toString(SettingsType::GGS_ASK_STATE)] = true;
    if (version <= 3) file[toString(SettingsType::GGS_AUTO_LOGIN)] = true;
    if (version <= 5) file[toString(SettingsType::PROMPT_FOR_UPDATE)] = true;
    if (version <= 7) file[toString(SettingsType::ACCEPTED_PRIVACY_POLICY)] = false;
    if (version <= 8) file[toString(SettingsType::MOBILE_VIDEO_PLAYBACK_MODE)] = int(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS);
    file[toString(SettingsType::VERSION)] = SETTINGS_FILE_VERSION;
    // One flush after the version is set, so the stores are not handed a half-upgraded content.
    file.Flush();
    engine::Console::log("Performed SaveFileUpdate");
}

// Although const, this can change the content in memory, because operator[] copies a missing
// member in from the defaults. The node points into the save file and must not be kept beyond this
// manager.
IO::SaveFileNode SaveDataManager::value(SettingsType key) const { return (*saveFile_)[toString(key)]; }

// Callers assign the new value first, so a handler that reads the setting back gets it. Setting an
// unchanged value flushes and notifies as well.
void SaveDataManager::applySettingsChange(SettingsType key) {
    saveFile_->Flush();
    if (!settingsChanged_.empty()) settingsChanged_.invoke(key);
}

namespace {
// The tolerant reader turns "loud" and null into 0, which would mute a layer without a word.
bool holdsNumber(const nlohmann::json& stored) {
    if (stored.is_number()) return true;
    if (!stored.is_string()) return false;
    const std::string& text = stored.get_ref<const std::string&>();
    float parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Stricter than asFloat(), which trims and accepts a plus: "0.5" passes, while " 0.5", "+0.5"
    // and "0.5x" do not.
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

// A stored volume that is not a number or is outside 0..1 (a hand-edited or damaged
// file) reads as the default.
float SaveDataManager::storedVolume(SettingsType key) const {
    // Must come before the lookup below: it brings a missing member in from the defaults, which
    // find() would otherwise report as absent.
    IO::SaveFileNode node = value(key);
    auto stored = saveFile_->content().find(toString(key));
    bool number = stored != saveFile_->content().end() && holdsNumber(*stored);
    float v = number ? node.asFloat() : 0.0f;
    if (number && v >= 0.0f && v <= 1.0f) return v;
    // A stored background volume of 1.5 ends here and reads as 0.126. The stored value is left
    // alone, so the error is logged at each read until the volume is set again.
    float fallback = defaultSettings()[toString(key)].get<float>();
    engine::Console::logError("Settings file " + saveFile_->Name() + ": " + toString(key) +
                              (number ? " is outside 0..1" : " is not a number") + "; using " + std::to_string(fallback) + ".");
    return fallback;
}

void SaveDataManager::setVolume(SettingsType key, float v, const char* layer) {
    // Checked before the assignment, so a refused volume changes neither the content nor the
    // stores.
    checkVolume(v);
    (*saveFile_)[toString(key)] = v;
    applySettingsChange(key);
    // `layer` is null for the movie volume, which is stored without being sent to a layer. The
    // provider may also return null, and then the volume is just stored.
    if (!layer || !soundLayers_) return;
    if (ISoundLayerVolumes* sound = soundLayers_()) sound->setLayerVolume(layer, v);
}

float SaveDataManager::backgroundVolume() const { return storedVolume(SettingsType::BACKGROUND_VOLUME); }
void SaveDataManager::backgroundVolume(float v) { setVolume(SettingsType::BACKGROUND_VOLUME, v, "BACKGROUND"); }
float SaveDataManager::sfxVolume() const { return storedVolume(SettingsType::SFX_VOLUME); }
void SaveDataManager::sfxVolume(float v) { setVolume(SettingsType::SFX_VOLUME, v, "SFX"); }
float SaveDataManager::voiceVolume() const { return storedVolume(SettingsType::VOICE_VOLUME); }
void SaveDataManager::voiceVolume(float v) { setVolume(SettingsType::VOICE_VOLUME, v, "VOICE"); }
float SaveDataManager::MovieVolume() const { return storedVolume(SettingsType::MOVIE_VOLUME); }
void SaveDataManager::MovieVolume(float v) { setVolume(SettingsType::MOVIE_VOLUME, v, nullptr); }

void SaveDataManager::storeFlag(SettingsType key, bool v) {
    (*saveFile_)[toString(key)] = v;
    applySettingsChange(key);
}

bool SaveDataManager::playedIntro() const { return value(SettingsType::PLAYED_INTRO).asBool(); }
void SaveDataManager::playedIntro(bool v) { storeFlag(SettingsType::PLAYED_INTRO, v); }
bool SaveDataManager::GGSAutoLogin() const { return value(SettingsType::GGS_AUTO_LOGIN).asBool(); }
void SaveDataManager::GGSAutoLogin(bool v) { storeFlag(SettingsType::GGS_AUTO_LOGIN, v); }
bool SaveDataManager::GGSAskState() const { return value(SettingsType::GGS_ASK_STATE).asBool(); }
void SaveDataManager::GGSAskState(bool v) { storeFlag(SettingsType::GGS_ASK_STATE, v); }
bool SaveDataManager::AcceptedPrivacyPolicy() const { return value(SettingsType::ACCEPTED_PRIVACY_POLICY).asBool(); }
void SaveDataManager::AcceptedPrivacyPolicy(bool v) { storeFlag(SettingsType::ACCEPTED_PRIVACY_POLICY, v); }
bool SaveDataManager::OfflineVideoStorage() const { return value(SettingsType::OFFLINE_VIDEO).asBool(); }
void SaveDataManager::OfflineVideoStorage(bool v) { storeFlag(SettingsType::OFFLINE_VIDEO, v); }

engine::Resolution SaveDataManager::resolution() const {
    // If the file lacks the key, the result comes from the fallback: the screen size taken when
    // this manager was built.
    return StringUtils::stringToResolution(value(SettingsType::RESOLUTION).asString());
}

void SaveDataManager::resolution(const engine::Resolution& r) {
    (*saveFile_)[toString(SettingsType::RESOLUTION)] = StringUtils::resolutionToString(r);
    applySettingsChange(SettingsType::RESOLUTION);
}

int SaveDataManager::QualityLevel() const { return value(SettingsType::QUALITY).asInt(); }

void SaveDataManager::QualityLevel(int v) {
    // The upper bound is exclusive: with six level names, 0 to 5 pass and 6 throws. The accepted
    // index is stored and announced; this method does not apply it to the engine.
    if (v < 0 || v >= qualityLevelCount())
        throw std::out_of_range("Invalid value, must be between 0 and " + std::to_string(qualityLevelCount()) + "!");
    (*saveFile_)[toString(SettingsType::QUALITY)] = v;
    applySettingsChange(SettingsType::QUALITY);
}

std::string SaveDataManager::QualityLevelName() const {
    int level = QualityLevel();
    const auto& names = engine::QualitySettings::names();
    // The stored level is not checked on reading, and a file may hold an index this build has no
    // name for; that gives an empty name instead of reading past the list.
    return level >= 0 && level < int(names.size()) ? names[size_t(level)] : std::string();
}

Data::MobileVideoPlaybackMode SaveDataManager::MobileVideoPlaybackMode() const {
    int mode = value(SettingsType::MOBILE_VIDEO_PLAYBACK_MODE).asInt();
    // Compared with the known modes before the cast, so callers never receive an enum value
    // without a name. A stored 7 is logged and replaced, while text that is no number already
    // reads as 0, which is FROM_STREAMING_ASSETS, and passes silently.
    if (mode == int(Data::MobileVideoPlaybackMode::FROM_STREAMING_ASSETS) || mode == int(Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM))
        return static_cast<Data::MobileVideoPlaybackMode>(mode);
    engine::Console::logError("Settings file " + saveFile_->Name() + ": MOBILE_VIDEO_PLAYBACK_MODE holds " + std::to_string(mode) +
                              ", which is no playback mode; using FROM_STREAMING_ASSETS.");
    return Data::MobileVideoPlaybackMode::FROM_STREAMING_ASSETS;
}

void SaveDataManager::MobileVideoPlaybackMode(Data::MobileVideoPlaybackMode v) {
    (*saveFile_)[toString(SettingsType::MOBILE_VIDEO_PLAYBACK_MODE)] = int(v);
    applySettingsChange(SettingsType::MOBILE_VIDEO_PLAYBACK_MODE);
}

engine::Resolution SaveDataManager::getActualCurrentResolution() const { return engine::Screen::currentResolution(); }

void SaveDataManager::setCustomFlag(const std::string& name, const CustomFlag& flag) {
    // Settings and custom flags share one object, so a flag with a setting's name would overwrite
    // that setting. The checks all precede the assignment, and a refused flag leaves nothing
    // behind.
    if (settingsTypeNamed(name))
        throw std::invalid_argument("Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    if (StringUtils::isInt(name)) throw std::invalid_argument("Custom flag name cannot be number.");
    CustomFlag::CheckType(flag);
    IO::SaveFileNode node = (*saveFile_)[name];
    std::visit(
        [&](const auto& v) {
            // The held type selects the node's overload, so a float is stored by its shortest
            // text. An empty variant assigns nothing.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) node = v;
        },
        flag.value);
    saveFile_->Flush();
}

bool SaveDataManager::getCustomFlag(const std::string& name, CustomFlag& flag) {
    CustomFlag::CheckType(flag);
    // Asked before operator[], which can itself add a member to the content.
    bool found = saveFile_->HasFlag(name);
    if (!found) engine::Console::logWarning("Custom flag was not defined, returning null/0/false");
    IO::SaveFileNode node = (*saveFile_)[name];
    std::visit(
        [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The type `flag` arrives with selects the reader, not the type in the file: a stored
            // 1 comes back as "1", 1, true or 1.0. A missing flag gives the empty value, replacing
            // whatever `flag` held.
            if constexpr (std::is_same_v<T, std::string>) v = found ? node.asString() : "";
            else if constexpr (std::is_same_v<T, int32_t>) v = found ? node.asInt() : 0;
            else if constexpr (std::is_same_v<T, bool>) v = found ? node.asBool() : false;
            else if constexpr (std::is_same_v<T, float>) v = found ? node.asFloat() : 0.0f;
        },
        flag.value);
    return found;
}

}  // namespace OskUtils::Data
