#include "engine/storage/preference_store.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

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

// A string_view of an empty std::string may carry a null pointer, which SQLite would bind as NULL instead
// of as an empty text.
const char* TextPointer(std::string_view text) {
  return text.data() != nullptr ? text.data() : "";
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Resets a prepared statement and drops its bindings when a call is done with it, so that the next call
// starts clean and no bound key outlives the string it points into.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kKeys = "SELECT key FROM prefs ORDER BY key";

// What to do about a file that failed to open.
enum class OpenFailure {
  // The file itself is bad (not a database, corrupt, unreadable, not our table): move it aside.
  kUnusableFile,
  // The file may well be fine but cannot be used now (locked by another process, disk full, I/O trouble,
  // directory missing or unwritable): leave it alone and run from memory.
  kUnavailable,
};

struct OpenAttempt {
  Database db;
  int code = SQLITE_OK;
  std::string reason;
};

}  // namespace

struct PreferenceStore::Impl {
  Database db;
  std::filesystem::path path;
  bool inMemory = true;
  PreferenceLogSink log;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement keys;
  // A failing disk fails every call; one line when the trouble starts is enough, the next success re-arms it.
  bool failureReported = false;

  bool ready() const { return db != nullptr && select != nullptr; }

  // Statements must be finalized before their database can close.
  void Close() {
    select.reset();
    upsert.reset();
    remove.reset();
    removeAll.reset();
    keys.reset();
    db.reset();
  }

  void Log(const std::string& line) const { log ? log(line) : WriteToStderr(line); }

  // key is a null view for operations on the whole table.
  void ReportFailure(const char* operation, std::string_view key, int code) {
    if (failureReported) return;
    failureReported = true;
    const std::string what = key.data() != nullptr ? " of key \"" + std::string(key) + "\"" : std::string();
    const std::string where = inMemory ? std::string("in-memory store") : path.string();
    Log(OneLine("storage: " + std::string(operation) + what + " failed in " + where + ": " +
                sqlite3_errstr(code) + " (" + sqlite3_errmsg(db.get()) + ")"));
  }

  // Runs one write statement to completion; as an autocommit statement it is its own transaction.
  bool Finish(sqlite3_stmt* statement, const char* operation, std::string_view key) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
      ReportFailure(operation, key, code);
      return false;
    }
    failureReported = false;
    return true;
  }

  bool BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, TextPointer(key), key.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
  }

  int PrepareStatements();
  OpenAttempt OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<Impl> InMemory(PreferenceLogSink sink);

  // Looks the key up and hands its value column to read, or returns fallback if the key is absent.
  template <typename Read, typename T>
  T WithValue(std::string_view key, T fallback, Read read) {
    if (!ready()) return fallback;
    StatementUse use(select.get());
    if (!BindKey(use.get(), key)) return fallback;
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) return read(use.get());
    if (code != SQLITE_DONE) ReportFailure("read", key, code);
    return fallback;
  }
};

