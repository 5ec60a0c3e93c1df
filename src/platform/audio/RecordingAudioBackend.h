// RecordingAudioBackend: a silent backend that writes down what it was asked to
// sound, for tests and headless runs. Timing (isPlaying, time) follows the same
// rules as every backend (AudioBackend.h).
//
//     auto& audio = engine::RecordingAudioBackend::Install();
//     ... run frames ...
//     EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::OneShot, "sounds/pop.wav"), 1u);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, Resume, Change };
    Kind kind = Kind::Play;
    std::string clip;    // the clip's asset name ("sounds/pop.wav"), or a generated clip's name
    std::string source;  // path of the playing object
    float volume = 1;    // final volume of the voice at that moment
    float pitch = 1;
    bool loop = false;
    double time = 0;     // Time::unscaledTime() when it happened
    uint64_t frame = 0;  // Time::frameCount() when it happened
    VoiceId voice = 0;
};

class RecordingAudioBackend : public AudioBackend {
public:
    // Makes a new recording backend the current one and returns it.
    static RecordingAudioBackend& Install();
    // The current backend if it is a recording one, else null.
    static RecordingAudioBackend* Current();

    // Every event since creation or Clear, in order. A Stop is recorded only for a
    // voice that was still sounding or paused; a clip that ended by itself is not.
    const std::vector<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // Events of one kind, of one clip if clip is not empty.
    std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind, std::string_view clip = {}) const;
    size_t Count(AudioEvent::Kind kind, std::string_view clip = {}) const;

    static const char* KindName(AudioEvent::Kind kind);

protected:
    void OnPlay(const Voice& v) override;
    void OnStop(const Voice& v) override;
    void OnPause(const Voice& v) override;
    void OnResume(const Voice& v) override;
    void OnChange(const Voice& v) override;

private:
    void Record(AudioEvent::Kind kind, const Voice& v);
    std::vector<AudioEvent> events_;
};

}  // namespace engine
