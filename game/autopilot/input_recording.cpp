/*
 * Time is written lazily: the gap between two frame counters becomes one `frames N` line just
 * before the next entry, so quiet stretches stay a single line.
 */
#include "game/autopilot/input_recording.hpp"

namespace game {

// At frame 50 with 20 written this adds `frames 30`; called again at 50 it adds nothing.
void InputRecording::CatchUp() {
  if (frame_ > written_) lines_.push_back("frames " + std::to_string(frame_ - written_));
  written_ = frame_;
}

void InputRecording::AddInput(std::string command) {
  CatchUp();
  lines_.push_back(std::move(command));
  ++inputs_;
}

void InputRecording::AddComment(std::string text) {
  CatchUp();
  lines_.push_back("# " + std::move(text));
}

void InputRecording::Finish(long long frames, std::vector<std::string> checks) {
  frame_ = frames;
  CatchUp();
  for (std::string& line : checks) lines_.push_back(std::move(line));
}

std::string InputRecording::Text() const {
  std::string text;
  for (const std::string& line : setup_) text += line + "\n";
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

}  // namespace game
