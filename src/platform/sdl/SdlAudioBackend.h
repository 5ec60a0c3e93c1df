// SdlAudioBackend: sounds through SDL2_mixer, for the window front end.
//
//     engine::AudioBackend::SetCurrent(std::make_unique<engine::SdlAudioBackend>());
//     ... run ...
//     engine::AudioBackend::SetCurrent(nullptr);   // before SDL_Quit
//
// Construction never fails. If no audio device can be opened it retries with
// SDL's "dummy" driver (SDL_AUDIODRIVER=dummy), and if that fails too the game
// runs silently; either way one warning says so. Timing (isPlaying, time) is the
// base class's, so the game behaves the same with or without a device.
//
// Every voice gets a mixer channel of its own (one-shots overlap, each source's
// loop is a looping channel); channels are added as needed up to 256. Samples
// are decoded on a clip's first play and kept; a file that cannot be decoded is
// reported once and its voices end at once. Pitch is not applied to the sound
// (the mixer has no resampling per channel); it still sets the voice's timing.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    // A device is open (a real one, or the dummy driver's).
    bool open() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
    const std::string& driver() const { return driver_; }

protected:
    void OnPlay(const Voice& v) override;
    void OnStop(const Voice& v) override;
    void OnPause(const Voice& v) override;
    void OnResume(const Voice& v) override;
    void OnChange(const Voice& v) override;

private:
    bool TryOpen(std::string* error);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId id) const;  // -1 if the voice has no channel any more

    bool open_ = false;
    std::string driver_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not decode
    std::vector<VoiceId> channelOwner_;                   // channel -> voice playing on it
    std::vector<char> channelLoops_;                      // channel -> started as a loop
    std::unordered_map<VoiceId, int> voiceChannel_;
};

}  // namespace engine
