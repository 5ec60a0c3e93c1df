/*
 * Keeps a table of voices and works out from the clock, when asked, how far each has played;
 * nothing here steps per frame. A voice's progress is its stored offset plus the time since
 * startedAt times pitch, so a change of pitch, loop or pause first folds the elapsed part into the
 * offset. Finished voices linger in the table until a later Play, Stop or EndVoice removes them,
 * so being found does not mean still sounding. The table is updated before the output hooks run.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace engine {

namespace {

// Deliberately never destroyed: sources destroyed during process exit may still ask for it.
AudioBackend*& CurrentPtr() {
    static AudioBackend* current = new AudioBackend();
    return current;
}

VoiceId NextVoiceId() {
    static VoiceId next = 0;
    // 0 means "no voice", so when the counter wraps the id after 4294967295 is 1.
    if (++next == 0) ++next;
    return next;
}

void EnsureStaticReset() {
    static const bool registered = [] {
        Engine::RegisterStaticReset([] {
            AudioBackend::SetCurrent(nullptr);
            AudioClip::ClearCache();
        });
        return true;
    }();
    (void)registered;
}

// std::clamp would let NaN through, so non-finite volumes become silence first.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 10.0f) : 1.0f; }

}  // namespace

AudioBackend::~AudioBackend() = default;

AudioBackend& AudioBackend::Current() {
    EnsureStaticReset();
    return *CurrentPtr();
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    EnsureStaticReset();
    AudioBackend* old = CurrentPtr();
    // The replacement is in place before the old backend is deleted, so a Current() call during
    // that destruction gets the new one.
    CurrentPtr() = backend ? backend.release() : new AudioBackend();
    delete old;
}

double AudioBackend::Now() { return Time::unscaledTime(); }

AudioBackend::Voice* AudioBackend::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioBackend::Voice* AudioBackend::Find(VoiceId id) const {
    return const_cast<AudioBackend*>(this)->Find(id);
}

double AudioBackend::PositionOf(const Voice& v, double now) const {
    // With offset 2, 3 s since startedAt and pitch 1.5, played is 6.5; in a 5 s clip that reads as
    // 1.5 when looping and 5 when not.
    double played = v.offset + (v.paused ? 0.0 : std::max(0.0, now - v.startedAt) * v.settings.pitch);
    double length = v.clip->header.length();
    if (length <= 0) return 0;
    if (v.settings.loop) return std::fmod(played, length);
    return std::min(played, length);
}

bool AudioBackend::Ended(const Voice& v, double now) const {
    double length = v.clip->header.length();
    // Tested before loop and paused, so an empty clip counts as ended even then; otherwise it
    // would stay live for good.
    if (length <= 0) return true;
    if (v.settings.loop || v.paused) return false;
    return v.offset + std::max(0.0, now - v.startedAt) * v.settings.pitch >= length;
}

void AudioBackend::PruneEnded() {
    double now = Now();
    std::erase_if(voices_, [&](const Voice& v) { return Ended(v, now); });
}

VoiceId AudioBackend::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    PruneEnded();
    Voice v;
    v.id = NextVoiceId();
    v.clip = clip;
    v.settings = settings;
    v.settings.volume = Clamp01(settings.volume);
    v.settings.pitch = ClampPitch(settings.pitch);
    v.startedAt = Now();
    voices_.push_back(std::move(v));
    // The hook may end the voice (EndVoice), so copy before calling out.
    Voice started = voices_.back();
    OnPlay(started);
    // The hook may already have ended the voice, hence the new lookup. The voice's own paused flag
    // stays false, which lets SetSuspended(false) resume it.
    if (suspended_ && Find(started.id)) {
        OnPause(started);
        silencedBySuspend_.push_back(started.id);
    }
    return started.id;
}

void AudioBackend::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    // Moved out because EndVoice erases the entry v points to, while OnStop still needs its clip
    // and settings.
    Voice stopped = std::move(*v);
    EndVoice(id);
    if (!Ended(stopped, Now())) OnStop(stopped);
}

void AudioBackend::StopAll() {
    // Stop erases from voices_, so the loop runs over a copy of the ids.
    std::vector<VoiceId> ids;
    ids.reserve(voices_.size());
    for (auto& v : voices_) ids.push_back(v.id);
    for (VoiceId id : ids) Stop(id);
}

void AudioBackend::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    const double now = Now();
    if (suspended) {
        silencedBySuspend_.clear();
        for (const Voice& v : voices_)
            if (!v.paused && !Ended(v, now)) silencedBySuspend_.push_back(v.id);
        // Looked up again by id, since a hook that calls EndVoice shifts the table.
        for (VoiceId id : silencedBySuspend_)
            if (const Voice* v = Find(id)) OnPause(*v);
        return;
    }
    std::vector<VoiceId> silenced = std::move(silencedBySuspend_);
    silencedBySuspend_.clear();
    for (VoiceId id : silenced)
        if (const Voice* v = Find(id); v && !v->paused && !Ended(*v, now)) OnResume(*v);
}

void AudioBackend::Pause(VoiceId id) {
    Voice* v = Find(id);
    double now = Now();
    if (!v || v->paused || Ended(*v, now)) return;
    v->offset = v->offset + std::max(0.0, now - v->startedAt) * v->settings.pitch;
    v->paused = true;
    OnPause(*v);
}

void AudioBackend::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // Restarting the clock here keeps the paused time out of the position.
    v->startedAt = Now();
    if (suspended_) silencedBySuspend_.push_back(id);  // sounds again with the others
    else OnResume(*v);
}

void AudioBackend::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    volume = Clamp01(volume);
    if (!v || Ended(*v, Now()) || v->settings.volume == volume) return;
    v->settings.volume = volume;
    OnChange(*v);
}

void AudioBackend::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    double now = Now();
    pitch = ClampPitch(pitch);
    if (!v || Ended(*v, now) || v->settings.pitch == pitch) return;
    // A paused voice's offset is already complete and its startedAt stale. For a playing one, 4 s
    // at pitch 1 is banked as 4; without that, switching to pitch 2 would jump to 8.
    if (!v->paused) {
        v->offset += std::max(0.0, now - v->startedAt) * v->settings.pitch;
        v->startedAt = now;
    }
    v->settings.pitch = pitch;
    OnChange(*v);
}

void AudioBackend::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    double now = Now();
    if (!v || Ended(*v, now) || v->settings.loop == loop) return;
    // Carry on from the same point of the clip.
    v->offset = PositionOf(*v, now);
    // The offset now holds the wrapped position: 10 s into a looping 4 s clip becomes 2. Left at
    // 10, the voice would end the moment looping is turned off.
    v->startedAt = now;
    v->settings.loop = loop;
    OnChange(*v);
}

bool AudioBackend::IsSounding(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->paused && !Ended(*v, Now());
}

bool AudioBackend::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

double AudioBackend::Position(VoiceId id) const {
    const Voice* v = Find(id);
    // A finished, non-looping voice reports the clip's length until it is removed, then 0.
    return v ? PositionOf(*v, Now()) : 0.0;
}

size_t AudioBackend::LiveVoiceCount() const {
    double now = Now();
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !Ended(v, now); }));
}

void AudioBackend::EndVoice(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

}  // namespace engine
