// Sound files read by AudioClip: lengths from WAV and Ogg headers, and the
// files it refuses with a reason.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"
#include "support/EngineFixture.h"
#include "support/SoundFiles.h"

using namespace engine;
using namespace soundfiles;

namespace {

// Sound files live in a fresh temporary asset folder for each test.
class AudioClipTest : public EngineFixture {
protected:
    // The ASSERT stops the setup when the folder cannot be made, and errno then tells why.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(assets.Open("playhouse-clip")) << std::strerror(errno);
    }
    // Keeps the folder in place until the engine has been torn down.
    void TearDown() override {
        EngineFixture::TearDown();
        assets.Close();
    }
    void Write(const std::string& name, const std::string& bytes) { assets.Write(name, bytes); }
    TempAssets assets;
};

}  // namespace

TEST_F(AudioClipTest, WavHeadersGiveTheClipLength) {
    std::string list = Chunk("LIST", "INFOISFT\x05\0\0\0odd!!");  // odd size: padded
    std::string ext;
    {
        // Two channels of 24 bits make 6 bytes per sample frame. The 22 written next is the size
        // of what follows it: 2 + 4 + 2 + 14 bytes.
        std::string f = Fmt(0xFFFE, 2, 48000, 24, 6);
        Put16(f, 22);
        Put16(f, 24);
        Put32(f, 3);
        Put16(f, 1);  // sub-format: PCM
        f += std::string(14, '\0');
        ext = Chunk("fmt ", f);
    }
    std::string ima = Fmt(0x11, 1, 22050, 4, 256);
    Put16(ima, 2);
    // A mono block of 256 bytes holds 505 samples: one in its 4 byte header and two in each of the
    // other 252 bytes.
    Put16(ima, 505);
    std::string fact;
    // The data below is two blocks, or 1010 samples, so a result of 1000 can only come from this
    // count and not from the data size.
    Put32(fact, 1000);
    struct Case {
        const char* name;
        std::string bytes;
        int channels, frequency;
        long long samples;
    };
    // Samples are counted per channel: 8 * 441 bytes of stereo float at 8 bytes a frame give 441.
    // In the truncated case the headers take 44 bytes (12 + 24 + 8), and the 1000 bytes left of
    // the announced 4000 give 500 samples of 2 bytes.
    std::vector<Case> cases = {
        {"16-bit mono", PcmWav(1, 8000, 16, 4000), 1, 8000, 4000},
        {"8-bit stereo", PcmWav(2, 22050, 8, 11025), 2, 22050, 11025},
        {"float stereo", Riff(Chunk("fmt ", Fmt(3, 2, 44100, 32, 8)) + Chunk("data", std::string(8 * 441, '\0'))), 2, 44100, 441},
        {"extensible 24-bit", Riff(ext + Chunk("data", std::string(6 * 480, '\0'))), 2, 48000, 480},
        {"a padded chunk before the data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16, 2)) + list + Chunk("data", std::string(200, '\0'))), 1, 8000, 100},
        {"truncated data plays what is there",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16, 2)) + Chunk("data", std::string(4000, '\0'))).substr(0, 44 + 1000), 1, 8000, 500},
        {"IMA ADPCM counts by its fact chunk", Riff(Chunk("fmt ", ima) + Chunk("fact", fact) + Chunk("data", std::string(512, '\0'))), 1, 22050, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes to the same path, so without this a clip cached by an earlier case
        // could be returned.
        AudioClip::ClearCache();
        Write("sounds/t.wav", c.bytes);
        AudioClipPtr clip = AudioClip::Load("sounds/t.wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->header.format, AudioClip::Format::Wav);
        EXPECT_EQ(clip->header.channels, c.channels);
        EXPECT_EQ(clip->header.frequency, c.frequency);
        EXPECT_EQ(clip->header.samples, c.samples);
    }
}

