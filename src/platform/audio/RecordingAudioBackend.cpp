/*
 * Keeps a log of what the audio backend's voices do, for later queries. Each On... callback passes
 * its voice to Record, which appends a snapshot to events_ in call order; EventsOf and Count then
 * filter that list by kind and clip.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/scene/Time.h"

namespace engine {

RecordingAudioBackend& RecordingAudioBackend::Install() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves backend null.
    RecordingAudioBackend& ref = *backend;
    AudioBackend::SetCurrent(std::move(backend));
    return ref;
}

// Gives null when the current backend is of another type, so callers must check the result.
RecordingAudioBackend* RecordingAudioBackend::Current() {
    return dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current());
}

// An empty clip name matches every clip. The events are copied, so the result stays unchanged as
// more are recorded.
std::vector<AudioEvent> RecordingAudioBackend::EventsOf(AudioEvent::Kind kind, std::string_view clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

size_t RecordingAudioBackend::Count(AudioEvent::Kind kind, std::string_view clip) const {
    size_t n = 0;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

const char* RecordingAudioBackend::KindName(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play: return "play";
        case AudioEvent::Kind::OneShot: return "one-shot";
        case AudioEvent::Kind::Stop: return "stop";
        case AudioEvent::Kind::Pause: return "pause";
        case AudioEvent::Kind::Resume: return "resume";
        case AudioEvent::Kind::Change: return "change";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about a
    // kind left out above.
    return "?";
}

void RecordingAudioBackend::Record(AudioEvent::Kind kind, const Voice& v) {
    AudioEvent e;
    e.kind = kind;
    // Generated clips have no path, so they are recorded, and must be looked up, by name.
    e.clip = v.clip->path.empty() ? v.clip->name() : v.clip->path;
    e.source = v.settings.source;
    e.volume = v.settings.volume;
    e.pitch = v.settings.pitch;
    e.loop = v.settings.loop;
    e.time = Time::unscaledTime();
    e.frame = Time::frameCount();
    e.voice = v.id;
    events_.push_back(std::move(e));
}

void RecordingAudioBackend::OnPlay(const Voice& v) {
    // One-shots get their own kind, so counting Play events leaves them out.
    Record(v.settings.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, v);
}
void RecordingAudioBackend::OnStop(const Voice& v) { Record(AudioEvent::Kind::Stop, v); }
void RecordingAudioBackend::OnPause(const Voice& v) { Record(AudioEvent::Kind::Pause, v); }
void RecordingAudioBackend::OnResume(const Voice& v) { Record(AudioEvent::Kind::Resume, v); }
void RecordingAudioBackend::OnChange(const Voice& v) { Record(AudioEvent::Kind::Change, v); }

}  // namespace engine
