#include "engine/storage/preference_store.hpp"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/data_directory.hpp"

namespace fc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh data directory per test, with the store's log lines collected instead of printed.
class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectoryResult made = DataDirectory::CreateTemporary();
    ASSERT_TRUE(made.ok()) << made.error;
    dir_ = made.directory;
  }
  void TearDown() override { EXPECT_TRUE(dir_.Remove()); }

  std::filesystem::path file() const { return dir_.preferencesPath(); }
  PreferenceLogSink sink() {
    return [this](std::string_view line) { logged_.emplace_back(line); };
  }
  PreferenceStoreOpenResult Open() { return PreferenceStore::Open(file(), sink()); }

  DataDirectory dir_;
  std::vector<std::string> logged_;
};

// Behaviour that must not differ between a file and the in-memory store.
enum class Backing { kFile, kMemory };

class StoreTest : public StoreFileTest, public ::testing::WithParamInterface<Backing> {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    if (GetParam() == Backing::kFile) {
      PreferenceStoreOpenResult opened = Open();
      ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened) << opened.message;
      store_.emplace(std::move(opened.store));
    } else {
      store_.emplace(PreferenceStore::OpenInMemory(sink()));
    }
  }
  void TearDown() override {
    store_.reset();
    EXPECT_THAT(logged_, IsEmpty());
    StoreFileTest::TearDown();
  }

  PreferenceStore& store() { return *store_; }

  std::optional<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backings, StoreTest, ::testing::Values(Backing::kFile, Backing::kMemory),
                         [](const auto& param) { return param.param == Backing::kFile ? "File" : "Memory"; });

TEST_P(StoreTest, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(store().GetInt("mission7", -1), -1);
  EXPECT_EQ(store().GetInt("playerMoney"), 0);
  EXPECT_EQ(store().GetFloat("AudioVolume", 1.0f), 1.0f);
  EXPECT_EQ(store().GetString("name", "none"), "none");
  EXPECT_FALSE(store().HasKey("mission7"));
  EXPECT_EQ(store().TypeOf("mission7"), PreferenceType::kNone);
  EXPECT_THAT(store().Keys(), IsEmpty());
}

TEST_P(StoreTest, EachTypeRoundTripsExactly) {
  const int32_t ints[] = {
      0, 1, -1, 10500, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (int32_t value : ints) {
    ASSERT_TRUE(store().SetInt("i", value));
    EXPECT_EQ(store().GetInt("i", 42), value);
    EXPECT_EQ(store().TypeOf("i"), PreferenceType::kInt);
  }
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : floats) {
    ASSERT_TRUE(store().SetFloat("f", value));
    const float read = store().GetFloat("f", 42.0f);
    EXPECT_EQ(read, value);
    EXPECT_EQ(std::signbit(read), std::signbit(value));
    EXPECT_EQ(store().TypeOf("f"), PreferenceType::kFloat);
  }
  const std::string texts[] = {"", "plain", "h\xc3\xa9llo \xf0\x9f\x94\xa5", std::string("nul\0inside", 10),
                               std::string(100000, 'x')};
  for (const std::string& value : texts) {
    ASSERT_TRUE(store().SetString("s", value));
    EXPECT_EQ(store().GetString("s", "default"), value);
    EXPECT_EQ(store().TypeOf("s"), PreferenceType::kString);
  }
}

TEST_P(StoreTest, OverwriteReplacesValueAndType) {
  ASSERT_TRUE(store().SetInt("k", 1));
  ASSERT_TRUE(store().SetInt("k", 2));
  EXPECT_EQ(store().GetInt("k"), 2);
  ASSERT_TRUE(store().SetString("k", "text"));
  EXPECT_EQ(store().TypeOf("k"), PreferenceType::kString);
  EXPECT_EQ(store().GetInt("k", -5), -5);
  EXPECT_THAT(store().Keys(), ElementsAre("k"));
}

struct CrossTypeCase {
  const char* name;
  void (*write)(PreferenceStore&);
  int32_t asInt;
  float asFloat;
  std::string asString;
};

TEST_P(StoreTest, ReadingAsAnotherTypeGivesNumberOrDefault) {
  // Defaults used below: int -9, float -9.5, text "d".
  const CrossTypeCase cases[] = {
      {"int read as float gives the number", [](PreferenceStore& s) { (void)s.SetInt("k", 7); }, 7, 7.0f,
       "d"},
      {"float read as int gives the default", [](PreferenceStore& s) { (void)s.SetFloat("k", 2.5f); }, -9,
       2.5f, "d"},
      {"whole float read as int gives the default", [](PreferenceStore& s) { (void)s.SetFloat("k", 3.0f); },
       -9, 3.0f, "d"},
      {"numeric text is not parsed", [](PreferenceStore& s) { (void)s.SetString("k", "12"); }, -9, -9.5f,
       "12"},
  };
  for (const CrossTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(store());
    EXPECT_EQ(store().GetInt("k", -9), c.asInt);
    EXPECT_EQ(store().GetFloat("k", -9.5f), c.asFloat);
    EXPECT_EQ(store().GetString("k", "d"), c.asString);
  }
}

