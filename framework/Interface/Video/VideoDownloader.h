#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::Video {

// Films are never downloaded; the state stays at "not run" and the component refuses
// to start.
class VideoDownloader : public engine::Component {
public:
    enum class State { CEHCK_NOT_RUN = 0, FILES_VERIFIED = 1, NO_SPACE = 2, ERROR = 3, COULD_NOT_VERIFY = 4 };
    static State VideoState() { return State::CEHCK_NOT_RUN; }
    static void reflect(engine::Fields<VideoDownloader>&) {}
    void start() override;
};

}  // namespace OskUtils::Interface::Video
