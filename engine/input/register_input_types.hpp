#pragma once

namespace fc {

// Registers the touch controls for data and scripts.
void RegisterInputTypes();

}  // namespace fc
