#pragma once

namespace fc {

// Registers the UI widgets and the touch controls for data and scripts.
void RegisterUiTypes();

}  // namespace fc
