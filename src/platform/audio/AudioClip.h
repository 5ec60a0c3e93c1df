// AudioClip: a sound asset, a WAV or OGG (Vorbis or Opus) file under assets/
// ("sounds/pop.wav").
//
// Loading a clip reads only the file's header, so its length, rate and channel
// count are known without any audio device (tests and headless runs). The
// samples are decoded by the playing backend on first use, not here.
//
// A missing, unreadable or corrupt file is reported once per file with
// Log::Error naming it; Load then returns null, and a null clip plays nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"

namespace engine {

class AudioClip {
public:
    enum class Format { Wav, OggVorbis, OggOpus, Generated };

    // What a file's header says about the sound.
    struct Header {
        Format format = Format::Wav;
        int channels = 0;       // >= 1
        int frequency = 0;      // sample frames per second, > 0
        long long samples = 0;  // sample frames, >= 0
        double length() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }
    };

    // Asset name as authored ("sounds/pop.wav"); empty for a generated clip.
    std::string path;
    // The file this clip was read from; empty for a generated clip.
    std::filesystem::path file;
    Header header;

    // The file name without folder and extension ("pop"), or a generated clip's name.
    const std::string& name() const { return name_; }
    // Seconds, at pitch 1.
    float length() const { return static_cast<float>(header.length()); }

    // Reads the header of assets/<assetName> (once; cached by resolved file, so a
    // changed asset root reads the new file). On failure returns null; the error
    // naming the file goes to *error if given, else to Log::Error the first time
    // that file fails (later calls for the same file return null quietly).
    static std::shared_ptr<AudioClip> Load(const std::string& assetName, std::string* error = nullptr);
    // A clip with no file behind it (a backend plays silence for its length):
    // for tests and sounds made at run time.
    static std::shared_ptr<AudioClip> Generated(std::string name, float lengthSeconds, int frequency = 44100);
    static void ClearCache();

    // Header parsing, exposed for tests. nullopt with a reason in *error when the
    // bytes are not a sound this game can play.
    static std::optional<Header> ReadHeader(const std::filesystem::path& file, std::string* error);
    // head: the file's first bytes (all chunk headers up to and including the
    // data chunk's); fileSize: the whole file's size, which bounds the data.
    static std::optional<Header> ParseWav(std::string_view head, uint64_t fileSize, std::string* error);
    // head: the file's first bytes (at least the first page); tail: its last
    // bytes (up to 64 KiB; the whole file if smaller), holding the last page.
    static std::optional<Header> ParseOgg(std::string_view head, std::string_view tail, std::string* error);
    // Ogg's page checksum (CRC-32, polynomial 0x04c11db7, not reflected, initial 0).
    static uint32_t OggCrc(std::string_view bytes);

private:
    std::string name_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// In scene files: "sounds/pop.wav", or null for no clip. A clip that cannot be
// loaded is reported with the scene file and place, and the field stays null.
template <>
struct FieldTraits<AudioClipPtr> {
    static constexpr bool kAsset = true;  // animation may swap it (FieldInfo::setAsset)
    static const char* Kind() { return "audioclip"; }
    static void Load(AudioClipPtr& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const AudioClipPtr& v, json& out);
    static void Remap(AudioClipPtr&, const CloneMap&) {}
};

}  // namespace engine
