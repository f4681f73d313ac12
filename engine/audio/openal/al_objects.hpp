#pragma once

#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

namespace fc::al {

// Owners of OpenAL objects: each deletes its object when it goes, and moves but never copies. Only the
// OpenAL backend sees these.

class Device {
 public:
  Device() = default;
  explicit Device(ALCdevice* device) : device_(device) {}
  Device(Device&& other) noexcept : device_(std::exchange(other.device_, nullptr)) {}
  Device& operator=(Device&& other) noexcept {
    std::swap(device_, other.device_);
    return *this;
  }
  ~Device() {
    if (device_) alcCloseDevice(device_);
  }
  ALCdevice* get() const { return device_; }
  explicit operator bool() const { return device_ != nullptr; }

 private:
  ALCdevice* device_ = nullptr;
};

// Made current when created; no longer current when it goes.
class Context {
 public:
  Context() = default;
  explicit Context(ALCcontext* context) : context_(context) {
    if (context_) alcMakeContextCurrent(context_);
  }
  Context(Context&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}
  Context& operator=(Context&& other) noexcept {
    std::swap(context_, other.context_);
    return *this;
  }
  ~Context() {
    if (!context_) return;
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  ALCcontext* get() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  ALCcontext* context_ = nullptr;
};

// A buffer or a source name, with the matching alGen/alDelete pair.
template <void (*Gen)(ALsizei, ALuint*), void (*Delete)(ALsizei, const ALuint*)>
class Name {
 public:
  Name() = default;
  // Generates one; check valid() (alGen fails when the device has no more).
  static Name Generate() {
    Name n;
    alGetError();
    ALuint id = 0;
    Gen(1, &id);
    if (alGetError() == AL_NO_ERROR) n.id_ = id;
    return n;
  }
  Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Name& operator=(Name&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
  }
  ~Name() {
    if (id_) Delete(1, &id_);
  }
  ALuint id() const { return id_; }
  bool valid() const { return id_ != 0; }

 private:
  ALuint id_ = 0;
};

inline void GenBuffers(ALsizei n, ALuint* ids) {
  alGenBuffers(n, ids);
}
inline void DeleteBuffers(ALsizei n, const ALuint* ids) {
  alDeleteBuffers(n, ids);
}
inline void GenSources(ALsizei n, ALuint* ids) {
  alGenSources(n, ids);
}
inline void DeleteSources(ALsizei n, const ALuint* ids) {
  alSourceStop(*ids);
  alDeleteSources(n, ids);
}

using Buffer = Name<GenBuffers, DeleteBuffers>;
using Source = Name<GenSources, DeleteSources>;

}  // namespace fc::al
