#include "engine/storage/preference_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/storage/preference_database.hpp"

namespace fc {

namespace {

void WriteToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// Messages are one line each; SQLite's own texts never contain newlines, but a path may.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

using StatementOf = sqlite3_stmt* (PreferenceDatabase::*)() const;

// What to do about a file that failed to open for writing.
enum class OpenFailure {
  // The file itself is bad (not a database, corrupt, not our table, a folder in its place): recover what
  // it holds into a fresh file.
  kUnusableFile,
  // The file may well be fine but cannot be written: use its values, keep changes in memory.
  kReadOnly,
  // The file may well be fine but cannot be used now (locked by another process, disk full, I/O trouble,
  // directory missing or unwritable): leave it alone, run from memory, try again later.
  kUnavailable,
};

OpenFailure Classify(int code, const std::filesystem::path& path) {
  std::error_code ignored;
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return OpenFailure::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
      return OpenFailure::kUnavailable;
    case SQLITE_CANTOPEN:
      // A file that cannot be opened for writing may still be read; without a file the folder is the
      // problem.
      return std::filesystem::is_regular_file(path, ignored) ? OpenFailure::kReadOnly
                                                             : OpenFailure::kUnavailable;
    default:
      return OpenFailure::kUnusableFile;
  }
}

std::string DamagedPrefix(const std::filesystem::path& path) {
  return path.filename().string() + ".corrupt-";
}

// A damaged copy's age from its name: the time in seconds, then a counter within the second.
std::pair<long long, long long> DamagedCopyAge(const std::string& name, const std::string& prefix) {
  const std::string rest = name.substr(prefix.size());
  const size_t dash = rest.find('-');
  const long long seconds = std::atoll(rest.substr(0, dash).c_str());
  const long long counter = dash == std::string::npos ? 0 : std::atoll(rest.substr(dash + 1).c_str());
  return {seconds, counter};
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string prefix = DamagedPrefix(path);
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal")) copies.push_back(entry.path());
  }
  return copies;
}

// Renames the file (and its write-ahead log, which belongs to it) out of the way, keeping it for inspection.
// Returns the new name, or empty if the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  const long long now = static_cast<long long>(std::time(nullptr));
  // Within one second the counter only grows, so that names keep telling the order of the moves.
  long long counter = -1;
  for (const auto& copy : DamagedCopies(path)) {
    auto [seconds, n] = DamagedCopyAge(copy.filename().string(), DamagedPrefix(path));
    if (seconds == now) counter = std::max(counter, n);
  }
  std::string target = path.string() + ".corrupt-" + std::to_string(now);
  if (counter >= 0) target += "-" + std::to_string(counter + 1);
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // A stale log left beside a fresh file would be replayed into it; the shared-memory index is rebuilt.
  const std::filesystem::path wal = path.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, target + "-wal", ec);
  std::filesystem::remove(path.string() + "-shm", ec);
  return target;
}

// Keeps the newest kKeptDamagedCopies damaged files; a file damaged on every start must not fill the disk.
void PruneDamagedCopies(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> copies = DamagedCopies(path);
  const std::string prefix = DamagedPrefix(path);
  std::sort(copies.begin(), copies.end(), [&](const auto& a, const auto& b) {
    return DamagedCopyAge(a.filename().string(), prefix) > DamagedCopyAge(b.filename().string(), prefix);
  });
  std::error_code ec;
  for (size_t i = PreferenceStore::kKeptDamagedCopies; i < copies.size(); ++i) {
    std::filesystem::remove_all(copies[i], ec);
    std::filesystem::remove(copies[i].string() + "-wal", ec);
  }
}

}  // namespace

struct PreferenceStore::Impl {
  enum class Mode {
    // An in-memory store by choice: nothing is meant to reach a file.
    kMemory,
    // Values are written through to the file.
    kFile,
    // The file reads but cannot be written.
    kReadOnly,
    // No file could be used at the open; `file` is reconnected by a later retry when that is safe.
    kFallback,
  };

