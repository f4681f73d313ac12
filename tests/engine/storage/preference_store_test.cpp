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
#include "support/fault_vfs.hpp"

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
// it, the run keeps the value, a run of failures is one log line, and the kept values reach the file once
// the lock is gone.
TEST_F(StoreFileTest, FailedWritesAreKeptForTheRunAndWrittenOnceTheFileTakesThem) {
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened);
    PreferenceStore& store = opened.store;
    ASSERT_TRUE(store.SetInt("playerMoney", 1));
    ASSERT_TRUE(store.SetInt("gone", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.SetInt("playerMoney", 2));
    EXPECT_FALSE(store.DeleteKey("gone"));
    EXPECT_EQ(store.GetInt("playerMoney"), 2);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(store.unsaved());
    EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingFailed));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_THAT(logged_[0], HasSubstr("\"playerMoney\""));
    EXPECT_THAT(logged_[0], HasSubstr(file().string()));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The next write carries everything kept meanwhile.
    EXPECT_TRUE(store.SetInt("cMission", 3));
    EXPECT_FALSE(store.unsaved());
    EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingResumed));
  }
  PreferenceStoreOpenResult reopened = Open();
  EXPECT_EQ(reopened.store.GetInt("playerMoney"), 2);
  EXPECT_EQ(reopened.store.GetInt("cMission"), 3);
  EXPECT_FALSE(reopened.store.HasKey("gone"));
}

// A full disk refuses every write; the run keeps the values, the store retries at its pace, and once the
// disk takes writes again everything is on it.
TEST_F(StoreFileTest, OnAFullDiskValuesAreKeptAndRetriedUntilTheDiskTakesThem) {
  testing::FaultScope faults;
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened);
    PreferenceStore& store = opened.store;
    ASSERT_TRUE(store.SetInt("cMission", 1));

    faults->diskFull = true;
    EXPECT_FALSE(store.SetInt("cMission", 2));
    EXPECT_FALSE(store.SetInt("playerMoney", 6));
    EXPECT_EQ(store.GetInt("cMission"), 2);
    EXPECT_EQ(store.GetInt("playerMoney"), 6);
    EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingFailed));
    EXPECT_FALSE(store.RetryUnsaved(10.0));
    EXPECT_EQ(logged_.size(), 1u) << "a run of failures is one line";

    faults->diskFull = false;
    EXPECT_FALSE(store.RetryUnsaved(10.0 + PreferenceStore::kRetryInterval / 2)) << "retries are paced";
    EXPECT_TRUE(store.unsaved());
    EXPECT_TRUE(store.RetryUnsaved(10.0 + PreferenceStore::kRetryInterval));
    EXPECT_FALSE(store.unsaved());
    EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingResumed));
  }
  PreferenceStoreOpenResult reopened = Open();
  ASSERT_EQ(reopened.status, PreferenceOpenStatus::kOpened) << reopened.message;
  EXPECT_EQ(reopened.store.GetInt("cMission"), 2);
  EXPECT_EQ(reopened.store.GetInt("playerMoney"), 6);
}

// Where written files are not kept by the file system alone (a browser page), the durability hook has the
// last word: a file it cannot keep is a failed write, kept for the run and written again until it can.
TEST_F(StoreFileTest, AWriteCountsOnlyOnceTheDurabilityHookKeepsTheFile) {
  PreferenceStoreOpenResult opened = Open();
  ASSERT_EQ(opened.status, PreferenceOpenStatus::kOpened);
  PreferenceStore& store = opened.store;
  bool keeps = true;
  std::vector<std::filesystem::path> asked;
  store.SetDurabilityHook([&](const std::filesystem::path& written) {
    asked.push_back(written);
    return keeps;
  });

  EXPECT_TRUE(store.SetInt("playerMoney", 5));
  EXPECT_TRUE(store.BackUp());
  EXPECT_THAT(asked, ElementsAre(file(), store.backupPath()));

  keeps = false;
  EXPECT_FALSE(store.SetInt("playerMoney", 8));
  EXPECT_FALSE(store.DeleteKey("cMission"));
  EXPECT_EQ(store.GetInt("playerMoney"), 8) << "the value stays for the run";
  EXPECT_TRUE(store.unsaved());
  EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingFailed));
  ASSERT_EQ(logged_.size(), 1u) << "a run of failures is one line";
  EXPECT_THAT(logged_[0], HasSubstr(file().string()));
  EXPECT_FALSE(store.RetryUnsaved(10.0));
  EXPECT_FALSE(store.BackUp());

  // Once the hook keeps files again, the retry writes everything kept meanwhile and asks once more.
  keeps = true;
  asked.clear();
  EXPECT_TRUE(store.RetryUnsaved(10.0 + PreferenceStore::kRetryInterval));
  EXPECT_FALSE(store.unsaved());
  EXPECT_THAT(store.TakeNotices(), ElementsAre(StorageNotice::kSavingResumed));
  EXPECT_THAT(asked, ElementsAre(file()));
  EXPECT_TRUE(store.SetInt("cMission", 2));
  EXPECT_THAT(asked, ElementsAre(file(), file()));
}

