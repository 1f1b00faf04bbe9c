/*
 * Passes each message to spdlog as an argument of a fixed "{}" format, so braces in it stay
 * literal.
 */
#include "Misc/LogUtil.h"

#include <spdlog/spdlog.h>

void LogUtil::Log(std::string_view message) {
    spdlog::info("{}", message);
}

void LogUtil::Warn(std::string_view message) {
    spdlog::warn("{}", message);
}

void LogUtil::Error(std::string_view message) {
    spdlog::error("{}", message);
}