  PreferenceDatabase memory;
  PreferenceDatabase file;
  std::filesystem::path path;
  Mode mode = Mode::kMemory;
  PreferenceLogSink log;
  // The run holds changes that the file lacks.
  bool unsaved = false;
  // In fallback: whether the file may be written later. Only when every value of it was read (or there
  // was no file), so that writing our copy back cannot drop what we never saw.
  bool mayReconnect = false;
  double nextRetry = -std::numeric_limits<double>::infinity();
  // A failing disk fails every call; one line when the trouble starts is enough, the next success re-arms it.
  bool failureReported = false;
  std::vector<StorageNotice> notices;
  DurabilityHook durability;

  void Log(const std::string& line) const { log ? log(line) : WriteToStderr(line); }

  // Whether the file that was just written is kept; without a hook the file system's word is enough.
  bool Kept(const std::filesystem::path& file) {
    if (!durability || durability(file)) return true;
    if (!failureReported) {
      failureReported = true;
      Log(OneLine("storage: " + file.string() +
                  " was written but could not be kept; keeping the values for this run and trying again"));
    }
    return false;
  }

  // key is a null view for operations on the whole table.
  void ReportFailure(const char* operation, std::string_view key, int code, const PreferenceDatabase& db) {
    if (failureReported) return;
    failureReported = true;
    const std::string what = key.data() != nullptr ? " of key \"" + std::string(key) + "\"" : std::string();
    const std::string where = &db == &memory ? std::string("the in-memory store") : path.string();
    Log(OneLine("storage: " + std::string(operation) + what + " failed in " + where + ": " +
                db.Describe(code) +
                (&db == &file ? "; keeping the value for this run and trying again" : "")));
  }

  void MarkUnsaved() {
    if (!unsaved) notices.push_back(StorageNotice::kSavingFailed);
    unsaved = true;
  }

  // Writes every value of the run to the file in one transaction: the way back after failed writes.
  bool Resync(const char* operation) {
    const int code = file.ReplaceAllWith(memory);
    if (code != SQLITE_OK) {
      ReportFailure(operation, std::string_view(), code, file);
      return false;
    }
    if (!Kept(path)) return false;
    unsaved = false;
    failureReported = false;
    notices.push_back(StorageNotice::kSavingResumed);
    Log(OneLine("storage: saving to " + path.string() + " again"));
    return true;
  }

  // Runs one change on the run's values, then on the file. bind binds everything after the key.
  template <typename Bind>
  bool Change(StatementOf statement, const char* operation, std::string_view key, Bind bind) {
    if (!memory.ok()) return false;
    {
      StatementUse use((memory.*statement)());
      if ((key.data() != nullptr && !use.BindText(1, key)) || !bind(use.get())) return false;
      const int code = sqlite3_step(use.get());
      if (code != SQLITE_DONE) {
        ReportFailure(operation, key, code, memory);
        return false;
      }
    }
    switch (mode) {
      case Mode::kMemory:
        return true;
      case Mode::kReadOnly:
        return false;
      case Mode::kFallback:
        if (mayReconnect) unsaved = true;
        return false;
      case Mode::kFile:
        break;
    }
    // The kept values include this change.
    if (unsaved) return Resync(operation);
    StatementUse use((file.*statement)());
    if ((key.data() != nullptr && !use.BindText(1, key)) || !bind(use.get())) return false;
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_DONE && Kept(path)) {
      failureReported = false;
      return true;
    }
    if (code != SQLITE_DONE) ReportFailure(operation, key, code, file);
    MarkUnsaved();
    return false;
  }

  // Looks the key up and hands its value column to read, or returns fallback if the key is absent.
  template <typename Read, typename T>
  T WithValue(std::string_view key, T fallback, Read read) {
    if (!memory.ok()) return fallback;
    StatementUse use(memory.select());
    if (!use.BindText(1, key)) return fallback;
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) return read(use.get());
    if (code != SQLITE_DONE) ReportFailure("read", key, code, memory);
    return fallback;
  }

  // Copies whatever of the file still reads into the run's values. Returns true when all of it came.
  bool ReadWhatReads(int& rows) {
    rows = 0;
    PreferenceDatabase::OpenResult reading =
        PreferenceDatabase::Open(path, PreferenceDatabase::Access::kReadOnly);
    if (reading.code == SQLITE_OK && memory.CopyAllFrom(reading.db, rows) == SQLITE_DONE) return true;
    if (reading.db.ok()) rows = memory.SalvageFrom(reading.db);
    return false;
  }

  std::filesystem::path BackupPath() const { return path.string() + ".backup"; }

  // Logs the open's one line and hands the store out.
  static PreferenceStoreOpenResult Finish(std::unique_ptr<Impl> impl, PreferenceOpenStatus status,
                                          std::string message, std::filesystem::path movedTo = {},
                                          int recovered = 0) {
    message = OneLine(std::move(message));
    impl->Log(message);
    return {PreferenceStore(std::move(impl)), status, std::move(movedTo), recovered, std::move(message)};
  }
};