TEST_F(AudioClipTest, BrokenSoundFilesAreRefusedWithAReason) {
    std::string fmt16 = Chunk("fmt ", Fmt(1, 1, 8000, 16, 2));
    std::string data = Chunk("data", std::string(16, '\0'));
    struct Case {
        const char* name;
        std::string bytes;
        // A piece of the expected error message, so that a file refused for the wrong reason fails
        // the test.
        const char* reason;
    };
    // Each file breaks one rule. Two channels of 16 bits need blocks of 4 bytes, not 2. A cut at
    // byte 44 leaves the data header with no data at all, unlike the shortened file above that
    // still plays. The damaged Ogg page has one bit flipped after its checksum was made.
    std::vector<Case> cases = {
        {"empty file", "", "not a WAV or OGG"},
        {"text", "hello, this is not a sound", "not a WAV or OGG"},
        {"RIFF but not WAVE", "RIFF\x10\0\0\0AVI LIST", "not a WAV"},
        {"no format chunk", Riff(data), "before its format"},
        {"format but no data", Riff(fmt16), "no data chunk"},
        {"short format chunk", Riff(Chunk("fmt ", "\x01\0\x01\0") + data), "too short"},
        {"zero channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 16, 2)) + data), "0 channels"},
        {"zero rate", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16, 2)) + data), "0 Hz"},
        {"block size disagrees with the bits", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16, 2)) + data), "not playable"},
        {"cut off where the data starts", Riff(fmt16 + Chunk("data", std::string(16, '\0'))).substr(0, 44), "cut short"},
        {"MP3 inside WAV", Riff(Chunk("fmt ", Fmt(0x55, 1, 8000, 0, 1)) + data), "not supported"},
        {"ADPCM without a count", Riff(Chunk("fmt ", Fmt(0x11, 1, 8000, 4, 256)) + Chunk("data", std::string(512, '\0'))),
         "without a sample count"},
        {"Ogg with a damaged first page", [] { std::string f = OggFile(VorbisId(2, 44100), 44100); f[40] ^= 1; return f; }(), "damaged"},
        {"Ogg of another codec", OggFile("\x80theora....................................", 10), "neither Vorbis nor Opus"},
        {"Ogg cut before its last page", OggFile(VorbisId(2, 44100), 44100).substr(0, 58 + 30), "no complete Ogg page"},
        {"Vorbis with no channels", OggFile(VorbisId(0, 44100), 44100), "0 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip::ClearCache();
        Write("sounds/bad.snd", c.bytes);
        // A new capture for each case, so the count of exactly one error starts from zero.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load("sounds/bad.snd"), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("sounds/bad.snd"));
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines[0].text;
    }
}

TEST_F(AudioClipTest, OggLengthComesFromTheLastGranulePosition) {
    EXPECT_EQ(AudioClip::OggCrc("123456789"), 0x89A1897Fu) << "Ogg's checksum check value";

    const uint32_t serial = 0x1234;
    // The extra page claims 99999 samples but is cut off after 50 bytes, before its 40 byte body
    // is complete. The reader must fall back to the last whole page, at 66150.
    std::string torn = OggFile(VorbisId(2, 44100), 66150) + OggPage(0, 99999, serial, 9, std::string(40, 'z')).substr(0, 50);
    // This page is whole but carries another serial number; taking the last page without looking
    // at the serial would give 999999.
    std::string otherStream = OggFile(VorbisId(2, 44100), 66150) + OggPage(0x06, 999999, 0x9999, 0, std::string(10, 'q'));
    struct Case {
        const char* name;
        std::string bytes;
        AudioClip::Format format;
        int channels, frequency;
        long long samples;
    };
    // The last page's position is the length: 66150 at 44100 Hz is 1.5 s. For Opus the pre-skip is
    // taken off first, 48312 - 312 = 48000, which is one second at 48 kHz.
    std::vector<Case> cases = {
        {"Vorbis", OggFile(VorbisId(2, 44100), 66150), AudioClip::Format::OggVorbis, 2, 44100, 66150},
        {"Vorbis larger than the bytes read at each end", OggFile(VorbisId(1, 22050), 220500, 3, 60000),
         AudioClip::Format::OggVorbis, 1, 22050, 220500},
        {"a torn last page is skipped", torn, AudioClip::Format::OggVorbis, 2, 44100, 66150},
        {"another stream's page is not ours", otherStream, AudioClip::Format::OggVorbis, 2, 44100, 66150},
        {"Opus counts at 48 kHz after its pre-skip", OggFile(OpusHead(2, 312), 48312), AudioClip::Format::OggOpus, 2, 48000, 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip::ClearCache();
        Write("sounds/t.ogg", c.bytes);
        AudioClipPtr clip = AudioClip::Load("sounds/t.ogg");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->header.format, c.format);
        EXPECT_EQ(clip->header.channels, c.channels);
        EXPECT_EQ(clip->header.frequency, c.frequency);
        EXPECT_EQ(clip->header.samples, c.samples);
    }
}
