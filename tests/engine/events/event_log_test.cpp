/*
 * Checks that EventLog writes its events as one JSON object per line, reports a failed write by
 * returning false, and with a limit set drops the oldest events while counting them.
 */
#include "engine/events/event_log.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/data_directory.hpp"

namespace fc {
namespace {

TEST(EventLog, WritesOneObjectALineAndSaysWhenTheDiskRefusesIt) {
  // The clock passed in is fixed, so the time read back from the file must be 1.5.
  EventLog log([] { return 1.5; });
  log.Record("sound", "siren", {{"volume", 1}});
  log.Record("load", "W0");

  DataDirectoryResult dir = DataDirectory::CreateTemporary();
  ASSERT_TRUE(dir.ok()) << dir.error;
  const std::filesystem::path file = dir.directory.path() / "events.jsonl";
  ASSERT_TRUE(log.WriteJsonLines(file.string()));
  std::ifstream in(file);
  std::string first;
  std::string second;
  ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
  EXPECT_EQ(nlohmann::json::parse(first)["name"], "siren");
  EXPECT_EQ(nlohmann::json::parse(second)["time"], 1.5);
  EXPECT_TRUE(dir.directory.Remove());

  // /dev/full opens and buffers like any file but refuses every byte: the failure shows at the flush.
  EXPECT_FALSE(log.WriteJsonLines("/dev/full"));
  EXPECT_FALSE(log.WriteJsonLines("/nonexistent-folder/events.jsonl"));
}

TEST(EventLog, ALimitKeepsTheNewestEventsAndCountsTheDropped) {
  EventLog unbounded(nullptr);
  EventLog bounded(nullptr);
  bounded.SetLimit(100);
  for (int i = 0; i < 1000; ++i) {
    unbounded.Record("sound", std::to_string(i));
    bounded.Record("sound", std::to_string(i));
    // The bound is checked after each Record, so the log may not overshoot even between two
    // events.
    ASSERT_LE(bounded.events().size(), 100u);
  }
  EXPECT_EQ(unbounded.events().size(), 1000u);
  EXPECT_EQ(unbounded.dropped(), 0u);
  EXPECT_EQ(bounded.events().back().name, "999");
  EXPECT_EQ(bounded.dropped() + bounded.events().size(), 1000u);
  // The newest half at least is there, in order.
  ASSERT_GE(bounded.events().size(), 50u);
  // Names are the loop counter, so the number dropped is also the name of the first event kept:
  // with 940 dropped, events()[0] must be "940" and the last, at index 59, "999".
  const size_t first = bounded.dropped();
  for (size_t i = 0; i < bounded.events().size(); ++i)
    EXPECT_EQ(bounded.events()[i].name, std::to_string(first + i));
}

}  // namespace
}  // namespace fc