PreferenceStoreOpenResult PreferenceStore::Open(const std::filesystem::path& path, PreferenceLogSink log) {
  using Mode = Impl::Mode;
  auto impl = std::make_unique<Impl>();
  impl->log = std::move(log);
  impl->path = path;
  std::string memoryError;
  impl->memory = PreferenceDatabase::InMemory(&memoryError);
  if (!impl->memory.ok()) {
    // Not even memory: every read gives its default and every write reports failure, but the game runs.
    impl->mode = Mode::kFallback;
    impl->notices.push_back(StorageNotice::kNotSaved);
    std::string message = OneLine("storage: could not create an in-memory preference store: " + memoryError);
    impl->Log(message);
    return {PreferenceStore(std::move(impl)), PreferenceOpenStatus::kInMemoryFallback, {}, 0, message};
  }

  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  const bool regular = std::filesystem::is_regular_file(path, ec);
  std::string reason;
  OpenFailure failure = OpenFailure::kUnusableFile;
  if (exists && !regular) {
    reason = "it is not a file";
  } else {
    PreferenceDatabase::OpenResult opened =
        PreferenceDatabase::Open(path, PreferenceDatabase::Access::kReadWrite);
    if (opened.code == SQLITE_OK) {
      int rows = 0;
      const int code = impl->memory.CopyAllFrom(opened.db, rows);
      if (code == SQLITE_DONE) {
        impl->file = std::move(opened.db);
        impl->mode = Mode::kFile;
        return {PreferenceStore(std::move(impl)), PreferenceOpenStatus::kOpened, {}, 0, {}};
      }
      reason = "reading its values failed: " + opened.db.Describe(code);
    } else {
      reason = opened.reason;
      failure = Classify(opened.code, path);
    }
  }

  if (failure == OpenFailure::kReadOnly) {
    int rows = 0;
    const bool whole = impl->ReadWhatReads(rows);
    impl->mode = Mode::kReadOnly;
    impl->notices.push_back(StorageNotice::kReadOnly);
    return Impl::Finish(std::move(impl), PreferenceOpenStatus::kReadOnly,
                        "storage: preference file " + path.string() + " cannot be written (" + reason +
                            "); using its " + std::to_string(rows) + " values" +
                            (whole ? "" : " that still read") +
                            ", and this run's changes last until the game closes");
  }

  auto fallBack = [&](const std::string& why) {
    int rows = 0;
    const bool nothingToLose = !std::filesystem::exists(path, ec);
    const bool whole = nothingToLose || impl->ReadWhatReads(rows);
    impl->mode = Mode::kFallback;
    impl->mayReconnect = whole;
    impl->notices.push_back(StorageNotice::kNotSaved);
    return Impl::Finish(std::move(impl), PreferenceOpenStatus::kInMemoryFallback,
                        "storage: cannot use preference file " + path.string() + " (" + why + "); keeping " +
                            std::to_string(rows) + " preferences in memory for this run");
  };
  if (failure == OpenFailure::kUnavailable) return fallBack(reason);

  // The file is damaged: keep what still reads, fill the rest from the backup, start a fresh file.
  int salvaged = 0;
  if (regular) impl->ReadWhatReads(salvaged);
  int restored = 0;
  bool usedBackup = false;
  PreferenceDatabase::OpenResult backup =
      PreferenceDatabase::Open(impl->BackupPath(), PreferenceDatabase::Access::kReadOnly);
  if (backup.code == SQLITE_OK) {
    restored = impl->memory.FillFrom(backup.db);
    usedBackup = true;
  }
  backup.db = PreferenceDatabase();

  std::string renameError;
  std::filesystem::path movedTo = MoveAside(path, renameError);
  if (movedTo.empty()) {
    impl->mode = Mode::kFallback;
    impl->notices.push_back(StorageNotice::kNotSaved);
    return Impl::Finish(std::move(impl), PreferenceOpenStatus::kInMemoryFallback,
                        "storage: preference file " + path.string() + " is unusable (" + reason +
                            ") and could not be moved aside: " + renameError + "; keeping " +
                            std::to_string(salvaged + restored) +
                            " recovered preferences in memory for this run");
  }
  PruneDamagedCopies(path);
  PreferenceDatabase::OpenResult fresh =
      PreferenceDatabase::Open(path, PreferenceDatabase::Access::kReadWrite);
  if (fresh.code != SQLITE_OK) {
    return fallBack(reason + "; moved it to " + movedTo.string() +
                    " but a fresh file failed too: " + fresh.reason);
  }
  impl->file = std::move(fresh.db);
  impl->mode = Mode::kFile;
  const int written = impl->file.ReplaceAllWith(impl->memory);
  if (written != SQLITE_OK) {
    impl->ReportFailure("writing the recovered values", std::string_view(), written, impl->file);
    impl->MarkUnsaved();
  }
  impl->notices.push_back(usedBackup     ? StorageNotice::kRestoredFromBackup
                          : salvaged > 0 ? StorageNotice::kPartlyRecovered
                                         : StorageNotice::kStartedAnew);
  std::string what = std::to_string(salvaged) + " values read from it";
  if (usedBackup)
    what += " and " + std::to_string(restored) + " more from the backup " + impl->BackupPath().string();
  return Impl::Finish(std::move(impl), PreferenceOpenStatus::kRecovered,
                      "storage: preference file " + path.string() + " was unusable (" + reason +
                          "); moved it to " + movedTo.string() + " and kept " + what,
                      movedTo, salvaged + restored);
}

