#pragma once

#include "app/command_line.hpp"

namespace firecrew {

// --bench: drives the first mission in a window as a player would and prints the frame rate (median,
// 1% low, worst frame), where a frame's time goes, peak memory and CPU. With --frame-log every frame
// of the run goes to that file too. 0 when the drive went as the script expects.
int RunBench(const CommandLine& commandLine);

}  // namespace firecrew
