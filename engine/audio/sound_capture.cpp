/*
 * Opens a loopback device, hands its ownership to the engine's audio system and keeps a reference
 * for pulling frames out of it. Each Advance turns elapsed seconds into whole stereo frames and
 * appends them to one growing clip.
 */
#include "engine/audio/sound_capture.hpp"

#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal/openal_backend.hpp"

namespace fc {

std::unique_ptr<SoundCapture> SoundCapture::Start(Runtime& engine, std::string& error, int sampleRate) {
  OpenAlBackend::Options options;
  options.loopback = true;
  options.sampleRate = sampleRate;
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(options, error);
  if (!backend) return nullptr;
  // Taken before the move below, which leaves `backend` empty.
  OpenAlBackend& output = *backend;
  AudioSystem::Install(engine, std::move(backend));
  return std::unique_ptr<SoundCapture>(new SoundCapture(output, sampleRate));
}

SoundCapture::SoundCapture(OpenAlBackend& output, int sampleRate) : output_(output) {
  clip_.name = "capture";
  clip_.sampleRate = sampleRate;
  clip_.channels = 2;
}

SoundCapture::~SoundCapture() = default;

void SoundCapture::Advance(double seconds) {
  if (seconds <= 0) return;
  // At 22050 Hz a step of 1/60 s owes 367.5 frames: 367 are rendered now, and the 0.5 kept back
  // makes the next step 368.
  owed_ += seconds * clip_.sampleRate;
  const double whole = std::floor(owed_);
  owed_ -= whole;
  const auto frames = static_cast<size_t>(whole);
  if (frames == 0) return;
  const size_t at = clip_.samples.size();
  clip_.samples.resize(at + frames * 2);
  output_.Render(clip_.samples.data() + at, static_cast<int>(frames));
}

}  // namespace fc
