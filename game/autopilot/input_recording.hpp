#pragma once

#include <string>
#include <vector>

namespace game {

// What the autopilot's fingers did, as a scenario script: the setting-up lines, then each input as the
// scenario command that repeats it, with `frames N` for the frames that ran between two inputs, then
// the checks of how the play ended. Replayed with the same seed, the script plays the same game.
class InputRecording {
 public:
  void AddSetup(std::string line) { setup_.push_back(std::move(line)); }
  // The frames run since the play began; inputs added from now on happened after that many.
  void SetFrame(long long frame) { frame_ = frame; }
  long long frame() const { return frame_; }
  // One input command, carried out between two frames.
  void AddInput(std::string command);
  void AddComment(std::string text);
  // The checks at the end, after the last frame.
  void Finish(long long frames, std::vector<std::string> checks);

  std::string Text() const;
  int inputCount() const { return inputs_; }

 private:
  void CatchUp();

  std::vector<std::string> setup_;
  std::vector<std::string> lines_;
  long long frame_ = 0;
  long long written_ = 0;
  int inputs_ = 0;
};

}  // namespace game
