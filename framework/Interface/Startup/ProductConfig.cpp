/*
 * Holds the product's settings, overlays them with an optional product file and passes them on
 * when it wakes. One table of names and member pointers drives both the field reflection and the
 * search for values left at "UNDEFINED". The file has to be read first in awake, because the
 * version log, that search and the chapter registration use the final values. Each sound manager
 * created later is reported here and gets the stored volumes.
 */
#include "framework/Interface/Startup/ProductConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"

namespace OskUtils::Interface {

REGISTER_COMPONENT(ProductConfig);

using engine::Console;

namespace {
engine::Ref<ProductConfig> instance;

// The string settings in the order they are checked.
constexpr std::pair<const char*, std::string ProductConfig::*> stringSettings[] = {
    {"PRODUCT_NAME", &ProductConfig::PRODUCT_NAME},
    {"PACKAGE_NAME", &ProductConfig::PACKAGE_NAME},
    {"PRODUCT_ID", &ProductConfig::PRODUCT_ID},
    {"VERSION_STRING", &ProductConfig::VERSION_STRING},
    {"SAVEFILE_FOLDER_NAME", &ProductConfig::SAVEFILE_FOLDER_NAME},
    {"SETTINGS_FILE_NAME", &ProductConfig::SETTINGS_FILE_NAME},
    {"STREAMING_URL_BASE", &ProductConfig::STREAMING_URL_BASE},
    {"DOWNLOAD_URL_BASE", &ProductConfig::DOWNLOAD_URL_BASE},
    {"CRASH_REPORTING_UUID", &ProductConfig::CRASH_REPORTING_UUID},
    {"UPDATER_PACKAGE_SUFFIX", &ProductConfig::UPDATER_PACKAGE_SUFFIX},
};
}  // namespace

void ProductConfig::reflect(engine::Fields<ProductConfig>& f) {
    for (auto& [name, member] : stringSettings) f.field(name, member);
    f.field("defaultAudioMixer", &ProductConfig::defaultAudioMixer)
        .field("chapters", &ProductConfig::chapters)
        .field("showVersionText", &ProductConfig::showVersionText)
        .field("versionDisplayAlignment", &ProductConfig::versionDisplayAlignment)
        .field("productFile", &ProductConfig::productFile);
}

// Null before a configuration has woken and after the current one is destroyed, so callers have to
// test it.
ProductConfig* ProductConfig::getInstance() { return instance.get(); }

// Trims blanks at both ends; a blank suffix or "undefined" in any letter case gives no value. For
// example, " Beta " becomes "Beta" with its case kept, while " Undefined " yields nullopt.
std::optional<std::string> ProductConfig::GetUpdatePackageSuffix(const std::string& suffix) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold.
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(suffix.begin(), suffix.end(), notBlank);
    if (first == suffix.end()) return std::nullopt;
    // base() of the reverse iterator is the position just after the last non-blank character,
    // which is the end the string constructor needs.
    auto last = std::find_if(suffix.rbegin(), suffix.rend(), notBlank).base();
    std::string trimmed(first, last);
    std::string lower = trimmed;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "undefined") return std::nullopt;
    return trimmed;
}

void ProductConfig::readProductFile() {
    // Having no product file is a normal case; the values already in the fields stand.
    if (productFile.empty()) return;
    const engine::Json* data = engine::Resources::contentJson(productFile);
    if (!data || !data->is_object()) {
        Console::logError(productFile + ": the product configuration could not be read");
        return;
    }
    engine::ReadContext ctx;
    ctx.file = productFile;
    const auto& fields = engine::fieldsOf<ProductConfig>();
    // Only the product's own keys; the file has other sections for other readers.
    for (auto it = data->begin(); it != data->end(); ++it)
        for (const engine::FieldInfo& field : fields)
            if (field.name == it.key() && field.name != "productFile") {
                // Keys without a matching field are passed over. productFile is excluded so that
                // the file being read cannot replace its own name.
                ctx.field = field.name;
                field.read(it.value(), this, ctx);
            }
}

void ProductConfig::warnAboutUndefined() const {
    std::vector<std::string> undefined;
    // Only the exact text "UNDEFINED" counts, so an empty setting is not reported.
    for (auto& [name, member] : stringSettings)
        if (this->*member == "UNDEFINED") undefined.emplace_back(name);
    if (chapters.empty()) undefined.emplace_back("chapters");
    // An object named CONFIG_DEBUG may leave settings undefined without a warning.
    if (undefined.empty() || gameObject().name() == "CONFIG_DEBUG") return;
    std::string joined;
    // The comma goes before each name but the first, as in "PRODUCT_ID,chapters".
    for (size_t i = 0; i < undefined.size(); ++i) joined += (i ? "," : "") + undefined[i];
    Console::logWarning("The following are/is UNDEFINED: " + joined);
}

void ProductConfig::awake() {
    readProductFile();
    Console::log("VERSION:" + VERSION_STRING);
    // Without this, loading another scene would destroy the object and leave getInstance with
    // nothing to return.
    world().dontDestroyOnLoad(gameObject());
    instance = this;
    warnAboutUndefined();
    for (const CapitolList& chapter : chapters) InterfacePlayList::ActionList::AddCapitol(chapter.elements);
    // Subscribed before the mixer is set, so that a manager created from then on gets its volumes.
    Sound::SoundManager::OnSoundManagerCreated.add(*this, [this](const std::shared_ptr<Sound::SoundManager>& manager) {
        SoundManagerCreated(manager);
    });
    Sound::SoundManager::setMixer(defaultAudioMixer);
}

void ProductConfig::SoundManagerCreated(const std::shared_ptr<Sound::SoundManager>& sManager) {
    Console::log("Sound Manager recreated aplying volume!");
    // A manager built before start-up has set the settings reference still gets the stored
    // volumes: the reference is the save data manager once it is set.
    Data::ISettings* settings = Data::SettingsFactory::Settings();
    if (!settings) settings = &Data::SaveDataManager::getInstance();
    sManager->setLayerVolume(Sound::SoundManager::SFX, settings->sfxVolume());
    sManager->setLayerVolume(Sound::SoundManager::VOICE, settings->voiceVolume());
    sManager->setLayerVolume(Sound::SoundManager::BACKGROUND, settings->backgroundVolume());
}

void ProductConfig::onDestroy() {
    // A later configuration may already hold the place, so only the current one clears it.
    if (instance.get() == this) instance = nullptr;
}

}  // namespace OskUtils::Interface
