#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/base/Log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// Clamps, then scales to the mixer's whole-number range: with a maximum of 128, 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    std::string firstError;
    if (TryOpen(&firstError)) return;
    // No usable device: the dummy driver keeps the mixer (and its timing) working.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dummyError;
    if (TryOpen(&dummyError)) {
        Log::Warning("no audio device (" + firstError + "); sound goes to SDL's dummy driver");
        return;
    }
    Log::Warning("no audio device (" + firstError + ", dummy driver: " + dummyError + "); the game runs silently");
}

bool SdlAudioBackend::TryOpen(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = Mix_GetError();
        // Undoes the init above, so the next attempt starts the audio subsystem afresh and picks
        // up the changed driver variable.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int wanted = MIX_INIT_OGG | MIX_INIT_OPUS;
    int got = Mix_Init(wanted);
    // Only missing OGG support is reported; the device still opens without it.
    if (!(got & MIX_INIT_OGG)) Log::Warning(std::string("the mixer cannot decode OGG Vorbis: ") + Mix_GetError());
    Mix_AllocateChannels(kFirstChannels);
    channelOwner_.assign(kFirstChannels, 0);
    channelLoops_.assign(kFirstChannels, 0);
    open_ = true;
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback stops before the chunks are freed, because playing channels read from them.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
constexpr std::uintmax_t kMaxSoundBytes = 32u << 20;

// A WAV clip converted to the device's format a few kilobytes at a time. The
// mixer's own loader converts the whole clip at once in a buffer sized for the
// conversion's widest step: about 10 MB at the same moment for a room's 15 s of
// music (2.7 MB of samples), the window's peak memory. Null for anything but a
// WAV SDL can read and resample: the mixer's loader takes it then.
Mix_Chunk* LoadWavInPieces(const std::string& bytes) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || !Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &wav, &length))
        return nullptr;
    if (spec.freq == freq) {
        // No resampling: the mixer's buffer is only twice the result at most (and
        // a stream without a resampler keeps back the clip's last packet).
        SDL_FreeWAV(wav);
        return nullptr;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, format,
                                                 static_cast<Uint8>(channels), freq);
    const Uint32 inFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const Uint32 outFrame = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<Uint32>(channels);
    size_t capacity = inFrame ? size_t(length / inFrame) * outFrame * size_t(freq) / size_t(std::max(1, spec.freq)) + 65536 : 0;
    auto* out = stream && capacity ? static_cast<Uint8*>(SDL_malloc(capacity)) : nullptr;
    size_t used = 0;
    bool ok = out != nullptr;
    auto drain = [&] {
        for (int ready = SDL_AudioStreamAvailable(stream); ok && ready > 0; ready = SDL_AudioStreamAvailable(stream)) {
            if (used + size_t(ready) > capacity) {
                auto* grown = static_cast<Uint8*>(SDL_realloc(out, capacity = (used + size_t(ready)) * 2));
                if (!grown) return void(ok = false);
                out = grown;
            }
            const int got = SDL_AudioStreamGet(stream, out + used, ready);
            if (got <= 0) return void(ok = got == 0);
            used += size_t(got);
        }
    };
    constexpr Uint32 kPiece = 16384;
    for (Uint32 at = 0; ok && at < length; at += kPiece) {
        ok = SDL_AudioStreamPut(stream, wav + at, static_cast<int>(std::min(kPiece, length - at))) == 0;
        drain();
    }
    // The stream keeps back its last packet even when flushed: silence after the
    // clip pushes it out, and the result is cut to the clip's length at the new rate.
    const std::vector<Uint8> silence(kPiece, spec.silence);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
         SDL_AudioStreamFlush(stream) == 0;
    drain();
    const size_t expected = inFrame ? (size_t(length / inFrame) * size_t(freq) + size_t(spec.freq) - 1) / size_t(spec.freq) * outFrame : 0;
    ok = ok && used >= expected;
    used = expected;
    Mix_Chunk* chunk = ok && used > 0 ? static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk))) : nullptr;
    if (chunk) {
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(out, used))) out = fitted;
        chunk->allocated = 1;  // Mix_FreeChunk frees the samples with SDL_free
        chunk->abuf = out;
        chunk->alen = static_cast<Uint32>(used);
        chunk->volume = MIX_MAX_VOLUME;
    } else {
        SDL_free(out);
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(wav);
    return chunk;
}
}  // namespace

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    std::string key = clip.file.string();
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    // Through the game's one reader (a regular file, bounded), then decoded from memory.
    std::string bytes, error;
    Mix_Chunk* chunk = nullptr;
    if (!FileReader::Read(clip.file, kMaxSoundBytes, bytes, &error)) {
        Log::Error("sound \"" + clip.path + "\": " + error);
    } else {
        chunk = LoadWavInPieces(bytes);
        if (!chunk) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        // The mixer converts a clip to the device's rate and channels in a buffer
        // sized for the conversion's widest step and keeps all of it: cut to the samples.
        if (chunk && chunk->allocated && chunk->abuf && chunk->alen > 0)
            if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
        if (!chunk)
            Log::Error("sound \"" + clip.path + "\" (" + AssetPaths::Display(clip.file) + "): cannot decode: " +
                       Mix_GetError());
    }
    chunks_.emplace(std::move(key), chunk);
    return chunk;
}