TEST_P(StoreTest, NaNIsRefusedAndTheOldValueKept) {
  ASSERT_TRUE(store().SetFloat("AudioVolume", 0.5f));
  EXPECT_FALSE(store().SetFloat("AudioVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(store().GetFloat("AudioVolume", 1.0f), 0.5f);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_THAT(logged_[0], HasSubstr("AudioVolume"));
  logged_.clear();
}

TEST_P(StoreTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(store().SetInt("playerMoney", 12));
  ASSERT_TRUE(store().SetFloat("AudioVolume", 0.25f));
  ASSERT_TRUE(store().SetString("note", "x"));
  EXPECT_THAT(store().Keys(), ElementsAre("AudioVolume", "note", "playerMoney"));

  EXPECT_TRUE(store().DeleteKey("playerMoney"));
  EXPECT_FALSE(store().HasKey("playerMoney"));
  EXPECT_EQ(store().GetInt("playerMoney", 3), 3);
  EXPECT_TRUE(store().HasKey("AudioVolume"));
  EXPECT_TRUE(store().DeleteKey("never-written"));

  EXPECT_TRUE(store().DeleteAll());
  EXPECT_THAT(store().Keys(), IsEmpty());
  EXPECT_EQ(store().GetFloat("AudioVolume", 1.0f), 1.0f);
  ASSERT_TRUE(store().SetInt("cMusic", 4));
  EXPECT_EQ(store().GetInt("cMusic", 10), 4);
}

TEST_P(StoreTest, KeysAreStoredLiterally) {
  // Quotes, statement separators, LIKE wildcards and non-ASCII must each name exactly one key.
  const std::vector<std::string> keys = {"a'b",
                                         "x\"; DROP TABLE prefs; --",
                                         "'); DELETE FROM prefs; --",
                                         "%",
                                         "_",
                                         "",
                                         " spaced ",
                                         "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
                                         "\xf0\x9f\x9a\x92",
                                         std::string("nul\0key", 7),
                                         std::string("nul", 3)};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FALSE(store().HasKey(keys[i])) << i;
    ASSERT_TRUE(store().SetInt(keys[i], static_cast<int32_t>(i)));
  }
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(store().GetInt(keys[i], -1), static_cast<int32_t>(i)) << i;
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store().Keys(), sorted);

  EXPECT_TRUE(store().DeleteKey("%"));
  EXPECT_EQ(store().Keys().size(), keys.size() - 1);
}

TEST_F(StoreFileTest, ReopeningKeepsValues) {
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened);
    EXPECT_FALSE(opened.store.inMemory());
    EXPECT_EQ(opened.store.path(), file());
    ASSERT_TRUE(opened.store.SetInt("cMission", 12));
    ASSERT_TRUE(opened.store.SetFloat("AudioVolume", 0.75f));
    ASSERT_TRUE(opened.store.SetString("daily", "2024-05-01"));
    ASSERT_TRUE(opened.store.SetInt("gone", 1));
    ASSERT_TRUE(opened.store.DeleteKey("gone"));
  }
  PreferenceStoreOpenResult reopened = Open();
  ASSERT_EQ(reopened.status, PreferenceOpenStatus::kOpened) << reopened.message;
  EXPECT_EQ(reopened.store.GetInt("cMission"), 12);
  EXPECT_EQ(reopened.store.GetFloat("AudioVolume"), 0.75f);
  EXPECT_EQ(reopened.store.GetString("daily"), "2024-05-01");
  EXPECT_FALSE(reopened.store.HasKey("gone"));
  EXPECT_THAT(logged_, IsEmpty());
}

// Another copy of the game holding the write lock makes writes fail after the busy wait: the write reports
// it, the key keeps its stored value, and a run of failures is one log line.
TEST_F(StoreFileTest, FailedWriteIsReportedOnceAndKeepsTheOldValue) {
  PreferenceStoreOpenResult opened = Open();
  ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened);
  ASSERT_TRUE(opened.store.SetInt("playerMoney", 1));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(opened.store.SetInt("playerMoney", 2));
  EXPECT_FALSE(opened.store.DeleteAll());
  EXPECT_EQ(opened.store.GetInt("playerMoney"), 1);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_THAT(logged_[0], HasSubstr("\"playerMoney\""));
  EXPECT_THAT(logged_[0], HasSubstr(file().string()));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(opened.store.SetInt("playerMoney", 3));
  EXPECT_EQ(opened.store.GetInt("playerMoney"), 3);
}

