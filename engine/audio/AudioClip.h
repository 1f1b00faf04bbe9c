#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// A sound decoded to the device's format. Silent (no chunk) when the device is not open.
class AudioClip {
public:
    AudioClip(std::string name, ChunkPtr chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // "Audio/TakeCoin" reads Audio/TakeCoin.wav, else Audio/TakeCoin.ogg; cached. Throws naming the path
    // when neither exists; a file that cannot be decoded is an error too.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    float Length() const;
    bool IsSilent() const { return !chunk_; }
    // The clip at a pitch, resampled once per pitch step of 0.01 and kept; null when silent.
    Mix_Chunk* Chunk(float pitch = 1.0f);

private:
    struct Pitched {
        std::vector<std::uint8_t> pcm;
        ChunkPtr chunk;
    };
    std::string name_;
    ChunkPtr chunk_;
    std::map<int, Pitched> pitched_;
};

}  // namespace engine
