#pragma once

#include <vector>

#include "engine/scene/object.hpp"
#include "engine/time/routine.hpp"

namespace fc {

class Component;
class GameObject;
class Time;

// Runs every started routine: resumes each one when what it waits for has come, and ends those whose
// object went inactive or away.
class RoutineRunner {
 public:
  ~RoutineRunner();

  // Starts the routine at once; it runs up to its first wait before this returns.
  void Start(Component& owner, Routine routine);
  void StopAllOf(const GameObject& object);
  void StopAllOf(const Component& owner);
  void StopAll();

  // Resumes the routines whose wait has come: game or real seconds, or a later frame.
  void ResumeFrame(const Time& time);
  void ResumePhysicsStep();
  size_t runningCount() const;

 private:
  struct Running {
    Routine::Handle handle;
    ObjectHandle owner;
    ObjectHandle object;
    bool stopped = false;
  };
  void Resume(Running& r);
  void Sweep();

  std::vector<Running> running_;
  int depth_ = 0;  // > 0 while a routine is executing: frames may not be destroyed under it
};

}  // namespace fc
