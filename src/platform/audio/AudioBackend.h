// AudioBackend: where sounds go. One process-wide current backend; the engine
// starts with a silent one (this class itself), the window front end installs
// the SDL mixer, tests and headless runs a RecordingAudioBackend.
//
// The backend owns the voices: one voice is one clip sounding once (or looping)
// for one source. Whether a voice still sounds is decided here, from the clip's
// length and the frame clock, so every backend (silent, recording, SDL) answers
// isPlaying the same way and headless runs stay deterministic:
//   - time is Time::unscaledTime(): game frames, not the time scale (sounds keep
//     playing while the game is paused by a time scale of 0);
//   - a voice advances pitch clip-seconds per second and, unless it loops, ends
//     when it reaches the clip's length; a paused voice does not advance;
//   - a looping voice of a zero-length clip never sounds.
// Subclasses produce the sound through the On* hooks; they may end a voice early
// with EndVoice (for instance when its samples cannot be decoded).
//
// Game thread only. Voice ids are unique across backends, so an id kept from a
// replaced backend reads as not sounding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;  // 0: no voice

struct VoiceSettings {
    float volume = 1;     // 0..1, final: the source's volume times any one-shot scale, 0 when muted
    float pitch = 1;      // playback speed, > 0
    bool loop = false;
    bool oneShot = false;  // started by PlayOneShot
    std::string source;    // path of the playing object ("Level0/Kitchen/Radio"), for records and messages
};

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend();

    // The current backend; never null.
    static AudioBackend& Current();
    // Replaces the current backend (null: a silent one). The old one is destroyed,
    // and its voices with it. Engine::Reset installs a silent one.
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);

    // Starts clip; returns 0 (and plays nothing) for a null clip.
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings);
    // Ends a voice now; an unknown or finished voice is ignored.
    void Stop(VoiceId id);
    void StopAll();
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    // Changes a live voice; ignored for unknown or finished ones.
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);

    // True while the voice sounds: started, not stopped, not paused, not past its end.
    bool IsSounding(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into the clip (wrapped for loops); 0 for an unknown voice.
    double Position(VoiceId id) const;
    // Voices not yet stopped or finished.
    size_t LiveVoiceCount() const;

    // The whole output falls silent while the game cannot be seen (its window
    // minimized or hidden) and sounds again when it can. Suspending pauses every
    // voice sounding then at the output (OnPause); resuming resumes those that
    // still live (OnResume). Voices keep their own paused flags, so a voice the
    // game paused stays paused. No frames run meanwhile, so voice clocks stand
    // still too. A voice started while suspended waits, paused, with the others.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

protected:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        VoiceSettings settings;
        double startedAt = 0;  // clock time of the last start or resume
        double offset = 0;     // clip seconds played before startedAt
        bool paused = false;
    };

    // Output hooks, called after the voice table changed. A silent backend ignores them.
    virtual void OnPlay(const Voice&) {}
    virtual void OnStop(const Voice&) {}  // only for a voice that was live (sounding or paused)
    virtual void OnPause(const Voice&) {}
    virtual void OnResume(const Voice&) {}
    virtual void OnChange(const Voice&) {}  // volume, pitch or loop of a live voice changed

    // Forgets a voice without calling OnStop (the output has already let it go).
    void EndVoice(VoiceId id);
    static double Now();
    const std::vector<Voice>& voices() const { return voices_; }

private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool Ended(const Voice& v, double now) const;
    double PositionOf(const Voice& v, double now) const;
    void PruneEnded();

    std::vector<Voice> voices_;
    bool suspended_ = false;
    std::vector<VoiceId> silencedBySuspend_;  // voices paused at the output by SetSuspended(true)
};

}  // namespace engine
