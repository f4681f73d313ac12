/*
 * Brings sound files into memory as interleaved 16-bit samples and writes them out again as WAV.
 * LoadAudioClip looks at the first bytes of a file: Ogg data goes through the decode cache and
 * then stb_vorbis, anything else through ParseWav. The cache directory is one setting for the
 * process, and while it is empty the cache is neither read nor written. Cache files are named by a
 * hash of the source bytes and checked before use, and a bad or unwritable one costs a new
 * decoding, not the load. EncodeWav produces the chunk layout that ParseWav reads.
 */
#include "engine/audio/audio_clip.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_vorbis.h>

#include "engine/core/hash.hpp"
#include "engine/core/log.hpp"

namespace fc {

// The frame count is seconds times rate, so 0.5 s at 22050 gives 11025 frames, and a negative
// duration gives none. The peak of 8000 is about a quarter of the 16-bit range. A frequency of 0
// or below fills the clip with silence.
std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float frequency, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  size_t frames = static_cast<size_t>(std::max(0.0f, seconds) * sampleRate);
  clip->samples.resize(frames);
  for (size_t i = 0; i < frames; ++i)
    clip->samples[i] =
        frequency > 0 ? static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * frequency * i / sampleRate)) : 0;
  return clip;
}

namespace {

// Builds the value from its bytes, lowest first, so neither alignment nor the host's byte order
// matters. The top byte is made unsigned before the shift, because 128 or more shifted by 24 would
// not fit an int.
uint32_t ReadU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Walks the chunks after the 12-byte RIFF header and returns at the first data chunk. The format
// chunk must come before it; chunks of other kinds are stepped over.
std::shared_ptr<AudioClip> ParseWav(const std::vector<unsigned char>& bytes, const std::string& name,
                                    std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  int bits = 0, format = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    uint32_t size = ReadU32(chunk + 4);
    size_t body = pos + 8;
    // A chunk that claims more than the file holds is cut to what is left, so a truncated sound
    // still loads: 1000 bytes claimed at offset 44 of a 500-byte file become 456.
    if (body + size > bytes.size()) size = static_cast<uint32_t>(bytes.size() - body);
    // The fields read here end at byte 16, so a shorter format chunk is passed over like an
    // unknown one.
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      format = ReadU16(bytes.data() + body);
      clip->channels = ReadU16(bytes.data() + body + 2);
      clip->sampleRate = static_cast<int>(ReadU32(bytes.data() + body + 4));
      bits = ReadU16(bytes.data() + body + 14);
      haveFormat = true;
    } else if (!std::memcmp(chunk, "data", 4)) {
      // Format 1 is plain PCM. Data that arrives before any format chunk fails here too.
      if (!haveFormat || format != 1 || (bits != 8 && bits != 16) || clip->channels < 1 ||
          clip->channels > 2) {
        error = "only PCM WAV with 8 or 16 bits and 1 or 2 channels is supported";
        return nullptr;
      }
      if (bits == 16) {
        // Halving drops an odd last byte. The bytes are then copied as they stand, which relies on
        // a little-endian host.
        clip->samples.resize(size / 2);
        std::memcpy(clip->samples.data(), bytes.data() + body, clip->samples.size() * 2);
      } else {
        clip->samples.resize(size);
        // 8-bit WAV samples are unsigned with 128 as silence: 128 becomes 0, 255 becomes 32512 and
        // 0 becomes -32768.
        for (uint32_t i = 0; i < size; ++i)
          clip->samples[i] = static_cast<int16_t>((bytes[body + i] - 128) << 8);
      }
      return clip;
    }
    // Chunks start at even distances, and the pad byte is not counted in the size: a body of 5
    // bytes at 20 puts the next chunk at 26.
    pos = body + size + (size & 1);
  }
  error = "WAV file has no data chunk";
  return nullptr;
}

}  // namespace