namespace {

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  out.reset(statement);
  return code;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db != nullptr) {
    const char* detail = sqlite3_errmsg(db);
    if (detail != nullptr && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

}  // namespace

// Creates the table and the statements every call reuses. Returns the first failing code.
int PreferenceStore::Impl::PrepareStatements() {
  int code = Exec(db.get(), kSchema);
  if (code == SQLITE_OK) code = Prepare(db.get(), kSelect, select);
  if (code == SQLITE_OK) code = Prepare(db.get(), kUpsert, upsert);
  if (code == SQLITE_OK) code = Prepare(db.get(), kDelete, remove);
  if (code == SQLITE_OK) code = Prepare(db.get(), kDeleteAll, removeAll);
  if (code == SQLITE_OK) code = Prepare(db.get(), kKeys, keys);
  return code;
}

// Opens the file and proves it is a sound store of ours: SQLite opens lazily, so a garbage file only shows
// itself when the first page is read.
OpenAttempt PreferenceStore::Impl::OpenFile(const std::filesystem::path& file) {
  OpenAttempt attempt;
  sqlite3* raw = nullptr;
  attempt.code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  attempt.db.reset(raw);
  auto fail = [&](int code) {
    attempt.code = code;
    attempt.reason = Describe(attempt.db.get(), code);
    return std::move(attempt);
  };
  if (attempt.code != SQLITE_OK) return fail(sqlite3_extended_errcode(raw));
  sqlite3_extended_result_codes(raw, 1);
  // Another copy of the game holding the file briefly should not cost us the store.
  sqlite3_busy_timeout(raw, 2000);
  // SQLite quietly opens a file it may not write to as read-only; saving would then fail on every write.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    attempt.code = SQLITE_READONLY;
    attempt.reason = "the file is not writable";
    return attempt;
  }
  // Durability of each write; see below for why FULL. Setting it touches no file.
  int code = Exec(raw, "PRAGMA synchronous=FULL");
  if (code != SQLITE_OK) return fail(code);
  {
    Statement check;
    code = Prepare(raw, "PRAGMA quick_check", check);
    if (code != SQLITE_OK) return fail(code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return fail(code == SQLITE_DONE ? SQLITE_CORRUPT : code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
      attempt.code = SQLITE_CORRUPT;
      // The verdict lists every damaged page; its start is enough for a log line.
      std::string detail = verdict != nullptr ? std::string(verdict).substr(0, 120) : "no verdict";
      attempt.reason = "integrity check failed: " + detail;
      return attempt;
    }
  }
  db = std::move(attempt.db);
  code = PrepareStatements();
  // Each write is one autocommit statement. In WAL mode with synchronous=FULL, SQLite appends the change to
  // the write-ahead log and syncs the log to the device before the statement returns. A killed process
  // only needs the data handed to the OS, which any mode gives; FULL also keeps a returned write through a
  // power loss or an OS crash (a flat phone battery). NORMAL would skip that sync and could lose the last
  // writes on power loss, and the rollback journal needs several syncs per write where WAL needs one.
  // The switch comes last so that a file found unusable above is moved aside exactly as it was.
  if (code == SQLITE_OK) code = Exec(db.get(), "PRAGMA journal_mode=WAL");
  if (code != SQLITE_OK) {
    attempt.reason = Describe(db.get(), code);
    attempt.code = code;
    Close();
    return attempt;
  }
  attempt.code = SQLITE_OK;
  return attempt;
}

namespace {

OpenFailure Classify(int code, const std::filesystem::path& path) {
  std::error_code ignored;
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
      return OpenFailure::kUnavailable;
    case SQLITE_CANTOPEN:
      // Without a file there is nothing to move aside: the directory is the problem.
      return std::filesystem::is_regular_file(path, ignored) ? OpenFailure::kUnusableFile
                                                             : OpenFailure::kUnavailable;
    default:
      return OpenFailure::kUnusableFile;
  }
}

// Renames the file (and its write-ahead log, which belongs to it) out of the way, keeping it for inspection.
// Returns the new name, or empty if the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  const std::string base = path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 1;
       std::filesystem::exists(target, ec) || std::filesystem::exists(target.string() + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // A stale log left beside a fresh file would be replayed into it; the shared-memory index is rebuilt.
  const std::filesystem::path wal = path.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, target.string() + "-wal", ec);
  std::filesystem::remove(path.string() + "-shm", ec);
  return target;
}

}  // namespace

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::InMemory(PreferenceLogSink sink) {
  auto impl = std::make_unique<Impl>();
  impl->log = std::move(sink);
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  impl->db.reset(raw);
  const int prepared = code == SQLITE_OK ? impl->PrepareStatements() : code;
  if (prepared != SQLITE_OK) {
    // Not even memory: every read gives its default and every write reports failure, but the game runs.
    impl->Log(OneLine("storage: could not create an in-memory preference store: " + Describe(raw, prepared)));
    impl->Close();
  }
  return impl;
}

