#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "framework/Common/MultiDimensionalArray.h"
#include "framework/Interface/InterfacePlayList/InterfaceAction.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface {

enum class VersionDisplayAlignment { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

constexpr auto enumEntries(VersionDisplayAlignment) {
    using V = VersionDisplayAlignment;
    return std::array{std::pair{"TopLeft", V::TopLeft}, std::pair{"TopRight", V::TopRight},
                      std::pair{"BottomLeft", V::BottomLeft}, std::pair{"BottomRight", V::BottomRight}};
}

using CapitolList = Common::MultiDimensionalArray<InterfacePlayList::InterfaceAction>;

// The product's identity and chapter structure; one persistent instance. The values come
// from the volume's product file (content/product.json).
class ProductConfig : public engine::Component {
public:
    static ProductConfig* getInstance();

    std::string PRODUCT_NAME = "UNDEFINED";
    std::string PACKAGE_NAME = "UNDEFINED";
    std::string PRODUCT_ID = "UNDEFINED";
    std::string VERSION_STRING = "UNDEFINED";
    std::string SAVEFILE_FOLDER_NAME = "UNDEFINED";
    std::string SETTINGS_FILE_NAME = "UNDEFINED";
    std::string STREAMING_URL_BASE = "UNDEFINED";
    std::string DOWNLOAD_URL_BASE = "UNDEFINED";
    std::string CRASH_REPORTING_UUID = "UNDEFINED";
    // The group every sound of the sound manager is routed to ("Audio/Master" and the like).
    std::shared_ptr<engine::AudioMixerGroup> defaultAudioMixer;
    std::vector<CapitolList> chapters;
    std::string UPDATER_PACKAGE_SUFFIX = "UNDEFINED";
    bool showVersionText = true;
    VersionDisplayAlignment versionDisplayAlignment = VersionDisplayAlignment::BottomRight;

    // Where the values are read from when the component wakes; "" keeps the fields as set.
    std::string productFile = "product.json";

    static void reflect(engine::Fields<ProductConfig>& f);

    std::optional<std::string> GetUpdatePackageSuffix() const { return GetUpdatePackageSuffix(UPDATER_PACKAGE_SUFFIX); }
    static std::optional<std::string> GetUpdatePackageSuffix(const std::string& suffix);

    // A rebuilt sound manager gets the stored layer volumes.
    void SoundManagerCreated(const std::shared_ptr<Sound::SoundManager>& sManager);

    void awake() override;
    void onDestroy() override;

private:
    void readProductFile();
    void warnAboutUndefined() const;
};

}  // namespace OskUtils::Interface