namespace {

// Returned by reference so that SetDecodedSoundCache can write through it.
std::string& DecodeCacheDir() {
  static std::string dir;
  return dir;
}

// The cached decoding of one compressed sound: a fixed header, then the 16-bit samples.
struct CacheHeader {
  char magic[8] = {'F', 'C', 'P', 'C', 'M', 0, 0, 0};
  // The struct goes to disk as raw memory, so a change to its fields or to the sample format needs
  // a new version here; otherwise old files would be read with the wrong layout.
  uint32_t version = 1;
  uint32_t sampleRate = 0;
  uint32_t channels = 0;
  // Fills bytes 20 to 23, so the 64-bit fields start at offset 24 without hidden padding.
  uint32_t unused = 0;
  uint64_t sourceSize = 0;
  uint64_t sourceHash = 0;
  uint64_t sampleCount = 0;
  uint64_t samplesHash = 0;
};

// The hash is padded to 16 hex digits, so names are 20 characters long and fit the buffer with
// their terminator.
std::string CacheFileFor(uint64_t sourceHash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(sourceHash));
  return (std::filesystem::path(DecodeCacheDir()) / name).string();
}

// The samples cached for these source bytes; false (with the reason when a file was there but is not
// usable) when the sound must be decoded again.
bool ReadCached(const std::string& file, uint64_t sourceSize, uint64_t sourceHash, AudioClip& clip,
                std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened leaves `problem` empty, which the caller takes as an ordinary
  // miss and does not log.
  if (!in) return false;
  CacheHeader expected;
  CacheHeader header;
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
    problem = "shorter than its header";
    return false;
  }
  if (std::memcmp(header.magic, expected.magic, sizeof header.magic) != 0 ||
      header.version != expected.version) {
    problem = "not a decoded-sound file of this version";
    return false;
  }
  // The hash is already in the file name; comparing size and hash again catches a renamed file, or
  // another sound of different size with the same hash.
  if (header.sourceSize != sourceSize || header.sourceHash != sourceHash) {
    problem = "made from other sound data";
    return false;
  }
  // Checked before the resize below, so a damaged count above 2^32 ends here and not in a huge
  // allocation.
  if (header.channels < 1 || header.channels > 2 || header.sampleRate == 0 ||
      header.sampleCount > (uint64_t{1} << 32)) {
    problem = "a header with impossible values";
    return false;
  }
  clip.samples.resize(header.sampleCount);
  // The file must end exactly after the samples: a short read fails, and so does one byte too
  // many.
  if (!in.read(reinterpret_cast<char*>(clip.samples.data()),
               static_cast<std::streamsize>(header.sampleCount * sizeof(int16_t))) ||
      in.peek() != std::char_traits<char>::eof()) {
    problem = "not as long as its header says";
    return false;
  }
  if (Fnv1a(clip.samples.data(), clip.samples.size() * sizeof(int16_t)) != header.samplesHash) {
    problem = "samples that do not match their checksum";
    return false;
  }
  // Rate and channels are set only after every check. The samples may already be filled when an
  // earlier check returns false, so the caller must drop the clip then.
  clip.sampleRate = static_cast<int>(header.sampleRate);
  clip.channels = static_cast<int>(header.channels);
  return true;
}

// Failures are logged and not returned, because the caller already has the decoded samples and can
// go on without a cache file.
void WriteCached(const std::string& file, uint64_t sourceSize, uint64_t sourceHash, const AudioClip& clip) {
  CacheHeader header;
  header.sampleRate = static_cast<uint32_t>(clip.sampleRate);
  header.channels = static_cast<uint32_t>(clip.channels);
  header.sourceSize = sourceSize;
  header.sourceHash = sourceHash;
  header.sampleCount = clip.samples.size();
  header.samplesHash = Fnv1a(clip.samples.data(), clip.samples.size() * sizeof(int16_t));
  std::error_code ec;
  // The error is not looked at here: if the directory cannot be made, opening the file below fails
  // and is reported there.
  std::filesystem::create_directories(DecodeCacheDir(), ec);
  // Written aside and renamed over, so a reader (another run of the game) never sees half a file.
  const std::string temporary = file + ".tmp" + std::to_string(static_cast<long long>(getpid()));
  {
    // The process id in the name keeps two runs that decode the same sound from writing into one
    // temporary file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(clip.samples.data()),
              static_cast<std::streamsize>(clip.samples.size() * sizeof(int16_t)));
    // One test covers the open and both writes, since a failed stream stays failed.
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      LogError("audio", "cannot write the decoded sound cache " + file + "; sounds are decoded each run");
      return;
    }
  }
  // The block above has closed the stream, so its buffered bytes are written out before the file
  // takes its final name.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    LogError("audio", "cannot write the decoded sound cache " + file + "; sounds are decoded each run");
  }
}

}  // namespace

