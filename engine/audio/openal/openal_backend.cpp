/*
 * Plays voices through OpenAL, on a sound device or on a loopback device that renders into memory.
 * Open builds the device and the current context that the later calls rely on. StartVoice then
 * joins an uploaded buffer, shared by the voices of one clip, to a source taken from a pool, and
 * Apply carries the voice's state to that source at the start and on each update. StopVoice hands
 * the source back to the pool, and EndFrame drops buffers whose clips are gone.
 */
#include "engine/audio/openal/openal_backend.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/openal/al_loopback.hpp"
#include "engine/audio/openal/al_objects.hpp"
#include "engine/core/log.hpp"

namespace fc {

namespace {

// The engine's world is left-handed (+Z forward); OpenAL's is right-handed (-Z forward). Mirroring Z
// keeps left on the left.
void ToAl(const glm::vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Without a sound card, ALSA and OpenAL Soft write a page of errors to stderr while the device opens;
// the engine says it in one line of its own, so their output is held back meanwhile. A developer who sets
// ALSOFT_LOGLEVEL to look into the device sees all of it.
class QuietStderr {
 public:
  QuietStderr() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    // Text already buffered goes out to the real stderr before the descriptor is switched.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If only /dev/null failed to open, saved_ stays set and the destructor merely puts the same
    // stderr back and closes the copy.
    if (saved_ < 0 || null < 0) {
      if (null >= 0) ::close(null);
      return;
    }
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed while stderr still points at /dev/null, so text buffered in the meantime is dropped
    // instead of appearing after the restore.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// Members are destroyed in reverse order, so the context goes before the device it belongs to,
// even when Open returns early. Keep device declared before context, and both before the
// containers of sources and buffers.
struct OpenAlBackend::Impl {
  struct Voice {
    al::Source source;
    // Holding the clip keeps its cached buffer from expiring in EndFrame while the source still
    // plays it. OpenAL does not delete a buffer that is attached to a source.
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;  // asked to play (not paused)
  };

  struct CachedBuffer {
    // Weak, so that the cache does not keep a clip alive; it also tells a live clip from a new one
    // at the same address.
    std::weak_ptr<const AudioClip> clip;
    al::Buffer buffer;
  };

  Options options;
  al::Device device;
  al::Context context;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  std::string deviceName;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers;
  std::unordered_map<VoiceId, Voice> voices;
  std::vector<al::Source> spareSources;
  // Sources generated so far, in use or spare. It does not drop when a voice stops, because the
  // source is kept for reuse.
  int sourceCount = 0;
  VoiceId nextVoice = 1;
  // These two flags limit each message to once per backend, since a failed start can be repeated
  // every frame.
  bool reportedFull = false;
  bool reportedUpload = false;

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  al::Source TakeSource();
  void Apply(Voice& voice, const VoiceState& state);
};

// Returns the clip's buffer, uploading it on first use, or 0 when the samples cannot be used.
// Failures are not cached, so the next call tries again.
ALuint OpenAlBackend::Impl::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers.find(clip.get());
  // A new clip at the address of one that is gone gets a fresh upload.
  if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.buffer.id();
  // The stale entry must go first, because emplace below would leave an existing key untouched and
  // the new buffer would be lost.
  if (it != buffers.end()) buffers.erase(it);
  if (clip->samples.empty() || clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2))
    return 0;
  al::Buffer buffer = al::Buffer::Generate();
  if (!buffer.valid()) return 0;
  // Clears any earlier error, so that the check after the upload speaks of this upload alone.
  alGetError();
  alBufferData(buffer.id(), clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    if (!reportedUpload) LogError("audio", "OpenAL refused the samples of sound \"" + clip->name + "\"");
    reportedUpload = true;
    return 0;
  }
  ALuint id = buffer.id();
  buffers.emplace(clip.get(), CachedBuffer{clip, std::move(buffer)});
  return id;
}

// Prefers a spare source and generates a new one only below maxVoices. The result is invalid when
// the limit is reached or OpenAL has no more, so callers check valid().
al::Source OpenAlBackend::Impl::TakeSource() {
  if (!spareSources.empty()) {
    al::Source s = std::move(spareSources.back());
    spareSources.pop_back();
    return s;
  }
  if (sourceCount >= options.maxVoices) return {};
  al::Source s = al::Source::Generate();
  if (!s.valid()) return s;
  ++sourceCount;
  // Sounds fade from full at 1 unit to a tenth at 10 and stop fading at 500, as game data expects.
  alSourcef(s.id(), AL_REFERENCE_DISTANCE, 1.0f);
  alSourcef(s.id(), AL_MAX_DISTANCE, 500.0f);
  alSourcef(s.id(), AL_ROLLOFF_FACTOR, 1.0f);
  return s;
}

void OpenAlBackend::Impl::Apply(Voice& voice, const VoiceState& state) {
  ALuint id = voice.source.id();
  // OpenAL takes no pitch of 0; a held sound is silent instead.
  float gain = state.pitch > 0.0f ? state.gain : 0.0f;
  alSourcef(id, AL_GAIN, std::max(0.0f, gain));
  // The lower bound also covers a held sound: pitch 0 becomes 0.01, so the source creeps forward
  // silently rather than standing still.
  alSourcef(id, AL_PITCH, std::clamp(state.pitch, 0.01f, 16.0f));
  ALfloat position[3] = {0.0f, 0.0f, 0.0f};
  if (state.spatial) ToAl(state.position, position);
  alSourcei(id, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
  // A sound that is not spatial sits at the origin relative to the listener, so its distance is 0
  // and moving the listener does not change it.
  alSourcei(id, AL_SOURCE_RELATIVE, state.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(id, AL_POSITION, position);
  bool play = !state.paused;
  // Acts only on a change, because alSourcePlay on a source that is already playing starts it
  // again from the beginning.
  if (play != voice.playing) {
    if (play)
      alSourcePlay(id);
    else
      alSourcePause(id);
    voice.playing = play;
  }
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before the buffers they play, both before the context and the device.
  impl_->voices.clear();
  impl_->spareSources.clear();
  impl_->buffers.clear();
}

// On failure returns nullptr with the reason in error, and what was opened so far is released by
// impl. Stderr stays redirected until the function returns.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const Options& options, std::string& error) {
  QuietStderr quiet;
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // A null name asks OpenAL for its default device.
  const ALCchar* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
  std::vector<ALCint> attributes;
  if (options.loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
      return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    impl->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !impl->renderSamples) {
      error = "OpenAL lacks the loopback entry points";
      return nullptr;
    }
    impl->device = al::Device(openLoopback(name));
    if (!impl->device) {
      error = "cannot open an OpenAL loopback device";
      return nullptr;
    }
    if (!formatSupported(impl->device.get(), options.sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
      error =
          "the loopback device cannot render 16-bit stereo at " + std::to_string(options.sampleRate) + " Hz";
      return nullptr;
    }
    // Pairs of key and value. A loopback device has no output format of its own, so the context
    // must be told which one to render.
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                  ALC_SHORT_SOFT,           ALC_FREQUENCY,   options.sampleRate};
    impl->deviceName = "loopback at " + std::to_string(options.sampleRate) + " Hz";
  } else {
    impl->device = al::Device(alcOpenDevice(name));
    if (!impl->device) {
      error = "cannot open the sound device" + (name ? " \"" + options.deviceName + "\"" : std::string());
      return nullptr;
    }
    const ALCchar* opened = alcGetString(impl->device.get(), ALC_DEVICE_SPECIFIER);
    impl->deviceName = opened ? opened : "default device";
  }
  // The zero ends the list; for an ordinary device it is the whole list.
  attributes.push_back(0);
  // The al::Context constructor makes the context current, which alDistanceModel below and the
  // later al calls need.
  impl->context = al::Context(alcCreateContext(impl->device.get(), attributes.data()));
  if (!impl->context) {
    error = "cannot create an OpenAL context on " + impl->deviceName;
    return nullptr;
  }
  // Gain is 1 / (1 + (d - 1)) with the distances set in TakeSource: 0.5 at 2 units, and held at
  // 0.002 from 500 on.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::string OpenAlBackend::description() const {
  return "OpenAL Soft, " + impl_->deviceName;
}

bool OpenAlBackend::isLoopback() const {
  return impl_->renderSamples != nullptr;
}

// Returns 0 when nothing could be started. AudioSystem::Sync keeps that 0 as the voice's id and so
// tries again next frame, at the position the sound has reached by then.
VoiceId OpenAlBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, float offset,
                                  const VoiceState& state) {
  if (!clip) return 0;
  ALuint buffer = impl_->BufferFor(clip);
  if (!buffer) return 0;
  Impl::Voice voice;
  voice.source = impl_->TakeSource();
  if (!voice.source.valid()) {
    if (!impl_->reportedFull)
      LogInfo("audio",
              "more than " + std::to_string(impl_->sourceCount) + " sounds at once; later ones wait");
    impl_->reportedFull = true;
    return 0;
  }
  voice.clip = clip;
  ALuint id = voice.source.id();
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  // Set after the buffer, which the offset refers to, and before Apply starts playback. A voice
  // that begins paused keeps the offset until its first play.
  alSourcef(id, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip->length()));
  impl_->Apply(voice, state);
  VoiceId handle = impl_->nextVoice++;
  impl_->voices.emplace(handle, std::move(voice));
  return handle;
}