// The child writes an ever-growing sequence and reports each write once it has returned; the parent kills it
// with SIGKILL at an arbitrary point. Every reported write must be in the file afterwards.
TEST_F(StoreFileTest, AcknowledgedWritesSurviveSigkill) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    PreferenceStoreOpenResult opened = PreferenceStore::Open(file(), [](std::string_view) {});
    if (opened.status != PreferenceOpenStatus::kOpened) ::_exit(2);
    for (int32_t i = 1; i < 1000000; ++i) {
      if (!opened.store.SetInt("counter", i) || !opened.store.SetInt("k" + std::to_string(i), i)) ::_exit(3);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
    ::pause();
    ::_exit(5);
  }
  ::close(pipeFds[1]);
  int32_t acknowledged = 0;
  int32_t got = 0;
  while (acknowledged < 150 && ::read(pipeFds[0], &got, sizeof got) == sizeof got) acknowledged = got;
  ::kill(child, SIGKILL);
  // Writes the child finished before the signal landed are acknowledged too.
  while (::read(pipeFds[0], &got, sizeof got) == sizeof got) acknowledged = got;
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  ASSERT_GE(acknowledged, 150);

  PreferenceStoreOpenResult reopened = Open();
  ASSERT_EQ(reopened.status, PreferenceOpenStatus::kOpened) << reopened.message;
  EXPECT_GE(reopened.store.GetInt("counter"), acknowledged);
  for (int32_t i = 1; i <= acknowledged; ++i) {
    ASSERT_EQ(reopened.store.GetInt("k" + std::to_string(i), -1), i) << "write " << i << " was lost";
  }
}

void MakeForeignDatabase(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, other TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// A store with many keys whose second page is then overwritten: the header still looks like SQLite.
void MakeDamagedStore(const std::filesystem::path& path) {
  {
    PreferenceStoreOpenResult opened = PreferenceStore::Open(path, [](std::string_view) {});
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(opened.store.SetInt("key" + std::to_string(i), i));
  }
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7919);
  WriteBytes(path, bytes);
}

struct CorruptionCase {
  const char* name;
  void (*make)(const std::filesystem::path&);
};

TEST_F(StoreFileTest, UnusableFileIsMovedAsideAndStoreStartsEmpty) {
  const CorruptionCase cases[] = {
      {"garbage bytes",
       [](const std::filesystem::path& p) {
         std::string bytes(5000, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         WriteBytes(p, bytes);
       }},
      {"short text file", [](const std::filesystem::path& p) { WriteBytes(p, "hello\n"); }},
      {"database of another shape", MakeForeignDatabase},
      {"damaged page", MakeDamagedStore},
  };
  for (const CorruptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file());
    c.make(file());
    const std::string original = ReadBytes(file());
    logged_.clear();
    {
      PreferenceStoreOpenResult opened = Open();
      ASSERT_EQ(opened.status, PreferenceOpenStatus::kRecovered) << opened.message;
      EXPECT_FALSE(opened.store.inMemory());
      EXPECT_THAT(opened.store.Keys(), IsEmpty());
      EXPECT_EQ(opened.store.GetInt("key5", -1), -1);
      ASSERT_TRUE(opened.store.SetInt("cMission", 3));

      EXPECT_THAT(opened.movedAsideTo.filename().string(), HasSubstr("prefs.sqlite3.corrupt-"));
      // Compared as a flag: printing two damaged databases helps nobody.
      EXPECT_TRUE(ReadBytes(opened.movedAsideTo) == original) << "the moved copy differs from the file";
      ASSERT_EQ(logged_.size(), 1u);
      EXPECT_EQ(logged_[0], opened.message);
      EXPECT_THAT(logged_[0], HasSubstr(file().string()));
      EXPECT_THAT(logged_[0], HasSubstr(opened.movedAsideTo.string()));
      EXPECT_EQ(logged_[0].find('\n'), std::string::npos);
    }
    PreferenceStoreOpenResult reopened = Open();
    EXPECT_EQ(reopened.status, PreferenceOpenStatus::kOpened) << reopened.message;
    EXPECT_EQ(reopened.store.GetInt("cMission"), 3);
  }
  // Two recoveries within one second must not overwrite each other's saved copy.
  size_t corruptCopies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal")) {
      ++corruptCopies;
    }
  }
  EXPECT_GE(corruptCopies, std::size(cases));
}

TEST_F(StoreFileTest, UnwritableLocationFallsBackToMemory) {
  // A regular file where the directory should be: nothing can be created or moved there, even as root.
  const std::filesystem::path blocker = dir_.path() / "not-a-directory";
  WriteBytes(blocker, "x");
  const std::filesystem::path target = blocker / "prefs.sqlite3";
  PreferenceStoreOpenResult opened = PreferenceStore::Open(target, sink());
  EXPECT_EQ(opened.status, PreferenceOpenStatus::kInMemoryFallback);
  EXPECT_TRUE(opened.store.inMemory());
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_THAT(logged_[0], HasSubstr(target.string()));
  EXPECT_EQ(opened.store.GetInt("cShadows", 1), 1);
  ASSERT_TRUE(opened.store.SetInt("cShadows", -1));
  EXPECT_EQ(opened.store.GetInt("cShadows", 1), -1);
  EXPECT_EQ(ReadBytes(blocker), "x");
}

}  // namespace
}  // namespace fc
