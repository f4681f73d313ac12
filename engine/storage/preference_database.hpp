#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace fc {

// One SQLite connection to a table of preferences, file or memory, with the statements that every call
// reuses. The preference store keeps one in memory for the run's values and one on the file; this class
// knows SQL and SQLite's codes, the store knows what to do about them.
class PreferenceDatabase {
 public:
  enum class Access { kReadWrite, kReadOnly };

  struct OpenResult;

  // A fresh, empty table in memory; never fails short of memory running out (then ok() is false).
  [[nodiscard]] static PreferenceDatabase InMemory(std::string* error = nullptr);
  // Opens the file and proves it a sound table of ours (SQLite opens lazily, so a garbage file only shows
  // itself when the first page is read). kReadWrite creates a missing file and reports a file that can
  // only be read as SQLITE_READONLY; kReadOnly never creates or changes anything.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path, Access access);

  PreferenceDatabase();
  PreferenceDatabase(PreferenceDatabase&&) noexcept;
  PreferenceDatabase& operator=(PreferenceDatabase&&) noexcept;
  ~PreferenceDatabase();

  bool ok() const { return db_ != nullptr; }
  sqlite3* raw() const { return db_.get(); }

  // The statements, prepared once. Each use goes through a Use, which resets it afterwards.
  sqlite3_stmt* select() const { return select_.get(); }
  sqlite3_stmt* upsert() const { return upsert_.get(); }
  sqlite3_stmt* remove() const { return remove_.get(); }
  sqlite3_stmt* removeAll() const { return removeAll_.get(); }
  sqlite3_stmt* keys() const { return keys_.get(); }

  // Copies every row of `from` into this table, replacing rows with the same key. Returns the SQLite code
  // that ended the copy (SQLITE_DONE when all rows came), with `copied` counting the rows taken. A damaged
  // file ends the scan at its first bad page; Salvage reads around it.
  int CopyAllFrom(const PreferenceDatabase& from, int& copied);
  // Reads what still reads from a damaged table: forwards until the first bad page, then backwards from
  // the end, keeping rows already here. Returns the number of rows taken.
  int SalvageFrom(const PreferenceDatabase& from);
  // Adds the rows of `from` whose keys are not here yet.
  int FillFrom(const PreferenceDatabase& from);
  // Replaces every row of this table by the rows of `from` in one transaction. Returns the failing code.
  int ReplaceAllWith(const PreferenceDatabase& from);
  // Writes a complete copy of this table to a new file at `target` (SQLite's online backup).
  int CopyToFile(const std::filesystem::path& target, std::string& error);

  // SQLite's text for the code, with the connection's detail where it has one.
  std::string Describe(int code) const;

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct DatabaseDeleter {
    void operator()(sqlite3* db) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

  int PrepareStatements(bool createTable);
  int CopyRows(const PreferenceDatabase& from, const char* select, const char* insert, int& copied);
  void Close();

  Database db_;
  Statement select_;
  Statement upsert_;
  Statement remove_;
  Statement removeAll_;
  Statement keys_;
};

struct PreferenceDatabase::OpenResult {
  PreferenceDatabase db;
  // SQLITE_OK, or the (extended) code of the first failure.
  int code = 0;
  // Why it failed, for a log line.
  std::string reason;
};

// Resets a prepared statement and drops its bindings when a call is done with it, so that the next call
// starts clean and no bound key outlives the string it points into.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse();
  sqlite3_stmt* get() const { return statement_; }
  // Binds text to a parameter as SQLite's text, never as NULL (an empty view may carry a null pointer).
  bool BindText(int index, std::string_view text);

 private:
  sqlite3_stmt* statement_;
};

}  // namespace fc