void SetDecodedSoundCache(const std::string& directory) {
  DecodeCacheDir() = directory;
}

// The content decides the format, not the extension of `path`. `name` only labels the clip.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, const std::string& name,
                                         std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4)) {
    // Decoding a minute of music costs tens of milliseconds at every scene load; its samples read back
    // from the cache in one.
    const bool cached = !DecodeCacheDir().empty();
    const uint64_t sourceHash = cached ? Fnv1a(bytes.data(), bytes.size()) : 0;
    const std::string cacheFile = cached ? CacheFileFor(sourceHash) : std::string();
    if (cached) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      std::string problem;
      // A failed read may leave samples in this clip, so it goes out of scope here and the decoder
      // fills a fresh one.
      if (ReadCached(cacheFile, bytes.size(), sourceHash, *clip, problem)) return clip;
      if (!problem.empty()) LogError("audio", cacheFile + ": " + problem + "; decoding " + path + " again");
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
      error = "cannot decode Ogg Vorbis data in " + path;
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = channels;
    clip->sampleRate = rate;
    // The decoder counts frames, not values: 1000 stereo frames are 2000 samples.
    clip->samples.assign(decoded, decoded + static_cast<size_t>(frames) * channels);
    // stb_vorbis allocates the buffer with malloc and leaves it to the caller, so it is freed once
    // the samples are copied.
    std::free(decoded);
    if (cached) WriteCached(cacheFile, bytes.size(), sourceHash, *clip);
    return clip;
  }
  auto clip = ParseWav(bytes, name, error);
  if (!clip) error = path + ": " + error;
  return clip;
}

namespace {

// Lowest byte first, as WAV wants it on any host: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

// Any bitsPerSample other than 8 is treated as 16.
std::vector<unsigned char> EncodeWav(const AudioClip& clip, int bitsPerSample) {
  const int bytesPerSample = bitsPerSample == 8 ? 1 : 2;
  const uint32_t dataSize = static_cast<uint32_t>(clip.samples.size() * bytesPerSample);
  const uint16_t channels = static_cast<uint16_t>(clip.channels);
  std::vector<unsigned char> out;
  out.reserve(44 + dataSize + 1);
  PutTag(out, "RIFF");
  // The RIFF size counts all that follows its own 8 bytes: three 8-bit samples need 36 + 3 + 1 pad
  // = 40, in a file of 48 bytes.
  PutU32(out, 36 + dataSize + (dataSize & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, channels);
  PutU32(out, static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second: 22050 Hz mono at 16 bits gives 44100.
  PutU32(out, static_cast<uint32_t>(clip.sampleRate * channels * bytesPerSample));
  PutU16(out, static_cast<uint16_t>(channels * bytesPerSample));
  PutU16(out, static_cast<uint16_t>(bytesPerSample * 8));
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (int16_t s : clip.samples) {
    if (bytesPerSample == 1) {
      // Round to the nearest 8-bit step; unsigned with 128 as silence.
      int v = (static_cast<int>(s) + 32768 + 128) >> 8;
      // Rounding can pass the top step: 32767 gives 256 and is held at 255, while 0 gives 128.
      out.push_back(static_cast<unsigned char>(std::min(v, 255)));
    } else {
      PutU16(out, static_cast<uint16_t>(s));
    }
  }
  // This pad byte is counted in the RIFF size above but not in the data chunk's own size.
  if (dataSize & 1) out.push_back(0);
  return out;
}

// Opening empties an existing file, so after a failed write its old contents are gone.
bool WriteWavFile(const AudioClip& clip, const std::string& path, std::string& error, int bitsPerSample) {
  std::vector<unsigned char> bytes = EncodeWav(clip, bitsPerSample);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot create " + path;
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace fc