TEST_F(StoreFileTest, AStoreInMemoryAsksNoDurabilityHook) {
  PreferenceStore store = PreferenceStore::OpenInMemory(sink());
  bool asked = false;
  store.SetDurabilityHook([&](const std::filesystem::path&) { return asked = true, false; });
  EXPECT_TRUE(store.SetInt("playerMoney", 5));
  EXPECT_FALSE(asked);
}

// A save that cannot be written is still the player's progress: it is read and used, this run's changes
// stay in memory, and the file is left exactly as it was.
TEST_F(StoreFileTest, AReadOnlyFileStaysInUse) {
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_TRUE(opened.store.SetInt("cMission", 7));
    ASSERT_TRUE(opened.store.SetInt("playerMoney", 12));
  }
  const std::string before = ReadBytes(file());
  {
    testing::FaultScope faults;
    faults->readOnlyFiles = true;
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kReadOnly) << opened.message;
    EXPECT_TRUE(opened.store.inMemory());
    EXPECT_EQ(opened.store.GetInt("cMission"), 7);
    EXPECT_EQ(opened.store.GetInt("playerMoney"), 12);
    EXPECT_FALSE(opened.store.SetInt("cMission", 8));
    EXPECT_EQ(opened.store.GetInt("cMission"), 8);
    EXPECT_THAT(opened.store.TakeNotices(), ElementsAre(StorageNotice::kReadOnly));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_THAT(logged_[0], HasSubstr("cannot be written"));
  }
  EXPECT_TRUE(ReadBytes(file()) == before) << "the read-only file was changed";
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
  PreferenceStoreOpenResult reopened = Open();
  EXPECT_EQ(reopened.store.GetInt("cMission"), 7);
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

constexpr int kDamagedStoreKeys = 2000;
constexpr size_t kPage = 4096;

// Overwrites one page of a database file with noise.
void DamagePage(const std::filesystem::path& path, size_t page) {
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), (page + 1) * kPage);
  for (size_t i = page * kPage; i < (page + 1) * kPage; ++i) bytes[i] = static_cast<char>(i * 7919);
  WriteBytes(path, bytes);
}

void WriteManyKeys(const std::filesystem::path& path) {
  PreferenceStoreOpenResult opened = PreferenceStore::Open(path, [](std::string_view) {});
  for (int i = 0; i < kDamagedStoreKeys; ++i) ASSERT_TRUE(opened.store.SetInt("key" + std::to_string(i), i));
}

// A store with many keys (key0 = 0, key1 = 1, ...) in a two-level tree: page 1 is the schema, page 2 the
// table's root, the pages after it its leaves. A damaged leaf loses the keys on it; a damaged root cuts
// the way to all of them.
void MakeDamagedLeaf(const std::filesystem::path& path) {
  WriteManyKeys(path);
  DamagePage(path, std::filesystem::file_size(path) / kPage / 2);
}
void MakeDamagedRoot(const std::filesystem::path& path) {
  WriteManyKeys(path);
  DamagePage(path, 1);
}

void MakeGarbage(const std::filesystem::path& path) {
  std::string bytes(5000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  WriteBytes(path, bytes);
}

// A folder where the file should be: what it holds is moved aside with it, untouched.
void MakeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directory(path);
  WriteBytes(path / "inside.txt", "kept");
}