PreferenceStoreOpenResult PreferenceStore::Open(const std::filesystem::path& path, PreferenceLogSink log) {
  auto impl = std::make_unique<Impl>();
  impl->log = log;
  impl->path = path;
  impl->inMemory = false;
  OpenAttempt first = impl->OpenFile(path);
  if (first.code == SQLITE_OK) {
    return {PreferenceStore(std::move(impl)), PreferenceOpenStatus::kOpened, {}, {}};
  }
  auto fallBack = [&](const std::string& why) {
    std::string message = OneLine("storage: cannot use preference file " + path.string() + " (" + why +
                                  "); keeping preferences in memory for this run");
    auto memory = Impl::InMemory(log);
    memory->Log(message);
    return PreferenceStoreOpenResult{
        PreferenceStore(std::move(memory)), PreferenceOpenStatus::kInMemoryFallback, {}, std::move(message)};
  };
  if (Classify(first.code, path) == OpenFailure::kUnavailable) return fallBack(first.reason);

  std::string renameError;
  std::filesystem::path movedTo = MoveAside(path, renameError);
  if (movedTo.empty()) {
    return fallBack(first.reason + ", and it could not be moved aside: " + renameError);
  }
  OpenAttempt second = impl->OpenFile(path);
  if (second.code != SQLITE_OK) {
    return fallBack(first.reason + "; moved it to " + movedTo.string() +
                    " but a fresh file failed too: " + second.reason);
  }
  std::string message =
      OneLine("storage: preference file " + path.string() + " was unusable (" + first.reason +
              "); moved it to " + movedTo.string() + " and starting with defaults");
  impl->Log(message);
  return {PreferenceStore(std::move(impl)), PreferenceOpenStatus::kRecovered, std::move(movedTo),
          std::move(message)};
}

PreferenceStore PreferenceStore::OpenInMemory(PreferenceLogSink log) {
  return PreferenceStore(Impl::InMemory(std::move(log)));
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
  if (!impl_ || !impl_->ready()) return false;
  StatementUse use(impl_->upsert.get());
  if (!impl_->BindKey(use.get(), key) || sqlite3_bind_int64(use.get(), 2, value) != SQLITE_OK) return false;
  return impl_->Finish(use.get(), "write", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!impl_ || !impl_->ready()) return false;
  // SQLite stores a NaN as NULL, which would read back as neither a float nor absent.
  if (std::isnan(value)) {
    impl_->Log(OneLine("storage: refused to store NaN under key \"" + std::string(key) + "\""));
    return false;
  }
  StatementUse use(impl_->upsert.get());
  if (!impl_->BindKey(use.get(), key) || sqlite3_bind_double(use.get(), 2, value) != SQLITE_OK) return false;
  return impl_->Finish(use.get(), "write", key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_ || !impl_->ready()) return false;
  StatementUse use(impl_->upsert.get());
  if (!impl_->BindKey(use.get(), key) || sqlite3_bind_text64(use.get(), 2, TextPointer(value), value.size(),
                                                             SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
    return false;
  }
  return impl_->Finish(use.get(), "write", key);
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
  if (!impl_ || !impl_->ready()) return false;
  StatementUse use(impl_->remove.get());
  if (!impl_->BindKey(use.get(), key)) return false;
  return impl_->Finish(use.get(), "delete", key);
}

bool PreferenceStore::DeleteAll() {
  if (!impl_ || !impl_->ready()) return false;
  StatementUse use(impl_->removeAll.get());
  return impl_->Finish(use.get(), "deleting all keys", std::string_view());
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> result;
  if (!impl_ || !impl_->ready()) return result;
  StatementUse use(impl_->keys.get());
  int code;
  while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    result.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
  }
  if (code != SQLITE_DONE) impl_->ReportFailure("listing keys", std::string_view(), code);
  return result;
}

bool PreferenceStore::inMemory() const {
  return !impl_ || impl_->inMemory;
}

const std::filesystem::path& PreferenceStore::path() const {
  static const std::filesystem::path kNone;
  return impl_ ? impl_->path : kNone;
}

}  // namespace fc
