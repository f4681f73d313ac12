#pragma once

#include "app/command_line.hpp"

namespace firecrew {

// --validate: the autopilot plays every mission of every world there is, with the first fire engine and,
// where the world has one, the helicopter, each play in a process of its own, as many at once as this
// process has cores. Prints a table (mission, world, vehicle, outcome, time left, stars, wall time, and
// the first thing that stood in the way) and how long it all took. Returns 1 when the fire engine cannot
// finish a mission with three stars, 2 when the plays could not be started.
int RunValidate(const CommandLine& commandLine);

}  // namespace firecrew