// Counts the keys of a damaged store that came back, checking each has its own value.
int IntactKeys(const PreferenceStore& store) {
  int intact = 0;
  for (int i = 0; i < kDamagedStoreKeys; ++i) {
    const int32_t value = store.GetInt("key" + std::to_string(i), -1);
    if (value == i) ++intact;
    EXPECT_TRUE(value == i || value == -1) << "key" << i << " came back as " << value;
  }
  return intact;
}

struct CorruptionCase {
  const char* name;
  void (*make)(const std::filesystem::path&);
  StorageNotice notice;
  // Keys of the damaged store that must come back.
  int atLeastIntact;
};

TEST_F(StoreFileTest, AnUnusableFileIsMovedAsideAndWhatStillReadsIsKept) {
  const CorruptionCase cases[] = {
      {"garbage bytes", MakeGarbage, StorageNotice::kStartedAnew, 0},
      {"short text file", [](const std::filesystem::path& p) { WriteBytes(p, "hello\n"); },
       StorageNotice::kStartedAnew, 0},
      {"database of another shape", MakeForeignDatabase, StorageNotice::kStartedAnew, 0},
      {"a folder in its place", MakeFolder, StorageNotice::kStartedAnew, 0},
      {"damaged root page", MakeDamagedRoot, StorageNotice::kStartedAnew, 0},
      // One page of 4 KiB holds a few hundred of these keys at most.
      {"damaged leaf page", MakeDamagedLeaf, StorageNotice::kPartlyRecovered, kDamagedStoreKeys - 400},
  };
  for (const CorruptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file());
    c.make(file());
    const bool folder = std::filesystem::is_directory(file());
    const std::string original = folder ? std::string() : ReadBytes(file());
    logged_.clear();
    int intact = 0;
    {
      PreferenceStoreOpenResult opened = Open();
      ASSERT_EQ(opened.status, PreferenceOpenStatus::kRecovered) << opened.message;
      EXPECT_FALSE(opened.store.inMemory());
      EXPECT_THAT(opened.store.TakeNotices(), ElementsAre(c.notice));
      intact = IntactKeys(opened.store);
      EXPECT_GE(intact, c.atLeastIntact);
      EXPECT_EQ(opened.recovered, static_cast<int>(opened.store.Keys().size()));
      ASSERT_TRUE(opened.store.SetInt("cMission", 3));

      EXPECT_THAT(opened.movedAsideTo.filename().string(), HasSubstr("prefs.sqlite3.corrupt-"));
      // Compared as a flag: printing two damaged databases helps nobody.
      if (folder) {
        EXPECT_EQ(ReadBytes(opened.movedAsideTo / "inside.txt"), "kept");
      } else {
        EXPECT_TRUE(ReadBytes(opened.movedAsideTo) == original) << "the moved copy differs from the file";
      }
      ASSERT_EQ(logged_.size(), 1u);
      EXPECT_EQ(logged_[0], opened.message);
      EXPECT_THAT(logged_[0], HasSubstr(file().string()));
      EXPECT_THAT(logged_[0], HasSubstr(opened.movedAsideTo.string()));
      EXPECT_EQ(logged_[0].find('\n'), std::string::npos);
    }
    PreferenceStoreOpenResult reopened = Open();
    EXPECT_EQ(reopened.status, PreferenceOpenStatus::kOpened) << reopened.message;
    EXPECT_EQ(reopened.store.GetInt("cMission"), 3);
    EXPECT_EQ(IntactKeys(reopened.store), intact);
  }
}

// A file damaged on every start must not fill the disk with copies of itself.
TEST_F(StoreFileTest, OnlyTheNewestDamagedCopiesAreKept) {
  std::vector<std::filesystem::path> moved;
  for (int i = 0; i < PreferenceStore::kKeptDamagedCopies + 3; ++i) {
    MakeGarbage(file());
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kRecovered);
    moved.push_back(opened.movedAsideTo);
  }
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) left.push_back(entry.path());
  std::sort(left.begin(), left.end());
  std::vector<std::filesystem::path> newest(moved.end() - PreferenceStore::kKeptDamagedCopies, moved.end());
  std::sort(newest.begin(), newest.end());
  EXPECT_EQ(left, newest);
}

