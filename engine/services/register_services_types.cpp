/*
 * Registers the daily-rewards and share-sheet components with the type registry, under the names
 * "DailyRewards" and "ShareSheet".
 */
#include "engine/services/register_services_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/services/daily_rewards.hpp"
#include "engine/services/share_sheet.hpp"

namespace fc {

void RegisterServicesTypes() {
  TypeRegistry::Instance().Register<DailyRewards>("DailyRewards");
  TypeRegistry::Instance().Register<ShareSheet>("ShareSheet");
}

}  // namespace fc