PreferenceStore PreferenceStore::OpenInMemory(PreferenceLogSink log) {
  auto impl = std::make_unique<Impl>();
  impl->log = std::move(log);
  std::string error;
  impl->memory = PreferenceDatabase::InMemory(&error);
  if (!impl->memory.ok())
    impl->Log(OneLine("storage: could not create an in-memory preference store: " + error));
  return PreferenceStore(std::move(impl));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  if (!impl_) return defaultValue;
  return impl_->WithValue(key, defaultValue, [defaultValue](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return defaultValue;
    // Only a foreign writer could have put a wider integer here; it is no 32-bit value of ours.
    const sqlite3_int64 value = sqlite3_column_int64(s, 0);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      return defaultValue;
    }
    return static_cast<int32_t>(value);
  });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  if (!impl_) return defaultValue;
  return impl_->WithValue(key, defaultValue, [defaultValue](sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(s, 0));
      case SQLITE_INTEGER:
        return static_cast<float>(sqlite3_column_int64(s, 0));
      default:
        return defaultValue;
    }
  });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string fallback(defaultValue);
  if (!impl_) return fallback;
  return impl_->WithValue(key, std::move(fallback), [defaultValue](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  if (!impl_) return false;
  return impl_->Change(&PreferenceDatabase::upsert, "write", key,
                       [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value) == SQLITE_OK; });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!impl_) return false;
  // SQLite stores a NaN as NULL, which would read back as neither a float nor absent.
  if (std::isnan(value)) {
    impl_->Log(OneLine("storage: refused to store NaN under key \"" + std::string(key) + "\""));
    return false;
  }
  return impl_->Change(&PreferenceDatabase::upsert, "write", key,
                       [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value) == SQLITE_OK; });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_) return false;
  return impl_->Change(&PreferenceDatabase::upsert, "write", key, [value](sqlite3_stmt* s) {
    const char* data = value.data() != nullptr ? value.data() : "";
    return sqlite3_bind_text64(s, 2, data, value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
  });
}

