/*
 * Throws NotSupportedException from start, so a scene must not rely on this component to fetch a
 * film.
 */
#include "framework/Interface/Video/VideoDownloader.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"

namespace OskUtils::Interface::Video {

REGISTER_COMPONENT(VideoDownloader);

void VideoDownloader::start() { throw Common::NotSupportedException("Video download has been deprecated!"); }

}  // namespace OskUtils::Interface::Video
