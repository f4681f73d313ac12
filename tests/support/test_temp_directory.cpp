// Every test process writes its files under a folder of its own, made fresh in the system's temporary
// folder when the tests start and removed with everything in it when they end. TMPDIR and TEST_TMPDIR
// point there meanwhile, so std::filesystem::temp_directory_path() and ::testing::TempDir() (and the
// engine's temporary data directories) all answer that folder, and a test that forgets to delete a file
// leaves nothing behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class TestTempDirectory final : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "firecrew-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    tmpdir_ = Get("TMPDIR");
    testTmpdir_ = Get("TEST_TMPDIR");
    ::setenv("TMPDIR", pattern.c_str(), 1);
    ::setenv("TEST_TMPDIR", pattern.c_str(), 1);
  }

  void TearDown() override {
    if (folder_.empty()) return;
    Restore("TMPDIR", tmpdir_);
    Restore("TEST_TMPDIR", testTmpdir_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::filesystem::path folder_;
  std::optional<std::string> tmpdir_;
  std::optional<std::string> testTmpdir_;
};

// gtest owns and deletes the environment.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new TestTempDirectory);

}  // namespace