bool PreferenceStore::HasKey(std::string_view key) const {
  if (!impl_) return false;
  return impl_->WithValue(key, false, [](sqlite3_stmt*) { return true; });
}

PreferenceType PreferenceStore::TypeOf(std::string_view key) const {
  if (!impl_) return PreferenceType::kNone;
  return impl_->WithValue(key, PreferenceType::kNone, [](sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
      case SQLITE_INTEGER:
        return PreferenceType::kInt;
      case SQLITE_FLOAT:
        return PreferenceType::kFloat;
      case SQLITE_TEXT:
        return PreferenceType::kString;
      default:
        // Only a foreign writer could have left a NULL or a blob; HasKey still sees the key.
        return PreferenceType::kNone;
    }
  });
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!impl_) return false;
  return impl_->Change(&PreferenceDatabase::remove, "delete", key, [](sqlite3_stmt*) { return true; });
}

bool PreferenceStore::DeleteAll() {
  if (!impl_) return false;
  const bool stored = impl_->Change(&PreferenceDatabase::removeAll, "deleting all keys", std::string_view(),
                                    [](sqlite3_stmt*) { return true; });
  std::error_code ec;
  if (!impl_->path.empty() && std::filesystem::exists(impl_->BackupPath(), ec)) (void)BackUp();
  return stored;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> result;
  if (!impl_ || !impl_->memory.ok()) return result;
  StatementUse use(impl_->memory.keys());
  int code;
  while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    result.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
  }
  if (code != SQLITE_DONE) impl_->ReportFailure("listing keys", std::string_view(), code, impl_->memory);
  return result;
}

bool PreferenceStore::BackUp() {
  if (!impl_ || impl_->path.empty() || !impl_->memory.ok()) return false;
  const std::filesystem::path target = impl_->BackupPath();
  // The copy is made under another name and then renamed over the old one, so that a crash midway leaves
  // the last complete backup in place.
  const std::filesystem::path partial = impl_->path.string() + ".backup-new";
  std::string error;
  if (impl_->memory.CopyToFile(partial, error) != SQLITE_OK) {
    impl_->Log(OneLine("storage: cannot write the backup " + partial.string() + ": " + error));
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    impl_->Log(OneLine("storage: cannot replace the backup " + target.string() + ": " + ec.message()));
    std::filesystem::remove(partial, ec);
    return false;
  }
  return impl_->Kept(target);
}

std::filesystem::path PreferenceStore::backupPath() const {
  return impl_ && !impl_->path.empty() ? impl_->BackupPath() : std::filesystem::path();
}

bool PreferenceStore::unsaved() const {
  return impl_ && impl_->unsaved;
}

bool PreferenceStore::RetryUnsaved(double now) {
  if (!impl_ || !impl_->unsaved) return true;
  if (now < impl_->nextRetry) return false;
  impl_->nextRetry = now + kRetryInterval;
  if (impl_->mode == Impl::Mode::kFallback) {
    PreferenceDatabase::OpenResult opened =
        PreferenceDatabase::Open(impl_->path, PreferenceDatabase::Access::kReadWrite);
    if (opened.code != SQLITE_OK) return false;
    impl_->file = std::move(opened.db);
    impl_->mode = Impl::Mode::kFile;
  }
  return impl_->Resync("writing the kept values");
}

std::vector<StorageNotice> PreferenceStore::TakeNotices() {
  if (!impl_) return {};
  return std::exchange(impl_->notices, {});
}

void PreferenceStore::SetDurabilityHook(DurabilityHook hook) {
  if (impl_) impl_->durability = std::move(hook);
}

bool PreferenceStore::inMemory() const {
  return !impl_ || impl_->mode != Impl::Mode::kFile;
}

const std::filesystem::path& PreferenceStore::path() const {
  static const std::filesystem::path kNone;
  return impl_ ? impl_->path : kNone;
}

}  // namespace fc