void OpenAlBackend::UpdateVoice(VoiceId voice, const VoiceState& state) {
  auto it = impl_->voices.find(voice);
  if (it != impl_->voices.end()) impl_->Apply(it->second, state);
}

// Stops the voice and recycles its source. Detaching the buffer lets EndFrame delete it later, and
// Apply sets the source's state afresh for its next voice.
void OpenAlBackend::StopVoice(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  ALuint id = it->second.source.id();
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, 0);
  impl_->spareSources.push_back(std::move(it->second.source));
  impl_->voices.erase(it);
}

void OpenAlBackend::SetListener(const ListenerState& listener) {
  ALfloat position[3];
  ToAl(listener.position, position);
  // OpenAL wants six floats, the forward vector followed by the up vector.
  ALfloat orientation[6];
  ToAl(listener.forward, orientation);
  ToAl(listener.up, orientation + 3);
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::clamp(listener.gain, 0.0f, 1.0f));
}

void OpenAlBackend::EndFrame() {
  // Buffers of clips nobody holds any more are given back.
  for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();)
    it = it->second.clip.expired() ? impl_->buffers.erase(it) : std::next(it);
}

// Asks OpenAL rather than the voice's own flag, so a sound that ran to its end reads false while
// its entry is still in the map.
bool OpenAlBackend::IsVoicePlaying(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return false;
  ALint state = 0;
  alGetSourcei(it->second.source.id(), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

int OpenAlBackend::voiceCount() const {
  return static_cast<int>(impl_->voices.size());
}

// Writes 16-bit stereo, so out needs room for 2 × frames values: 480 frames take 960. Returns
// false without touching out on an ordinary device.
bool OpenAlBackend::Render(int16_t* out, int frames) {
  if (!impl_->renderSamples) return false;
  impl_->renderSamples(impl_->device.get(), out, frames);
  return true;
}

}  // namespace fc
