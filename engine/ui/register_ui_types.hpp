#pragma once

namespace fc {

// Registers the UI widgets for data and scripts.
void RegisterUiTypes();

}  // namespace fc
