#pragma once

#include <string_view>

// The game's log lines. Messages are written as they are, never read as format strings; callers
// keep keys, tokens and signatures out of them.
class LogUtil {
public:
    static void Log(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
};
