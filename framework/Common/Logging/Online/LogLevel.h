#pragma once

namespace OskUtils::Common::Logging::Online {

// Severities of an uploaded record, numbered as the syslog levels.
enum class LogLevel { EMERGENCY = 0, ALERT = 1, CRITICAL = 2, ERROR = 3, WARNING = 4, NOTICE = 5, INFO = 6, DEBUG = 7 };

}  // namespace OskUtils::Common::Logging::Online
