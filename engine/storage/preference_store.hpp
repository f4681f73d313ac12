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

struct PreferenceStoreOpenResult;

// A persistent table from text keys to 32-bit integers, floats and texts, kept in one SQLite file.
//
// Every Set*/Delete* call is its own committed transaction: when it returns true, the value is on disk and
// survives the process being killed at any later moment. Reads of absent keys return the caller's default.
// All calls are made from the main thread; one store per file per process.
//
// Type rules when a key is read as another type than it was written with:
// - GetFloat of an integer returns the number converted to float.
// - GetInt of a float returns the default: truncating would silently hide a mix-up of the two types.
// - GetInt/GetFloat of a text, and GetString of a number, return the default; texts are never parsed.
class PreferenceStore {
 public:
  // Opens or creates the store at path. Never fails outright: an unusable file is moved aside and replaced by
  // an empty store, and if no file can be used at all the store lives in memory for this run. The result says
  // which of these happened; each is reported with one line to log.
  [[nodiscard]] static PreferenceStoreOpenResult Open(const std::filesystem::path& path,
                                                      PreferenceLogSink log = {});
  // A store that lives in memory only, starting empty; for tests and as the last fallback.
  [[nodiscard]] static PreferenceStore OpenInMemory(PreferenceLogSink log = {});

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each returns false if the value could not be stored (disk full, I/O error); the failure has been logged
  // and the key keeps its earlier value. SetFloat refuses NaN, which the database cannot hold.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  PreferenceType TypeOf(std::string_view key) const;
  // Returns false only if the deletion could not be stored; deleting an absent key succeeds.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every key, in byte order; for debugging tools and tests.
  std::vector<std::string> Keys() const;

  // True when the values live only in memory and are gone at exit (in-memory mode or the open fallback).
  bool inMemory() const;
  // The database file, or empty when in memory.
  const std::filesystem::path& path() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

enum class PreferenceOpenStatus {
  // The file was opened (or created fresh because it did not exist).
  kOpened,
  // The file was corrupt or unreadable; it was renamed to movedAsideTo and the store starts empty.
  kRecovered,
  // No file could be used (the directory is unwritable, the file is locked, ...); the store is in memory.
  kInMemoryFallback,
};

struct PreferenceStoreOpenResult {
  PreferenceStore store;
  PreferenceOpenStatus status;
  // Where the unusable file went, when status is kRecovered.
  std::filesystem::path movedAsideTo;
  // The line that was logged, empty when status is kOpened.
  std::string message;
};

}  // namespace fc