// Mix_Playing also counts paused channels, so a paused voice keeps its place. With all 32 busy the
// pool grows to 64 and channel 32, the first new one, is returned; at 256 the answer is -1.
int SdlAudioBackend::FreeChannel() {
    int count = static_cast<int>(channelOwner_.size());
    for (int c = 0; c < count; ++c)
        if (!Mix_Playing(c)) return c;
    if (count >= kMaxChannels) return -1;
    int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    channelOwner_.resize(static_cast<size_t>(grown), 0);
    channelLoops_.resize(static_cast<size_t>(grown), 0);
    return count;
}

int SdlAudioBackend::ChannelOf(VoiceId id) const {
    auto it = voiceChannel_.find(id);
    if (it == voiceChannel_.end()) return -1;
    int c = it->second;
    // The channel may have passed to a newer voice, which a late stop or pause of the old one must
    // not touch.
    return channelOwner_[static_cast<size_t>(c)] == id ? c : -1;
}

void SdlAudioBackend::OnPlay(const Voice& v) {
    // Finished voices release their channels lazily: forget those now owned by others.
    std::erase_if(voiceChannel_, [&](const auto& entry) { return channelOwner_[static_cast<size_t>(entry.second)] != entry.first; });
    if (!open_ || v.clip->file.empty()) return;  // silent: a generated clip, or no device
    Mix_Chunk* chunk = ChunkFor(*v.clip);
    if (!chunk) {
        EndVoice(v.id);
        return;
    }
    int c = FreeChannel();
    if (c < 0) {
        static bool warned = false;
        if (!warned) Log::Warning("all " + std::to_string(kMaxChannels) + " sound channels are busy; dropping sounds");
        warned = true;
        // The voice is not ended, only left without a channel, so later hooks skip it.
        return;
    }
    Mix_Volume(c, MixerVolume(v.settings.volume));
    if (Mix_PlayChannel(c, chunk, v.settings.loop ? -1 : 0) < 0) return;
    // Recorded only after playback has started, so a failed start leaves the tables unchanged.
    channelOwner_[static_cast<size_t>(c)] = v.id;
    channelLoops_[static_cast<size_t>(c)] = v.settings.loop;
    voiceChannel_[v.id] = c;
}

void SdlAudioBackend::OnStop(const Voice& v) {
    // Look up before erasing, since ChannelOf reads the entry removed next.
    int c = ChannelOf(v.id);
    voiceChannel_.erase(v.id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelOwner_[static_cast<size_t>(c)] = 0;
}

void SdlAudioBackend::OnPause(const Voice& v) {
    if (int c = ChannelOf(v.id); c >= 0) Mix_Pause(c);
}

void SdlAudioBackend::OnResume(const Voice& v) {
    if (int c = ChannelOf(v.id); c >= 0) Mix_Resume(c);
}

void SdlAudioBackend::OnChange(const Voice& v) {
    int c = ChannelOf(v.id);
    if (c < 0) return;
    Mix_Volume(c, MixerVolume(v.settings.volume));
    // The loop mode is unchanged, so the volume was all there was to update.
    if (v.settings.loop == (channelLoops_[static_cast<size_t>(c)] != 0)) return;
    channelLoops_[static_cast<size_t>(c)] = v.settings.loop;
    if (!v.settings.loop) {
        // The channel loops: let it run to the end of the clip's current pass.
        double left = (v.clip->header.length() - Position(v.id)) / v.settings.pitch;
        // With 2 seconds of clip left and pitch 2, the channel expires after 1000 ms. The minimum
        // of 1 matters because the mixer takes 0 as no expiry, which would leave the loop running.
        Mix_ExpireChannel(c, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
    } else if (Mix_Chunk* chunk = Mix_GetChunk(c); chunk && Mix_Playing(c)) {
        // A one-pass channel cannot be made to loop; start it again as a loop.
        Mix_PlayChannel(c, chunk, -1);
    }
}

}  // namespace engine
