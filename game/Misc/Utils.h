#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <SDL2/SDL_pixels.h>

#include "Misc/BFN.h"

// Small stateless helpers shared by several parts of the game.
class Utils {
public:
    // 1970-01-01 00:00:00 as a wall-clock time of no particular zone.
    static constexpr std::chrono::local_seconds unixStartTime{};

    // Seconds from unixStartTime to dateTime, less timeZone hours: a UTC+8 wall-clock time with
    // timeZone 8 becomes its Unix time.
    static double GetUnixTimeStamp(std::chrono::local_time<std::chrono::milliseconds> dateTime, int timeZone);
    // The Unix time in whole seconds as the device's local wall-clock time.
    static std::chrono::local_seconds UnixTimeToDateTime(int64_t seconds);
    // The same, as "yyyy-MM-dd HH:mm:ss".
    static std::string UnixTimeToDateTimeString(int64_t seconds);
    // Whole days fold into the hours; the fraction of a second is dropped.
    static void SecondToHMS(double totalTimeSecond, int& second, int& minute, int& hour);

    template <typename Vector>
    static Vector GetBezierPoint(Vector start, Vector center, Vector end, float t) {
        float u = 1 - t;
        return start * (u * u) + center * (2 * t * u) + end * (t * t);
    }
    // pathCount points at t = 1/pathCount ... 1: the path leaves out start and ends on end.
    template <typename Vector>
    static std::vector<Vector> GetBezierPath(Vector start, Vector center, Vector end, int pathCount) {
        std::vector<Vector> path;
        for (int i = 0; i < pathCount; ++i)
            path.push_back(GetBezierPoint(start, center, end, static_cast<float>(i + 1) / pathCount));
        return path;
    }

    // Opaque, hue anywhere, saturation 0.3 to 0.55, full value.
    static SDL_Color RandomEnemyColor();
    static float BFNToFloat(BFN value);
    static int GetNumberOfDecimalPlaces(float decimalV);
    static std::string GetFileSize(int64_t size);
    static std::string GetFileSize(std::span<const uint8_t> bytes) {
        return GetFileSize(static_cast<int64_t>(bytes.size()));
    }
};
