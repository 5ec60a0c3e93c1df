/*
 * Connects each AudioSource's fields to the voices it has started in the current AudioBackend.
 * Play and PlayOneShot start voices at once and enter the source in a shared list of sounding
 * sources; OnEnable only queues a start. LateFrame, hooked to the end of the frame, first plays
 * the queued sources and then has Sync push changed settings and drop finished voices. Two rules
 * hold this together: Sync must run before Track, and tracked_ must be true exactly while the
 * source is in the sounding list.
 */
#include "platform/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(AudioSource)

namespace {

struct SourceLists {
    int hookId = -1;
    float groupVolume[2] = {1, 1};  // by AudioGroup
    std::vector<Ref<AudioSource>> awakePlays;  // waiting for the end of the frame
    std::vector<Ref<AudioSource>> sounding;    // have live voices; synced every frame
    // Keeps its capacity between frames; empty except while LateFrame walks it.
    std::vector<Ref<AudioSource>> scratch;
};

SourceLists& Lists() {
    static SourceLists lists;
    return lists;
}

// Infinity counts as invalid like NaN, so it gives 0 and not 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

size_t GroupIndex(AudioGroup g) { return g == AudioGroup::Music ? 1 : 0; }

}  // namespace

void FieldTraits<AudioGroup>::Load(AudioGroup& v, const json& j, FieldLoadContext& ctx) {
    if (j == "Effects") v = AudioGroup::Effects;
    else if (j == "Music") v = AudioGroup::Music;
    else ctx.Fail("expected \"Effects\" or \"Music\"");
}

void FieldTraits<AudioGroup>::Dump(const AudioGroup& v, json& out) { out = v == AudioGroup::Music ? "Music" : "Effects"; }

void AudioSource::SetGroupVolume(AudioGroup group, float volume) {
    InstallHook();  // so the reset of the volumes is registered
    Lists().groupVolume[GroupIndex(group)] = Clamp01(volume);
}

float AudioSource::GroupVolume(AudioGroup group) { return Lists().groupVolume[GroupIndex(group)]; }

// The reset callback is registered once per process, but the hook must be added again after each
// reset, which is why hookId is tested separately on every call.
void AudioSource::InstallHook() {
    static const bool registered = [] {
        Engine::RegisterStaticReset([] {
            SourceLists& l = Lists();
            l.hookId = -1;  // Engine::Reset has removed it
            l.groupVolume[0] = l.groupVolume[1] = 1;
            l.awakePlays.clear();
            l.sounding.clear();
        });
        return true;
    }();
    (void)registered;
    if (Lists().hookId < 0) Lists().hookId = Engine::AddHook(FramePhase::LateFrame, [] { LateFrame(); });
}

void AudioSource::LateFrame() {
    SourceLists& l = Lists();
    // Swapped out, so the list may grow while it is walked.
    l.scratch.swap(l.awakePlays);
    // A source disabled and enabled again within a frame is listed twice. The first entry clears
    // the flag and the second is skipped, so it starts once. Sources queued during this walk wait
    // for the next frame.
    for (auto& r : l.scratch) {
        AudioSource* s = r.get();
        if (!s || !s->awakePlayPending_) continue;
        s->awakePlayPending_ = false;
        if (s->isActiveAndEnabled() && s->playOnAwake && s->clip) s->Play();
    }
    l.scratch.clear();
    // Runs after the queued plays, because Play may append to sounding, which must not happen
    // while erase_if walks it. Clearing tracked_ lets a later Track add the source again.
    std::erase_if(l.sounding, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        if (!s) return true;
        if (s->Sync()) return false;
        s->tracked_ = false;
        return true;
    });
}

void AudioSource::OnEnable() {
    if (!playOnAwake || !clip) return;
    InstallHook();
    if (!awakePlayPending_) {
        awakePlayPending_ = true;
        Lists().awakePlays.emplace_back(this);
    }
}

void AudioSource::OnDisable() {
    awakePlayPending_ = false;
    Stop();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on \"") + owner()->Path() + "\": " + what +
                 " ignored, the source is disabled or its object inactive");
    return false;
}

