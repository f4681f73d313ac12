#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace fc {

struct DataDirectoryResult;

// The folder where the game keeps what it remembers between runs (the preference file).
//
// The user's directory is $XDG_DATA_HOME/firecrew, else $HOME/.local/share/firecrew, unless an explicit
// folder is given (the executable's --data-dir). A temporary directory gives a scenario run a clean slate
// under the system's temp folder; only a temporary directory can be removed through this class.
class DataDirectory {
 public:
  static constexpr const char* kPreferenceFileName = "prefs.sqlite3";

  // Resolves and creates the directory. explicitPath wins when it is not empty; a relative one is taken
  // from the current working directory.
  [[nodiscard]] static DataDirectoryResult Resolve(const std::filesystem::path& explicitPath = {});
  // Makes a new, empty directory with a unique name under the system temp folder.
  [[nodiscard]] static DataDirectoryResult CreateTemporary();

  DataDirectory() = default;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path preferencesPath() const { return path_ / kPreferenceFileName; }
  bool temporary() const { return temporary_; }

  // Deletes a temporary directory and everything in it. Refuses (returns false) for any other directory:
  // the player's saved progress is never deleted by a tool. Returns true once the directory is gone.
  bool Remove();

 private:
  DataDirectory(std::filesystem::path path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}

  std::filesystem::path path_;
  bool temporary_ = false;
};

struct DataDirectoryResult {
  // Empty path when resolving failed.
  DataDirectory directory;
  // Why it failed, naming the folder; empty on success.
  std::string error;

  bool ok() const { return error.empty(); }
};

}  // namespace fc
