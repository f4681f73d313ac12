#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/key_bindings.hpp"
#include "fuzz_input_file.hpp"

// The key bindings file: it loads or it is refused with a message that names the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fc::fuzz::ScratchFolder folder;
  const std::string path = folder.Write("bindings.json", data, size);
  fc::KeyBindings bindings;
  std::string error;
  if (!bindings.Load(path, error) && error.find(path) == std::string::npos) __builtin_trap();
  return 0;
}