// The backup fills in what the damaged file lost; what still read from the file is newer and wins.
TEST_F(StoreFileTest, TheBackupRestoresWhatADamagedFileLost) {
  // Back up the whole store, change some values after the backup, then damage a leaf.
  {
    PreferenceStoreOpenResult opened = Open();
    for (int i = 0; i < kDamagedStoreKeys; ++i)
      ASSERT_TRUE(opened.store.SetInt("key" + std::to_string(i), i));
    ASSERT_TRUE(opened.store.BackUp());
    EXPECT_TRUE(std::filesystem::is_regular_file(opened.store.backupPath()));
    for (int i = 0; i < kDamagedStoreKeys; i += 10)
      ASSERT_TRUE(opened.store.SetInt("key" + std::to_string(i), i + 100000));
  }
  DamagePage(file(), std::filesystem::file_size(file()) / kPage / 2);
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_EQ(opened.status, PreferenceOpenStatus::kRecovered) << opened.message;
    EXPECT_THAT(opened.store.TakeNotices(), ElementsAre(StorageNotice::kRestoredFromBackup));
    EXPECT_EQ(opened.recovered, kDamagedStoreKeys);
    int newer = 0;
    for (int i = 0; i < kDamagedStoreKeys; ++i) {
      const int32_t value = opened.store.GetInt("key" + std::to_string(i), -1);
      ASSERT_TRUE(value == i || (i % 10 == 0 && value == i + 100000)) << "key" << i << " = " << value;
      if (value != i) ++newer;
    }
    EXPECT_GE(newer, kDamagedStoreKeys / 10 - 40) << "values written after the backup were lost";
  }

  // A store whose root is gone comes back whole from the backup.
  DamagePage(file(), 1);
  PreferenceStoreOpenResult again = Open();
  EXPECT_THAT(again.store.TakeNotices(), ElementsAre(StorageNotice::kRestoredFromBackup));
  EXPECT_EQ(again.store.GetInt("key1", -1), 1);
  EXPECT_EQ(again.recovered, kDamagedStoreKeys);
}

// Erasing everything (a new game) takes the backup along, so a later restore cannot undo the erasing.
TEST_F(StoreFileTest, DeletingEverythingRefreshesTheBackup) {
  {
    PreferenceStoreOpenResult opened = Open();
    ASSERT_TRUE(opened.store.SetInt("cMission", 9));
    ASSERT_TRUE(opened.store.BackUp());
    ASSERT_TRUE(opened.store.DeleteAll());
    ASSERT_TRUE(opened.store.SetInt("cMusic", 4));
  }
  MakeGarbage(file());
  PreferenceStoreOpenResult opened = Open();
  EXPECT_FALSE(opened.store.HasKey("cMission"));
}

TEST_F(StoreFileTest, AnUnwritableLocationFallsBackToMemory) {
  // A regular file where the directory should be: nothing can be created or moved there, even as root.
  const std::filesystem::path blocker = dir_.path() / "not-a-directory";
  WriteBytes(blocker, "x");
  const std::filesystem::path target = blocker / "prefs.sqlite3";
  PreferenceStoreOpenResult opened = PreferenceStore::Open(target, sink());
  EXPECT_EQ(opened.status, PreferenceOpenStatus::kInMemoryFallback);
  EXPECT_TRUE(opened.store.inMemory());
  EXPECT_THAT(opened.store.TakeNotices(), ElementsAre(StorageNotice::kNotSaved));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_THAT(logged_[0], HasSubstr(target.string()));
  EXPECT_EQ(opened.store.GetInt("cShadows", 1), 1);
  EXPECT_FALSE(opened.store.SetInt("cShadows", -1));
  EXPECT_EQ(opened.store.GetInt("cShadows", 1), -1);
  EXPECT_EQ(ReadBytes(blocker), "x");

  // Once the way is clear, the kept values are written to a new file.
  std::filesystem::remove(blocker);
  std::filesystem::create_directory(blocker);
  EXPECT_TRUE(opened.store.RetryUnsaved(100.0));
  EXPECT_THAT(opened.store.TakeNotices(), ElementsAre(StorageNotice::kSavingResumed));
  EXPECT_FALSE(opened.store.inMemory());
  PreferenceStoreOpenResult reopened = PreferenceStore::Open(target, sink());
  EXPECT_EQ(reopened.store.GetInt("cShadows", 1), -1);
}

}  // namespace
}  // namespace fc
