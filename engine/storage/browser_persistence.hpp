#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace fc {

// Keeps the data folder of a game in a browser page across visits. The page's files live in its memory;
// the folder is mounted on the browser's IndexedDB, which takes a change only some time after it is
// asked to. So that a preference write that returned survives a reload or a killed tab at any moment,
// the preference file is also copied whole into localStorage, which takes it before the write returns,
// under a generation number that says which of the two copies is newer at the next start.
//
// Browser builds only; all calls come from the main thread.
class BrowserPersistence {
 public:
  // Mounts IndexedDB on the folder and reads back what it kept; ready(true) runs once the folder holds
  // it, ready(false) when the browser keeps nothing there (the folder then lives in memory, and only the
  // copies in localStorage survive).
  static void Mount(const std::string& folder, std::function<void(bool kept)> ready);
  // Before the store opens: puts the localStorage copy of the preference file in place when it is newer
  // than the one IndexedDB kept, and remembers the file for Keep.
  static void Restore(const std::filesystem::path& preferenceFile);
  // The preference store's durability hook: the preference file is copied into localStorage (false when
  // that failed) and the folder is brought up to date in IndexedDB; any other file only the latter.
  static bool Keep(const std::filesystem::path& file);
};

}  // namespace fc
