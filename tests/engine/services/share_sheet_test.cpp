/*
 * Tests the share sheet from the request to share a link, through its buttons, to the clipboard
 * and the browser target. The fixture supplies a sheet template and replaces the open target with
 * a recorder whose answer the tests choose. Clipboard, targets and the current sheet are reached
 * through static members, so the fixture sets up the first two for each test and puts the process
 * targets back afterwards. The last tests cover links and templates that have to be refused with
 * one logged error and no sheet.
 */
#include "engine/services/share_sheet.hpp"

#include "engine/register_engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

constexpr const char* kLink = "https://example.org/fire-crew?ref=share";

// A sheet resource of the shape the game ships (panel, link label, three buttons, the copied note),
// with platform targets that record what reached them.
class ShareSheetTest : public test::EngineTest {
 protected:
  ShareSheetTest() {
    RegisterEngineTypes();
    // The component's fields are paths from the sheet's root to the objects below it, so renaming
    // a child means changing its path as well. The panel and the copied note start inactive.
    engine.resources().AddTemplateJson("ShareSheet", R"({
      "name": "ShareSheet",
      "components": [{"type": "ShareSheet", "panelShare": "panelShare", "labelLink": "panelShare/labelLink",
                      "btnShareCopy": "panelShare/btnShareCopy", "btnShareOpen": "panelShare/btnShareOpen",
                      "btnShareClose": "panelShare/btnShareClose", "labelCopied": "panelShare/labelCopied"}],
      "children": [{"name": "panelShare", "active": false, "children": [
        {"name": "labelLink", "components": [{"type": "Text"}]},
        {"name": "btnShareCopy", "components": [{"type": "Button"}]},
        {"name": "btnShareOpen", "components": [{"type": "Button"}]},
        {"name": "btnShareClose", "components": [{"type": "Button"}]},
        {"name": "labelCopied", "active": false}]}]})");
    ShareSheet::clipboard.clear();
    ShareSheet::targets.open = [this](const std::string& url) {
      opened.push_back(url);
      return openTaken;
    };
  }
  // The open target captures this fixture, so it must be replaced before the fixture is gone.
  ~ShareSheetTest() override { ShareSheet::UseProcessTargets(); }

  // Call this only while a sheet is open; with none, there is no object for the reference to name.
  ShareSheet& Sheet() {
    ShareSheet* sheet = ShareSheet::Current();
    EXPECT_NE(sheet, nullptr);
    return *sheet;
  }
  int Shares() {
    int n = 0;
    // The comparison adds 1 for each event of kind "share" and 0 for others.
    for (const LoggedEvent& e : engine.events().events()) n += e.kind == "share";
    return n;
  }
  // Includes inactive objects, so a closed sheet that still exists is counted.
  int SheetsMade() { return static_cast<int>(engine.FindObjectsOfType<ShareSheet>(true).size()); }

  std::vector<std::string> opened;
  bool openTaken = true;
};

TEST_F(ShareSheetTest, ShowsTheLinkAndCopiesItWithTheCopyButton) {
  ASSERT_TRUE(ShareSheet::Share(kLink));
  Frames(1);
  ShareSheet& sheet = Sheet();
  EXPECT_EQ(sheet.labelLink->text, kLink);
  EXPECT_FALSE(sheet.labelCopied->activeSelf());
  sheet.btnShareCopy->Click();
  EXPECT_EQ(ShareSheet::clipboard, kLink);
  EXPECT_TRUE(sheet.labelCopied->activeSelf());
  // Copying leaves the sheet up for another target.
  EXPECT_TRUE(sheet.isOpen());
  // Share followed by Copy logs one event between them, not two.
  EXPECT_EQ(Shares(), 1);
}

TEST_F(ShareSheetTest, OpenHandsTheLinkToTheBrowserAndClosesOnlyWhenItWasTaken) {
  ASSERT_TRUE(ShareSheet::Share(kLink));
  Frames(1);
  // The target refuses the link but still records it, which is why two entries are expected in the
  // end, while the sheet stays up for the second click.
  openTaken = false;
  Sheet().btnShareOpen->Click();
  EXPECT_NE(ShareSheet::Current(), nullptr);
  openTaken = true;
  Sheet().btnShareOpen->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{kLink, kLink}));
  EXPECT_EQ(ShareSheet::Current(), nullptr);
}

TEST_F(ShareSheetTest, OneSheetServesEveryShare) {
  ASSERT_TRUE(ShareSheet::Share(kLink));
  Frames(1);
  Sheet().btnShareClose->Click();
  EXPECT_EQ(ShareSheet::Current(), nullptr);
  ASSERT_TRUE(ShareSheet::Share("https://example.org/other"));
  Frames(1);
  // The second share replaces the link in the sheet left from the first, so the count below stays
  // at 1.
  EXPECT_EQ(Sheet().link(), "https://example.org/other");
  EXPECT_FALSE(Sheet().labelCopied->activeSelf());
  EXPECT_EQ(SheetsMade(), 1);
}

TEST_F(ShareSheetTest, OnlyPlainWebAddressesAreShared) {
  struct Case {
    const char* link;
    bool shared;
  };
  const Case cases[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org", true},
      {"", false},
      {"example.org", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///home/player/.ssh/id_rsa", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://example.org/\nsecond line", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareSheet::IsShareableLink(c.link), c.shared) << c.link;

  // Errors are compared with the count before the call, so whatever the setup logged does not
  // matter.
  const int errors = ErrorCount();
  EXPECT_FALSE(ShareSheet::Share("javascript:alert(1)"));
  Frames(1);
  EXPECT_EQ(ShareSheet::Current(), nullptr);
  EXPECT_EQ(ErrorCount(), errors + 1);
  // The refused link reached no target either.
  EXPECT_TRUE(opened.empty());
}

TEST_F(ShareSheetTest, AMissingSheetIsLoggedAndTheGameGoesOn) {
  // Adds a template under the same name that lacks the ShareSheet component, so there is nothing
  // to show the link with.
  engine.resources().AddTemplateJson("ShareSheet", R"({"name": "ShareSheet"})");
  const int errors = ErrorCount();
  EXPECT_FALSE(ShareSheet::Share(kLink));
  Frames(1);
  EXPECT_EQ(ShareSheet::Current(), nullptr);
  EXPECT_EQ(ErrorCount(), errors + 1);
  // The failed attempt leaves no sheet behind, not even an inactive one.
  EXPECT_EQ(SheetsMade(), 0);
}

}  // namespace
}  // namespace fc
