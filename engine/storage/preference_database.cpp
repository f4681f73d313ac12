#include "engine/storage/preference_database.hpp"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace fc {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kKeys = "SELECT key FROM prefs ORDER BY key";
constexpr const char* kRowsForward = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kRowsBackward = "SELECT key, value FROM prefs ORDER BY key DESC";
constexpr const char* kInsertReplacing = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kInsertKeeping = "INSERT OR IGNORE INTO prefs(key, value) VALUES(?1, ?2)";

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// A file name as an SQLite URI path: the characters that URIs give a meaning are escaped.
std::string UriPath(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

void PreferenceDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void PreferenceDatabase::DatabaseDeleter::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

StatementUse::~StatementUse() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool StatementUse::BindText(int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

PreferenceDatabase::PreferenceDatabase() = default;
PreferenceDatabase::PreferenceDatabase(PreferenceDatabase&&) noexcept = default;
PreferenceDatabase& PreferenceDatabase::operator=(PreferenceDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::move(other.db_);
    select_ = std::move(other.select_);
    upsert_ = std::move(other.upsert_);
    remove_ = std::move(other.remove_);
    removeAll_ = std::move(other.removeAll_);
    keys_ = std::move(other.keys_);
  }
  return *this;
}
PreferenceDatabase::~PreferenceDatabase() {
  Close();
}

// Statements must be finalized before their database can close.
void PreferenceDatabase::Close() {
  select_.reset();
  upsert_.reset();
  remove_.reset();
  removeAll_.reset();
  keys_.reset();
  db_.reset();
}

std::string PreferenceDatabase::Describe(int code) const {
  std::string text = sqlite3_errstr(code);
  if (db_ != nullptr) {
    const char* detail = sqlite3_errmsg(db_.get());
    if (detail != nullptr && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

int PreferenceDatabase::PrepareStatements(bool createTable) {
  int code = createTable ? Exec(db_.get(), kSchema) : SQLITE_OK;
  auto prepare = [&](const char* sql, Statement& out) {
    if (code != SQLITE_OK) return;
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
  };
  prepare(kSelect, select_);
  prepare(kUpsert, upsert_);
  prepare(kDelete, remove_);
  prepare(kDeleteAll, removeAll_);
  prepare(kKeys, keys_);
  return code;
}

PreferenceDatabase PreferenceDatabase::InMemory(std::string* error) {
  PreferenceDatabase memory;
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  memory.db_.reset(raw);
  if (code == SQLITE_OK) code = memory.PrepareStatements(true);
  if (code != SQLITE_OK) {
    if (error != nullptr) *error = memory.Describe(code);
    memory.Close();
  }
  return memory;
}

PreferenceDatabase::OpenResult PreferenceDatabase::Open(const std::filesystem::path& path, Access access) {
  OpenResult result;
  PreferenceDatabase& file = result.db;
  auto fail = [&](int code, std::string reason = {}) {
    result.code = code;
    result.reason = reason.empty() ? file.Describe(code) : std::move(reason);
    // Statements go, the connection stays: a damaged file is still worth reading what it can.
    file.select_.reset();
    file.upsert_.reset();
    file.remove_.reset();
    file.removeAll_.reset();
    file.keys_.reset();
    return std::move(result);
  };
  auto connect = [&](const std::string& name, int flags) {
    file.Close();
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    file.db_.reset(raw);
    if (code != SQLITE_OK) return sqlite3_extended_errcode(raw);
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the game holding the file briefly should not cost us the store.
    sqlite3_busy_timeout(raw, 2000);
    // Damaged files are read on purpose; this makes SQLite check each cell before it trusts it.
    Exec(raw, "PRAGMA cell_size_check=ON");
    return SQLITE_OK;
  };
  // SQLite opens lazily: the first real read says whether the file is a sound database.
  auto check = [&]() -> std::pair<int, std::string> {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(file.db_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return {code, file.Describe(code)};
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
      if (code == SQLITE_DONE) code = SQLITE_CORRUPT;
      return {code, file.Describe(code)};
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
      // The verdict lists every damaged page; its start is enough for a log line.
      std::string detail = verdict != nullptr ? std::string(verdict).substr(0, 120) : "no verdict";
      return {SQLITE_CORRUPT, "integrity check failed: " + detail};
    }
    return {SQLITE_OK, {}};
  };

  if (access == Access::kReadWrite) {
    int code = connect(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (code != SQLITE_OK) return fail(code);
    // SQLite quietly opens a file it may not write to as read-only; saving would then fail on every write.
    if (sqlite3_db_readonly(file.db_.get(), "main") == 1)
      return fail(SQLITE_READONLY, "the file is not writable");
    // Durability of each write; see below for why FULL. Setting it touches no file.
    code = Exec(file.db_.get(), "PRAGMA synchronous=FULL");
    if (code != SQLITE_OK) return fail(code);
    auto [checked, why] = check();
    if (checked != SQLITE_OK) return fail(checked, why);
    code = file.PrepareStatements(true);
    // Each write is one autocommit statement. In WAL mode with synchronous=FULL, SQLite appends the change
    // to the write-ahead log and syncs the log to the device before the statement returns. A killed
    // process only needs the data handed to the OS, which any mode gives; FULL also keeps a returned
    // write through a power loss or an OS crash (a flat phone battery). NORMAL would skip that sync and
    // could lose the last writes on power loss, and the rollback journal needs several syncs per write
    // where WAL needs one. The switch comes last so that a file found unusable above is left exactly as it
    // was.
    if (code == SQLITE_OK) code = Exec(file.db_.get(), "PRAGMA journal_mode=WAL");
    if (code != SQLITE_OK) return fail(code);
    result.code = SQLITE_OK;
    return result;
  }

  int code = connect(path.string(), SQLITE_OPEN_READONLY);
  std::pair<int, std::string> checked =
      code == SQLITE_OK ? check() : std::pair<int, std::string>{code, file.Describe(code)};
  const int primary = checked.first & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_BUSY) {
    // A read-only file in a read-only folder cannot get the shared-memory file that WAL readers need;
    // read it as an unchanging file instead (what a last clean exit left in the main file).
    code = connect(UriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    checked = code == SQLITE_OK ? check() : std::pair<int, std::string>{code, file.Describe(code)};
  }
  if (checked.first != SQLITE_OK) return fail(checked.first, checked.second);
  code = file.PrepareStatements(false);
  if (code != SQLITE_OK) return fail(code);
  result.code = SQLITE_OK;
  return result;
}

int PreferenceDatabase::CopyRows(const PreferenceDatabase& from, const char* select, const char* insert,
                                 int& copied) {
  copied = 0;
  if (!from.db_ || !db_) return SQLITE_MISUSE;
  sqlite3_stmt* rawRead = nullptr;
  int code = sqlite3_prepare_v2(from.db_.get(), select, -1, &rawRead, nullptr);
  Statement read(rawRead);
  if (code != SQLITE_OK) return code;
  sqlite3_stmt* rawWrite = nullptr;
  code = sqlite3_prepare_v2(db_.get(), insert, -1, &rawWrite, nullptr);
  Statement write(rawWrite);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(read.get())) == SQLITE_ROW) {
    // A key that is not text (only a foreign writer could leave one) is no key of ours.
    if (sqlite3_column_type(read.get(), 0) != SQLITE_TEXT) continue;
    StatementUse use(write.get());
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    const int keyBytes = sqlite3_column_bytes(read.get(), 0);
    if (!use.BindText(1, std::string_view(key != nullptr ? key : "", static_cast<size_t>(keyBytes))) ||
        sqlite3_bind_value(use.get(), 2, sqlite3_column_value(read.get(), 1)) != SQLITE_OK) {
      return SQLITE_NOMEM;
    }
    const int written = sqlite3_step(use.get());
    if (written != SQLITE_DONE) return written;
    if (sqlite3_changes(db_.get()) > 0) ++copied;
  }
  return code;
}

int PreferenceDatabase::CopyAllFrom(const PreferenceDatabase& from, int& copied) {
  return CopyRows(from, kRowsForward, kInsertReplacing, copied);
}

int PreferenceDatabase::SalvageFrom(const PreferenceDatabase& from) {
  int forward = 0;
  const int code = CopyRows(from, kRowsForward, kInsertReplacing, forward);
  if (code == SQLITE_DONE) return forward;
  // The scan stopped at a bad page; the rows past it are reached from the other end.
  int backward = 0;
  CopyRows(from, kRowsBackward, kInsertKeeping, backward);
  return forward + backward;
}

int PreferenceDatabase::FillFrom(const PreferenceDatabase& from) {
  int copied = 0;
  CopyRows(from, kRowsForward, kInsertKeeping, copied);
  return copied;
}

int PreferenceDatabase::ReplaceAllWith(const PreferenceDatabase& from) {
  int code = Exec(db_.get(), "BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  code = Exec(db_.get(), kDeleteAll);
  int copied = 0;
  if (code == SQLITE_OK) code = CopyRows(from, kRowsForward, kInsertReplacing, copied);
  if (code == SQLITE_DONE) code = Exec(db_.get(), "COMMIT");
  if (code != SQLITE_OK) Exec(db_.get(), "ROLLBACK");
  return code;
}

int PreferenceDatabase::CopyToFile(const std::filesystem::path& target, std::string& error) {
  std::error_code ignored;
  std::filesystem::remove(target, ignored);
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database copy(raw);
  if (code == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db_.get(), "main");
    if (backup == nullptr) {
      code = sqlite3_errcode(copy.get());
    } else {
      const int stepped = sqlite3_backup_step(backup, -1);
      code = sqlite3_backup_finish(backup);
      if (code == SQLITE_OK && stepped != SQLITE_DONE) code = stepped;
    }
  }
  if (code != SQLITE_OK) {
    error =
        std::string(sqlite3_errstr(code)) + (raw != nullptr ? std::string(": ") + sqlite3_errmsg(raw) : "");
    copy.reset();
    std::filesystem::remove(target, ignored);
  }
  return code;
}

}  // namespace fc
