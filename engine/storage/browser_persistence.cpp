/*
 * Hands the data folder and the preference file to the page's scripts, which do the storing.
 * Restore has to run before Keep, because it sets the file that Keep compares with and the
 * generation it counts on from.
 */
#include "engine/storage/browser_persistence.hpp"

#include <memory>

// The page side lives in browser_persistence.js.
extern "C" {
void firecrew_persistence_mount(const char* folder, void (*callback)(void*, int), void* userData);
int firecrew_persistence_restore(const char* file);
int firecrew_persistence_snapshot(const char* file, int generation);
void firecrew_persistence_sync(const char* file, int generation);
}

namespace fc {

namespace {

std::filesystem::path gPreferenceFile;
// The generation of the newest preference file that localStorage holds; the next copy takes one more.
int gGeneration = 0;

void MountDone(void* userData, int kept) {
  // Takes over the function that Mount allocated and frees it after the call, so the page may call
  // back only once per mount.
  std::unique_ptr<std::function<void(bool)>> ready(static_cast<std::function<void(bool)>*>(userData));
  (*ready)(kept != 0);
}

}  // namespace

void BrowserPersistence::Mount(const std::string& folder, std::function<void(bool kept)> ready) {
  firecrew_persistence_mount(folder.c_str(), &MountDone, new std::function<void(bool)>(std::move(ready)));
}

void BrowserPersistence::Restore(const std::filesystem::path& preferenceFile) {
  gPreferenceFile = preferenceFile;
  gGeneration = firecrew_persistence_restore(preferenceFile.c_str());
}

bool BrowserPersistence::Keep(const std::filesystem::path& file) {
  if (file != gPreferenceFile) {
    firecrew_persistence_sync("", 0);
    return true;
  }
  // The number rises only with a successful copy: from 4, the snapshot is tried as 5, and a
  // failure syncs with 4.
  const bool copied = firecrew_persistence_snapshot(file.c_str(), gGeneration + 1) != 0;
  if (copied) ++gGeneration;
  firecrew_persistence_sync(file.c_str(), gGeneration);
  return copied;
}

}  // namespace fc