float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    // The scale may lift a quiet source, but only up to 1, and the group's volume applies after
    // that clamp: volume 0.5, scale 4 and group 0.5 give 1 * 0.5 = 0.5.
    return Clamp01(Clamp01(volume) * (std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f)) * GroupVolume(group);
}

VoiceSettings AudioSource::Settings(float scale, bool oneShot) const {
    VoiceSettings s;
    s.volume = EffectiveVolume(scale);
    s.pitch = pitch;
    s.loop = oneShot ? false : loop;
    s.oneShot = oneShot;
    s.source = owner()->Path();
    return s;
}

// Records the current settings as those the backend has. That is true for the voice just started,
// but for older ones only if Sync ran first.
void AudioSource::Track() {
    appliedVolume_ = volume;
    appliedGroupVolume_ = GroupVolume(group);
    appliedPitch_ = pitch;
    appliedMute_ = mute;
    appliedLoop_ = loop;
    if (!tracked_) {
        tracked_ = true;
        InstallHook();
        Lists().sounding.emplace_back(this);
    }
}

void AudioSource::Play() {
    // An explicit Play replaces the queued one; otherwise the clip would restart at the end of the
    // frame.
    awakePlayPending_ = false;
    if (!CanPlay("Play")) return;
    AudioBackend& backend = AudioBackend::Current();
    // Comes before the clip check, so Play with a null clip still silences the previous one.
    // One-shots carry on.
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    if (tracked_) Sync();  // one-shots still sounding take any pending change first
    voice_ = backend.Play(clip, Settings(1.0f, false));
    Track();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    AudioBackend& backend = AudioBackend::Current();
    // If pitch went from 1 to 2 since the last frame, Track would store 2 and the older voices
    // would stay at 1, as Sync would see no difference.
    if (tracked_) Sync();  // voices already sounding take any pending change first
    VoiceId id = backend.Play(oneShot, Settings(volumeScale, true));
    if (id) oneShots_.push_back({id, volumeScale});
    Track();
}

// Leaves tracked_ and the list entry alone: the next Sync finds no voices and LateFrame removes
// the source, while a Play before then reuses the entry.
void AudioSource::Stop() {
    awakePlayPending_ = false;
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    for (const OneShot& o : oneShots_) backend.Stop(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioBackend& backend = AudioBackend::Current();
    backend.Pause(voice_);
    for (const OneShot& o : oneShots_) backend.Pause(o.voice);
}

void AudioSource::UnPause() {
    if (!CanPlay("UnPause")) return;
    AudioBackend& backend = AudioBackend::Current();
    backend.Resume(voice_);
    for (const OneShot& o : oneShots_) backend.Resume(o.voice);
}

bool AudioSource::isPlaying() const { return AudioBackend::Current().IsSounding(voice_); }

float AudioSource::time() const { return static_cast<float>(AudioBackend::Current().Position(voice_)); }

bool AudioSource::Sync() {
    AudioBackend& backend = AudioBackend::Current();
    // Paused voices count as live; otherwise they would be forgotten here and UnPause could not
    // reach them.
    auto live = [&](VoiceId id) { return backend.IsSounding(id) || backend.IsPaused(id); };
    std::erase_if(oneShots_, [&](const OneShot& o) { return !live(o.voice); });
    if (voice_ && !live(voice_)) voice_ = 0;
    if (!voice_ && oneShots_.empty()) return false;
    const float groupVolume = GroupVolume(group);
    if (volume != appliedVolume_ || mute != appliedMute_ || groupVolume != appliedGroupVolume_) {
        if (voice_) backend.SetVolume(voice_, EffectiveVolume(1.0f));
        // Each one-shot keeps its own scale, so its volume is worked out afresh from the source's
        // new one.
        for (const OneShot& o : oneShots_) backend.SetVolume(o.voice, EffectiveVolume(o.scale));
    }
    if (pitch != appliedPitch_) {
        if (voice_) backend.SetPitch(voice_, pitch);
        for (const OneShot& o : oneShots_) backend.SetPitch(o.voice, pitch);
    }
    if (loop != appliedLoop_ && voice_) backend.SetLoop(voice_, loop);
    appliedVolume_ = volume;
    appliedGroupVolume_ = groupVolume;
    appliedPitch_ = pitch;
    appliedMute_ = mute;
    appliedLoop_ = loop;
    return true;
}

}  // namespace engine
