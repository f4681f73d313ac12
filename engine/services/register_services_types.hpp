#pragma once

namespace fc {

// The engine's stand-ins for outside services that scenes may carry (the daily-rewards calendar).
void RegisterServicesTypes();

}  // namespace fc
