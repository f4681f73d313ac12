#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "fuzz_input_file.hpp"
#include "game/menus/game_localization.hpp"

// The localization table: whatever the file holds, the table loads what it can and every entry reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fc::fuzz::ScratchFolder folder;
  const std::string path = folder.Write("MyGameLocalization.json", data, size);
  std::shared_ptr<game::GameLocalization> table = game::GameLocalization::LoadFile(path);
  size_t bytes = 0;
  for (const game::CLStruct& entry : table->clList)
    bytes += entry.lng1.size() + entry.lng2.size() + entry.lng3.size() + entry.lng4.size() +
             entry.lng5.size() + entry.lng6.size();
  // The texts came out of the input; they cannot be longer than it.
  if (bytes > size) __builtin_trap();
  return 0;
}
