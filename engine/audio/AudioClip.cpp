/*
 * Loads sounds through a process-wide cache and hands out chunks for the mixer, building resampled
 * variants on demand. A clip loaded while the device is closed has no chunk, and the cache keeps
 * returning that silent clip until ClearCache. Clearing drops only the cache's references, so
 * clips held elsewhere live on.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_audio.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/audio/Resample.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, ChunkPtr chunk) : name_(std::move(name)), chunk_(std::move(chunk)) {}

AudioClip::~AudioClip() {
    // The chunk members are destroyed after this body, so the channels are halted before anything
    // is freed.
    if (!chunk_ || !Audio::IsOpen()) return;
    // The mixer thread must not read a freed chunk.
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        Mix_Chunk* playing = Mix_GetChunk(ch);
        bool ours = playing == chunk_.get();
        for (const auto& [step, p] : pitched_)
            ours = ours || playing == p.chunk.get();
        if (ours) Mix_HaltChannel(ch);
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = ClipCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key(path);
    std::string file;
    // The order matters: the .wav wins when both files exist.
    for (const char* ext : {".wav", ".ogg"}) {
        if (Resources::Exists(key + ext)) {
            file = key + ext;
            break;
        }
    }
    if (file.empty()) throw std::runtime_error("missing sound: " + key + " (.wav or .ogg)");
    ChunkPtr chunk;
    if (Audio::IsOpen()) {
        const auto bytes = Resources::ReadBytes(file);
        // SDL reads straight from bytes without copying, so the buffer must outlive the decoding.
        // The 1 passed to Mix_LoadWAV_RW makes it close rw, on failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!chunk) throw std::runtime_error("cannot decode sound " + file + ": " + Mix_GetError());
    }
    auto clip = std::make_shared<AudioClip>(key, std::move(chunk));
    cache.emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache().clear();
}

float AudioClip::Length() const {
    if (!chunk_ || !Audio::IsOpen()) return 0.0f;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so at 44100 Hz a chunk of 176400 bytes lasts
    // one second.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(Audio::Format()) / 8 * Audio::ChannelCount();
    return static_cast<float>(chunk_->alen) / bytesPerFrame / Audio::Frequency();
}

Mix_Chunk* AudioClip::Chunk(float pitch) {
    if (!chunk_) return nullptr;
    // Pitch 1.26 becomes step 126, while 1.004 rounds to 100 and uses the original chunk, as does
    // a pitch that rounds to 0.
    const int step = static_cast<int>(std::lround(pitch * 100.0f));
    if (step == 100 || step <= 0) return chunk_.get();
    auto it = pitched_.find(step);
    if (it == pitched_.end()) {
        Pitched p;
        try {
            p.pcm = ResamplePcm({chunk_->abuf, chunk_->alen}, Audio::Format(), Audio::ChannelCount(),
                                step / 100.0f);
        } catch (const std::invalid_argument& e) {
            spdlog::warn("sound {} plays without pitch: {}", name_, e.what());
            return chunk_.get();
        }
        // The chunk points into p.pcm rather than owning a copy. Moving the vector into the map
        // keeps its buffer, so the pointer stays valid.
        p.chunk.reset(Mix_QuickLoad_RAW(p.pcm.data(), static_cast<Uint32>(p.pcm.size())));
        if (!p.chunk) return chunk_.get();
        it = pitched_.emplace(step, std::move(p)).first;
    }
    return it->second.chunk.get();
}

}  // namespace engine
