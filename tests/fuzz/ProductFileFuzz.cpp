// Fuzzes the readers of the volume's product file (product.json): the product
// configuration component with its chapter lists, the save-file key, the online-log
// secrets, the settings file's place, the API base, the allowed hosts and the CA bundle,
// the connectivity probes and the addresses the site buttons open. Each reader reports a
// bad value and falls back; none of their callers catches, so neither does this.
#include <cstdint>
#include <cstdlib>

#include "engine/Core/World.h"
#include "framework/Common/Logging/Online/OnlineLoggerSecrets.h"
#include "framework/Data/API/APIClient.h"
#include "framework/Data/API/AllowedHosts.h"
#include "framework/Data/Connectivity/ProbeSetting.h"
#include "framework/Data/SecretSettings.h"
#include "framework/Data/SettingsFileLocation.h"
#include "framework/Interface/Home/AddressOpener.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "tests/fuzz/FuzzContent.h"

using namespace OskUtils;

namespace {
void readSettings() {
    (void)Data::SecretSettings::saveFileKey();
    (void)Common::Logging::Online::OnlineLoggerSecrets::configured();
    (void)Data::SettingsFileLocation::fromProduct();
    (void)Data::API::APIClient::BASE_URL();
    Data::API::AllowedHosts hosts = Data::API::AllowedHosts::fromProduct();
    (void)hosts.refusal("http://127.0.0.1:8700/api/");
    (void)Data::API::AllowedHosts::caBundle();
    (void)Data::Connectivity::ProbeSetting::configured();
    (void)Interface::AddressOpener::siteAddress();
    (void)Interface::AddressOpener::storeAddress();
    (void)Interface::AddressOpener::isConfigured("http://127.0.0.1:8700/");
}

void readProductConfig() {
    engine::World world;
    world.createObject("CONFIG").addComponent<Interface::ProductConfig>();
    if (Interface::ProductConfig* config = Interface::ProductConfig::getInstance())
        (void)config->GetUpdatePackageSuffix();
    Interface::InterfacePlayList::ActionList::clearChapters();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool environment = [] {
        // The readers must see the file's values, not the environment's.
        for (const char* name : {Data::SecretSettings::SAVE_FILE_KEY_ENV, Common::Logging::Online::OnlineLoggerSecrets::KEY_ENV,
                                 Common::Logging::Online::OnlineLoggerSecrets::IV_ENV,
                                 Common::Logging::Online::OnlineLoggerSecrets::SECRET_ENV})
            unsetenv(name);
        return true;
    }();
    (void)environment;
    fuzz::FuzzContent::get().write("product.json", data, size);
    readSettings();
    readProductConfig();
    return 0;
}
