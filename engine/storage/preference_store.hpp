#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

// What a key currently holds. A key holds exactly one value of one type; writing another type replaces it.
enum class PreferenceType { kNone, kInt, kFloat, kString };

// Receives the store's one-line messages (open problems, failed writes). The default writes to stderr.
using PreferenceLogSink = std::function<void(std::string_view line)>;

// Something about the saved values that the player should be told, in their own words, once.
enum class StorageNotice {
  // The file was damaged; its values came back from the last backup (and from what of it still read).
  kRestoredFromBackup,
  // The file was damaged and there was no usable backup; the values that still read were kept.
  kPartlyRecovered,
  // The file could not be read at all and there was no usable backup: the game starts anew.
  kStartedAnew,
  // The file can be read but not written: this run's changes last until the game closes.
  kReadOnly,
  // No file can be used at all: everything lasts only until the game closes.
  kNotSaved,
  // Writes stopped reaching the disk (full, failing); the values are kept and the writes retried.
  kSavingFailed,
  // After kSavingFailed: everything kept meanwhile is on the disk again.
  kSavingResumed,
};

struct PreferenceStoreOpenResult;

// A persistent table from text keys to 32-bit integers, floats and texts, kept in one SQLite file.
//
// The values of the run live in memory, copied from the file at the open; every Set*/Delete* call changes
// them and then writes the change to the file as its own committed transaction. When the call returns
// true the value is on disk and survives the process being killed at any later moment. When the disk
// refuses a write, the value is still kept for the run, the call returns false and the store retries
// (RetryUnsaved) until everything kept meanwhile reaches the file. Reads of absent keys return the
// caller's default. All calls are made from the main thread; one store per file per process.
//
// A damaged file is never simply thrown away: what still reads is kept, the last backup (BackUp) fills in
// the rest, and the damaged file is moved aside (the newest few are kept). A read-only file stays in use.
//
// Type rules when a key is read as another type than it was written with:
// - GetFloat of an integer returns the number converted to float.
// - GetInt of a float returns the default: truncating would silently hide a mix-up of the two types.
// - GetInt/GetFloat of a text, and GetString of a number, return the default; texts are never parsed.
class PreferenceStore {
 public:
  // How many damaged files moved aside are kept beside the store; older ones are deleted.
  static constexpr int kKeptDamagedCopies = 3;
  // Seconds between two retries of writes that the disk refused.
  static constexpr double kRetryInterval = 2.0;

  // Opens or creates the store at path. Never fails outright; the result says what had to be done about
  // the file, and each problem is reported with one line to log and one notice for the player.
  [[nodiscard]] static PreferenceStoreOpenResult Open(const std::filesystem::path& path,
                                                      PreferenceLogSink log = {});
  // A store that lives in memory only, starting empty; for tests and runs without a data directory.
  [[nodiscard]] static PreferenceStore OpenInMemory(PreferenceLogSink log = {});

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each returns true once the value is on disk (or, for an in-memory store, kept). False means the value
  // did not reach the file that should hold it (disk full, read-only file, no usable file): the failure
  // has been logged, and the value is kept for this run all the same. SetFloat refuses NaN, which the
  // database cannot hold, and keeps the earlier value.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  PreferenceType TypeOf(std::string_view key) const;
  // As the setters: false only if the deletion did not reach the file; deleting an absent key succeeds.
  bool DeleteKey(std::string_view key);
  // Also refreshes the backup, so that a later restore cannot bring back what the player erased.
  bool DeleteAll();
  // Every key, in byte order; for debugging tools and tests.
  std::vector<std::string> Keys() const;

  // Writes a consistent copy of every value beside the file (the path with ".backup"), replacing the
  // last one only once the new copy is complete. Call it at moments when progress is whole (a mission's
  // end). False, with a log line, if there is no file or the copy could not be written.
  bool BackUp();
  std::filesystem::path backupPath() const;

  // True while values of this run are not on disk because writes failed. Kept values are written again
  // by the next Set*/Delete* call or by RetryUnsaved.
  bool unsaved() const;
  // Tries again to write what the disk refused, at most once every kRetryInterval seconds of `now` (any
  // steady clock, in seconds). Returns true when nothing is left unsaved.
  bool RetryUnsaved(double now);

  // The notices raised since the last call, oldest first; each is handed out once.
  std::vector<StorageNotice> TakeNotices();

  // Where a file that was written is not yet kept by the file system alone (a browser page's files live
  // in its memory), the hook makes it so: it is called with the file's path after every change that
  // reached the preference file and after each backup, and returns whether that file is now kept. A
  // false answer counts as a write that failed: the value stays for the run and is written again.
  using DurabilityHook = std::function<bool(const std::filesystem::path& file)>;
  void SetDurabilityHook(DurabilityHook hook);

  // True when the values live only in memory and are gone at exit (in-memory store, unusable file,
  // read-only file).
  bool inMemory() const;
  // The database file, or empty for an in-memory store.
  const std::filesystem::path& path() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

enum class PreferenceOpenStatus {
  // The file was opened (or created fresh because it did not exist).
  kOpened,
  // The file was damaged or unreadable; it was moved to movedAsideTo, and a fresh file holds what could
  // be recovered (from the file itself and from the backup; `recovered` counts the keys).
  kRecovered,
  // The file reads but cannot be written: its values are used, and this run's changes stay in memory.
  kReadOnly,
  // No file could be used (the directory is unwritable, the disk full, the file locked, ...): the store
  // runs in memory, with whatever could still be read from the file, and tries the file again later.
  kInMemoryFallback,
};

struct PreferenceStoreOpenResult {
  PreferenceStore store;
  PreferenceOpenStatus status;
  // Where the unusable file went, when status is kRecovered.
  std::filesystem::path movedAsideTo;
  // Keys recovered into the fresh file, when status is kRecovered.
  int recovered = 0;
  // The line that was logged, empty when status is kOpened.
  std::string message;
};

}  // namespace fc
