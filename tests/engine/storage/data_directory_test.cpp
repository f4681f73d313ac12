/*
 * Checks how a data directory is chosen, created and removed on a real file system. The fixture
 * makes a temporary scratch directory before a test and removes it afterwards, and the paths given
 * to Resolve lie beneath it, so the user's own data folder is not touched. Results carry a
 * directory or an error, which is why ok() is checked before the directory is used. The fixture
 * itself depends on CreateTemporary and Remove, so a break in either shows up in the other tests
 * too.
 */
#include "engine/storage/data_directory.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fc {
namespace {

using ::testing::HasSubstr;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string because a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // nullopt unsets the variable, while "" leaves it set but empty; the resolve cases need both.
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  // A copy would restore the old value a second time, possibly in the middle of another test.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectoryResult made = DataDirectory::CreateTemporary();
    ASSERT_TRUE(made.ok()) << made.error;
    scratch_ = made.directory;
  }
  // Takes along whatever a test resolved beneath the root, since those folders are not removed one
  // by one.
  void TearDown() override { EXPECT_TRUE(scratch_.Remove()); }

  std::filesystem::path root() const { return scratch_.path(); }

  DataDirectory scratch_;
};

struct ResolveCase {
  const char* name;
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string explicitPath;
  // Relative to the scratch root; empty when resolving must fail.
  std::string expected;
};

TEST_F(DataDirectoryTest, ResolvesByOverrideThenXdgThenHome) {
  const std::string r = root().string();
  // The trailing slash in "/chosen/dir/" matters: paths compare element by element, so the result
  // must come back as "chosen/dir" without it to be equal.
  const ResolveCase cases[] = {
      {"XDG_DATA_HOME wins over HOME", r + "/xdg", r + "/home", "", "xdg/firecrew"},
      {"HOME when XDG_DATA_HOME is unset", std::nullopt, r + "/home", "", "home/.local/share/firecrew"},
      {"HOME when XDG_DATA_HOME is empty", "", r + "/home", "", "home/.local/share/firecrew"},
      {"a relative XDG_DATA_HOME is ignored", "relative/xdg", r + "/home", "", "home/.local/share/firecrew"},
      {"an explicit folder wins over both", r + "/xdg", r + "/home", r + "/chosen/dir/", "chosen/dir"},
      {"an explicit folder serves without HOME", std::nullopt, std::nullopt, r + "/chosen", "chosen"},
      {"no folder at all", std::nullopt, std::nullopt, "", ""},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both guards end with the loop pass, also on continue or a failed ASSERT, so each row starts
    // from the original environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    DataDirectoryResult resolved = DataDirectory::Resolve(c.explicitPath);
    if (c.expected.empty()) {
      EXPECT_FALSE(resolved.ok());
      EXPECT_THAT(resolved.error, HasSubstr("--data-dir"));
      continue;
    }
    ASSERT_TRUE(resolved.ok()) << resolved.error;
    const std::filesystem::path expected = root() / c.expected;
    EXPECT_EQ(resolved.directory.path(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(resolved.directory.preferencesPath(), expected / "prefs.sqlite3");
    EXPECT_FALSE(resolved.directory.temporary());
  }
}

TEST_F(DataDirectoryTest, CreatesMissingFoldersOwnerOnlyAndReusesExisting) {
  const std::filesystem::path wanted = root() / "a" / "b";
  DataDirectoryResult first = DataDirectory::Resolve(wanted);
  ASSERT_TRUE(first.ok()) << first.error;
  struct stat info {};
  ASSERT_EQ(::stat(wanted.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // The unnamed stream closes at the end of the statement, so the file exists before the second
  // Resolve.
  std::ofstream(first.directory.preferencesPath()) << "kept";
  DataDirectoryResult again = DataDirectory::Resolve(wanted);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_TRUE(std::filesystem::exists(again.directory.preferencesPath()));
}

TEST_F(DataDirectoryTest, AFileInTheWayIsAnError) {
  const std::filesystem::path blocker = root() / "file";
  std::ofstream(blocker) << "x";
  // Two obstacles: the wanted folder is itself a file, or its parent is one.
  for (const std::filesystem::path& wanted : {blocker, blocker / "below"}) {
    DataDirectoryResult resolved = DataDirectory::Resolve(wanted);
    EXPECT_FALSE(resolved.ok()) << wanted;
    EXPECT_THAT(resolved.error, HasSubstr(blocker.string()));
  }
}

TEST_F(DataDirectoryTest, TemporaryDirectoriesAreFreshAndRemovable) {
  DataDirectoryResult a = DataDirectory::CreateTemporary();
  DataDirectoryResult b = DataDirectory::CreateTemporary();
  ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
  EXPECT_NE(a.directory.path(), b.directory.path());
  EXPECT_TRUE(a.directory.temporary());
  EXPECT_TRUE(std::filesystem::is_empty(a.directory.path()));
  EXPECT_EQ(a.directory.path().parent_path(), std::filesystem::temp_directory_path());

  // Gives Remove a subfolder and a file to clear, so deleting just an empty directory would not
  // pass.
  std::filesystem::create_directories(a.directory.path() / "nested");
  std::ofstream(a.directory.preferencesPath()) << "data";
  EXPECT_TRUE(a.directory.Remove());
  EXPECT_FALSE(std::filesystem::exists(a.directory.path()));
  EXPECT_TRUE(b.directory.Remove());
}

TEST_F(DataDirectoryTest, ThePlayersDirectoryIsNeverRemoved) {
  DataDirectoryResult resolved = DataDirectory::Resolve(root() / "player");
  ASSERT_TRUE(resolved.ok()) << resolved.error;
  std::ofstream(resolved.directory.preferencesPath()) << "progress";
  // Refused because the directory came from Resolve, even though it lies inside a temporary one.
  EXPECT_FALSE(resolved.directory.Remove());
  EXPECT_TRUE(std::filesystem::exists(resolved.directory.preferencesPath()));
}

}  // namespace
}  // namespace fc
