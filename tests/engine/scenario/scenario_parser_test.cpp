/*
 * Feeds scenario text to the parser and checks the typed commands it returns, or the errors it
 * reports in their place. Two tables cover the language: one pairs accepted lines with a check of
 * the parsed fields, the other pairs rejected lines with part of the error message. ParseOne and
 * As take a line down to the one command body a check looks at. The last two tests parse whole
 * scripts, from a string and from files, and look at line numbers, the formatted errors and files
 * that cannot be used.
 */
#include "engine/scenario/scenario_parser.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fc {
namespace {

namespace sc = scenario;

// Parses one line that must be a single command.
ScenarioCommand ParseOne(const std::string& line) {
  // The checks here are EXPECT and not ASSERT because ASSERT cannot be used in a function that
  // returns a value. When parsing fails, a default command is returned instead, so nothing indexes
  // an empty list and the caller's own checks still run.
  ScenarioParser::Result r = ScenarioParser::Parse(line);
  EXPECT_TRUE(r.ok()) << line << ": " << (r.errors.empty() ? "" : r.errors[0].expected);
  EXPECT_EQ(r.commands.size(), 1u) << line;
  return r.commands.empty() ? ScenarioCommand{} : r.commands[0];
}

template <typename T>
const T& As(const ScenarioCommand& c) {
  // Gives the function something to refer to when the command holds another type, so a wrong
  // alternative is reported as a failure and does not crash the test. There is one such object per
  // T, and it lives to the end of the program.
  static const T empty{};
  const T* p = std::get_if<T>(&c.body);
  EXPECT_NE(p, nullptr) << c.source << " parsed as alternative " << c.body.index();
  // On success the reference points into the command passed in, so it must not be used after that
  // command is gone.
  return p ? *p : empty;
}

// An accepted line with the check for its result. The line is used twice, as the input and as the
// source text the command must carry.
struct GoodLine {
  const char* line;
  // Held as std::function because each lambda has a type of its own and the table needs a single
  // one. The lambdas take auto&, which becomes a const command here.
  std::function<void(const ScenarioCommand&)> check;
};

TEST(ScenarioParser, ParsesEveryCommandOfTheLanguage) {
  // Several entries sit on the edge of what is allowed and have a counterpart in the table of bad
  // lines. The seed 18446744073709551615 is the largest 64-bit value, and one more is refused
  // there; frames 0 is accepted, while fps 0 is not.
  const GoodLine cases[] = {
      {"platform ios", [](auto& c) { EXPECT_EQ(As<sc::Platform>(c).platform, sc::Platform::Kind::Ios); }},
      {"language ChineseSimplified",
       [](auto& c) { EXPECT_EQ(As<sc::Language>(c).name, "ChineseSimplified"); }},
      {"seed 18446744073709551615",
       [](auto& c) { EXPECT_EQ(As<sc::Seed>(c).seed, 18446744073709551615ull); }},
      {"fps 30", [](auto& c) { EXPECT_EQ(As<sc::Fps>(c).fps, 30); }},
      {"pref int mission3 -2",
       [](auto& c) {
         auto& p = As<sc::Pref>(c);
         EXPECT_EQ(p.action, sc::Pref::Action::SetInt);
         EXPECT_EQ(p.key, "mission3");
         // The value is signed: the minus belongs to the number.
         EXPECT_EQ(p.intValue, -2);
       }},
      {"pref float AudioVolume 0.5", [](auto& c) { EXPECT_FLOAT_EQ(As<sc::Pref>(c).floatValue, 0.5f); }},
      {"pref string \"my key\" \"two words\"",
       [](auto& c) {
         // Quotes let a key or value hold spaces and are not part of the stored text.
         EXPECT_EQ(As<sc::Pref>(c).key, "my key");
         EXPECT_EQ(As<sc::Pref>(c).stringValue, "two words");
       }},
      {"pref delete 7", [](auto& c) { EXPECT_EQ(As<sc::Pref>(c).key, "7"); }},
      {"pref clear", [](auto& c) { EXPECT_EQ(As<sc::Pref>(c).action, sc::Pref::Action::Clear); }},
      {"set static.MyGameManager.helicopter true",
       [](auto& c) {
         auto& s = As<sc::Set>(c);
         // The word static counts as a step of its own, followed by MyGameManager and helicopter.
         EXPECT_EQ(s.target.steps.size(), 3u);
         // A bare true becomes a boolean, not the text "true".
         EXPECT_EQ(s.value.kind, ScenarioValue::Kind::Bool);
         EXPECT_TRUE(s.value.boolean);
       }},
      {"set Truck.position (1,2,3)",
       [](auto& c) {
         EXPECT_EQ(As<sc::Set>(c).value.vector, (std::vector<float>{1, 2, 3}));
       }},
      {"date 2024-02-29",
       [](auto& c) {
         // 2024 is a leap year, so 29 February exists. The same kind of date in 2023 is in the
         // table of bad lines.
         auto& d = As<sc::Date>(c);
         EXPECT_EQ(d.year, 2024);
         EXPECT_EQ(d.month, 2);
         EXPECT_EQ(d.day, 29);
       }},
      {"ads network empty",
       [](auto& c) {
         // The first word after ads is kept as the service and the second decides the action.
         EXPECT_EQ(As<sc::Ads>(c).action, sc::Ads::Action::Empty);
         EXPECT_EQ(As<sc::Ads>(c).service, "network");
       }},
      {"ads reward skip", [](auto& c) { EXPECT_EQ(As<sc::Ads>(c).action, sc::Ads::Action::RewardSkip); }},
      {"ads thread other", [](auto& c) { EXPECT_EQ(As<sc::Ads>(c).action, sc::Ads::Action::ThreadOther); }},
      {"start", [](auto& c) { As<sc::Start>(c); }},
      {"load W0", [](auto& c) { EXPECT_EQ(As<sc::Load>(c).scene, "W0"); }},
      {"wait 0.25", [](auto& c) { EXPECT_DOUBLE_EQ(As<sc::Wait>(c).seconds, 0.25); }},
      {"frames 0", [](auto& c) { EXPECT_EQ(As<sc::Frames>(c).count, 0); }},
      {"until MissionScript.missionTime <= 10 within 60",
       [](auto& c) {
         // The line is split into the query, the comparison with its value, and the time limit
         // after within, each stored separately.
         auto& u = As<sc::Until>(c);
         EXPECT_EQ(u.query.source, "MissionScript.missionTime");
         EXPECT_EQ(u.comparison.op, ScenarioOp::LessEqual);
         EXPECT_DOUBLE_EQ(u.comparison.value.number, 10.0);
         EXPECT_DOUBLE_EQ(u.within, 60.0);
       }},
      {"until count FireScript == 0 within 5.5",
       [](auto& c) {
         // After count comes a component type, which goes to countType and is not read as a path
         // to an object.
         EXPECT_EQ(As<sc::Until>(c).query.kind, ScenarioQuery::Kind::Count);
         EXPECT_EQ(As<sc::Until>(c).query.countType, "FireScript");
       }},
      {"until Truck.position.y ~= 0.7 0.05 within 2",
       [](auto& c) { EXPECT_DOUBLE_EQ(As<sc::Until>(c).comparison.tolerance, 0.05); }},
      {"repeat 13 call FireScript.SetDamage",
       [](auto& c) {
         auto& r = As<sc::Repeat>(c);
         EXPECT_EQ(r.count, 13);
         // An ASSERT inside a lambda leaves the lambda only, which is enough to protect the access
         // to body[0] below.
         ASSERT_EQ(r.body.size(), 1u);
         // The repeated command is parsed as a command in its own right, and its source is its own
         // part of the line, without the words repeat 13.
         EXPECT_EQ(r.body[0].source, "call FireScript.SetDamage");
         EXPECT_EQ(As<sc::Call>(r.body[0]).method, "SetDamage");
       }},
      {"repeat 2 repeat 3 frames 1",
       [](auto& c) { EXPECT_EQ(As<sc::Repeat>(As<sc::Repeat>(c).body[0]).body[0].source, "frames 1"); }},
      {"call MyGameSaver.NewGame",
       [](auto& c) {
         auto& call = As<sc::Call>(c);
         // The last name after a dot is the method and what comes before it is the target:
         // MyGameSaver.NewGame gives the target MyGameSaver and the method NewGame.
         EXPECT_EQ(call.target.source, "MyGameSaver");
         EXPECT_EQ(call.target.steps.size(), 1u);
         EXPECT_TRUE(call.args.empty());
       }},
      {"call Hud/Pause.MyGUIManager.SetSpeed 42 false \"fast\" (1,0,0) word",
       [](auto& c) {
         auto& call = As<sc::Call>(c);
         // The same split on a longer path: SetSpeed is taken off the end, and the object path
         // with its type stays together as the target.
         EXPECT_EQ(call.target.source, "Hud/Pause.MyGUIManager");
         EXPECT_EQ(call.method, "SetSpeed");
         ASSERT_EQ(call.args.size(), 5u);
         // The kind of an argument follows from how it is written: digits, true or false, quotes,
         // brackets. A bare word that is none of these, like the last one, is text as well.
         EXPECT_EQ(call.args[0].kind, ScenarioValue::Kind::Number);
         EXPECT_EQ(call.args[1].kind, ScenarioValue::Kind::Bool);
         EXPECT_EQ(call.args[2].kind, ScenarioValue::Kind::Text);
         EXPECT_EQ(call.args[3].kind, ScenarioValue::Kind::Vector);
         EXPECT_EQ(call.args[4].text, "word");
       }},
      {"teleport Truck (1,2,3)",
       [](auto& c) {
         auto& t = As<sc::Teleport>(c);
         // With an object and a position alone, the optional reference object and yaw must stay
         // unset, so that a missing yaw can be told from a yaw of 0.
         EXPECT_FALSE(t.other);
         EXPECT_FALSE(t.yaw);
       }},
      {"teleport Truck (1,2,3) -90", [](auto& c) { EXPECT_DOUBLE_EQ(*As<sc::Teleport>(c).yaw, -90.0); }},
      {"teleport static.PlayerCar.playerCarGo DestinationPointScript.gameObject (0,0,-5) 180",
       [](auto& c) {
         auto& t = As<sc::Teleport>(c);
         EXPECT_EQ(t.object.steps.size(), 3u);
         // A second object before the vector becomes the reference, and the vector is then an
         // offset from it. The ASSERT guards the pointer-like access on the next line.
         ASSERT_TRUE(t.other);
         EXPECT_EQ(t.other->source, "DestinationPointScript.gameObject");
         EXPECT_EQ(t.position, (std::vector<float>{0, 0, -5}));
       }},
      {"create WaterBullet (0,1,0)", [](auto& c) { EXPECT_EQ(As<sc::Create>(c).templ.name, "WaterBullet"); }},
      {"create @MyGameManager.fpsPlayerPrefab Truck (0,0,3)",
       [](auto& c) {
         auto& cr = As<sc::Create>(c);
         // An @ in front makes the template a query and not a plain name. The stored source starts
         // after the @.
         ASSERT_TRUE(cr.templ.query);
         EXPECT_EQ(cr.templ.query->source, "MyGameManager.fpsPlayerPrefab");
         EXPECT_EQ(cr.other->source, "Truck");
       }},
      {"click Canvas/PanelPause/#0",
       [](auto& c) { EXPECT_EQ(As<sc::Click>(c).object.steps[0].children.size(), 2u); }},
      {"press btnGas", [](auto& c) { EXPECT_TRUE(As<sc::Press>(c).down); }},
      {"release btnGas", [](auto& c) { EXPECT_FALSE(As<sc::Press>(c).down); }},
      {"tap 640 360.5", [](auto& c) { EXPECT_DOUBLE_EQ(As<sc::Tap>(c).y, 360.5); }},
      {"button Jump down", [](auto& c) { EXPECT_TRUE(As<sc::Button>(c).down); }},
      {"button Jump up", [](auto& c) { EXPECT_FALSE(As<sc::Button>(c).down); }},
      {"axis Horizontal -0.5", [](auto& c) { EXPECT_DOUBLE_EQ(As<sc::Axis>(c).value, -0.5); }},
      {"key Escape down", [](auto& c) { EXPECT_EQ(As<sc::Key>(c).name, "Escape"); }},
      {"expect scene == MainMenuScene",
       [](auto& c) {
         auto& e = As<sc::Expect>(c);
         // An unquoted word that is not a keyword is compared as text, while absent in the next
         // entry has a kind of its own.
         EXPECT_EQ(e.comparison.value.kind, ScenarioValue::Kind::Text);
         EXPECT_EQ(e.comparison.value.text, "MainMenuScene");
       }},
      {"expect pref.stars == absent",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).comparison.value.kind, ScenarioValue::Kind::Absent); }},
      {"expect FireScript.colliderGameObject != none",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).comparison.op, ScenarioOp::NotEqual); }},
      {"expect textTime.text contains \"0:5\"",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).comparison.op, ScenarioOp::Contains); }},
      {"expect Truck.position ~= (1,2,3) 0.1",
       [](auto& c) {
         EXPECT_EQ(As<sc::Expect>(c).comparison.op, ScenarioOp::Near);
         // The number after the value is the tolerance of ~=. When it is left out, as in the entry
         // that follows, 0.001 is used.
         EXPECT_DOUBLE_EQ(As<sc::Expect>(c).comparison.tolerance, 0.1);
       }},
      {"expect Truck.position.x ~= 4",
       [](auto& c) { EXPECT_DOUBLE_EQ(As<sc::Expect>(c).comparison.tolerance, 0.001); }},
      {"expect timescale > 0.5",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).comparison.op, ScenarioOp::Greater); }},
      {"expect count TrafficCar >= 3",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).query.kind, ScenarioQuery::Kind::Count); }},
      {"expect MyGUIManager.mdStarsList[0].color == (1,1,1,0.5)",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).comparison.value.vector.size(), 4u); }},
      {"expect Truck.position == @Start.position",
       [](auto& c) {
         auto& v = As<sc::Expect>(c).comparison.value;
         // A value can itself be a query, marked by @, so two things in the scene can be compared
         // with each other.
         EXPECT_EQ(v.kind, ScenarioValue::Kind::Query);
         EXPECT_EQ(v.query->source, "Start.position");
       }},
      // An object that happens to be called like an event word is still queried.
      {"expect sound.active == true",
       [](auto& c) { EXPECT_EQ(As<sc::Expect>(c).query.source, "sound.active"); }},
      {"expect sound siren count == 1",
       [](auto& c) { EXPECT_EQ(As<sc::ExpectSoundCount>(c).clip.name, "siren"); }},
      {"expect sound @MyGameManager.coinSound count >= 2",
       [](auto& c) { EXPECT_TRUE(As<sc::ExpectSoundCount>(c).clip.query); }},
      {"expect sound tick times 0 1 2.5",
       [](auto& c) {
         // The times may be whole numbers or fractions and are kept in the order written. The next
         // entry shows that the list may also be empty.
         EXPECT_EQ(As<sc::ExpectSoundTimes>(c).times, (std::vector<double>{0, 1, 2.5}));
       }},
      {"expect sound tick times", [](auto& c) { EXPECT_TRUE(As<sc::ExpectSoundTimes>(c).times.empty()); }},
      {"expect analytics StartLevel count == 1",
       [](auto& c) { EXPECT_EQ(As<sc::ExpectAnalyticsCount>(c).event, "StartLevel"); }},
      {"expect analytics DoneLevel level == 3",
       [](auto& c) { EXPECT_EQ(As<sc::ExpectAnalyticsParam>(c).param, "level"); }},
      // A parameter may itself be called count when a value, not a count, follows.
      {"expect analytics BuyCar count contains x",
       [](auto& c) { EXPECT_EQ(As<sc::ExpectAnalyticsParam>(c).param, "count"); }},
      {"expect ad rewarded any count == 0",
       [](auto& c) {
         // The kind of ad and the service are stored as written; any is kept as a word and not
         // replaced by a list of services.
         EXPECT_EQ(As<sc::ExpectAdCount>(c).kind, "rewarded");
         EXPECT_EQ(As<sc::ExpectAdCount>(c).service, "any");
       }},
      {"expect log \"place test\" count > 0",
       [](auto& c) { EXPECT_EQ(As<sc::ExpectLogCount>(c).text, "place test"); }},
      {"expect load W0 count == 1", [](auto& c) { EXPECT_EQ(As<sc::ExpectLoadCount>(c).scene, "W0"); }},
      {"expect share count == 0", [](auto& c) { As<sc::ExpectShareCount>(c); }},
      {"expect quit count != 0", [](auto& c) { As<sc::ExpectQuitCount>(c); }},
      {"mark", [](auto& c) { As<sc::Mark>(c); }},
      {"events out/events.jsonl", [](auto& c) { EXPECT_EQ(As<sc::Events>(c).file, "out/events.jsonl"); }},
      {"screenshot \"shots/menu 1.png\"",
       [](auto& c) { EXPECT_EQ(As<sc::Screenshot>(c).file, "shots/menu 1.png"); }},
      {"print count FireScript", [](auto& c) { EXPECT_EQ(As<sc::Print>(c).query.countType, "FireScript"); }},
      {"print \"Main Camera.position\"",
       [](auto& c) { EXPECT_EQ(As<sc::Print>(c).query.steps[0].name, "Main Camera"); }},
  };
  for (const GoodLine& g : cases) {
    // Names the script line in the failure message, since the checks for all entries fail from the
    // same few places.
    SCOPED_TRACE(g.line);
    // Kept in a local variable because the references that As returns inside the check point into
    // it.
    ScenarioCommand c = ParseOne(g.line);
    EXPECT_EQ(c.line, 1);
    // The source must be the line exactly as written, quotes included.
    EXPECT_EQ(c.source, g.line);
    g.check(c);
  }
}

TEST(ScenarioParser, SaysWhatWasExpectedOnBadLines) {
  // The messages follow two patterns: "got '...'" names the word that did not fit, and "at the end
  // of the line" says that a word is missing. Lines are std::string because one of them is put
  // together at run time with 25 nines. That entry and the one with 10 to the power of 20 go past
  // the whole-number range, which starts at -9007199254740992, or -2^53; up to that size a double
  // still holds whole numbers exactly. The line with nine repeats is one more than the eight
  // allowed.
  const std::pair<std::string, const char*> cases[] = {
      {"jump 3", "expected a command, got 'jump'"},
      {"3 frames", "expected a command, got '3'"},
      {"\"start\"", "expected a command, got '\"start\"'"},
      {"start now", "expected nothing more, got 'now'"},
      {"platform windows", "expected android, ios or desktop, got 'windows'"},
      {"language", "expected a language name such as English at the end of the line"},
      {"seed -1", "expected a whole number seed"},
      {"seed 1.5", "expected a whole number seed"},
      {"seed 18446744073709551616", "expected a seed that fits 64 bits"},
      {"fps 0", "expected a whole number of frames per second"},
      {"fps 59.9", "expected a whole number of frames per second"},
      {"pref int", "expected a key at the end of the line"},
      {"pref int stars 1.5", "expected a whole number that fits 32 bits, got '1.5'"},
      {"pref int stars 3000000000", "expected a whole number that fits 32 bits"},
      {"pref float volume loud", "expected a number, got 'loud'"},
      {"pref clear all", "expected nothing more, got 'all'"},
      {"pref wipe", "expected int, float, string, delete or clear, got 'wipe'"},
      {"set Truck.position", "expected a value to write at the end of the line"},
      {"set Truck.position absent", "expected a value to write, got 'absent'"},
      {"set a..b 1", "expected a query to write (expected a name between the dots"},
      {"date 2023-02-29", "expected a date written YYYY-MM-DD, got '2023-02-29'"},
      {"date 2024-13-01", "expected a date written YYYY-MM-DD"},
      {"date 24-1-1", "expected a date written YYYY-MM-DD"},
      {"date 2024-01-01x", "expected a date written YYYY-MM-DD"},
      {"ads engine maybe", "expected ready or empty, got 'maybe'"},
      {"ads reward later", "expected finish, skip or fail"},
      {"ads thread gpu", "expected main or other"},
      {"ads mediation ready", "expected engine, network, reward or thread"},
      {"wait", "expected a number of seconds at the end of the line"},
      {"wait -1", "expected a number of seconds, got '-1'"},
      {"wait 1000000.5", "expected at most 1000000 seconds, got '1000000.5'"},
      {"set Probe.count 100000000000000000000",
       "expected a value to write (a whole number from -9007199254740992"},
      {"call A.B -" + std::string(25, '9'),
       "expected an argument: a number, boolean, text or vector (a whole"},
      {"until time > 3 within 9007199254740992", "expected at most 1000000 seconds"},
      {"repeat 2 repeat 2 repeat 2 repeat 2 repeat 2 repeat 2 repeat 2 repeat 2 repeat 2 frames 1",
       "expected a command other than a repeat (at most 8 nested repeats), got 'repeat'"},
      {"frames 2.5", "expected a whole number of frames, got '2.5'"},
      {"until time > 3", "expected 'within' at the end of the line"},
      {"until time > 3 within", "expected a number of seconds at the end of the line"},
      {"until time 3 within 5", "expected a comparison (== != < <= > >= ~= contains), got '3'"},
      {"repeat 3", "expected a command to repeat at the end of the line"},
      {"repeat many frames 1", "expected a whole number of repetitions, got 'many'"},
      {"repeat 2 jump", "expected a command, got 'jump'"},
      {"repeat 2 frames x", "expected a whole number of frames, got 'x'"},
      {"call NewGame", "expected TYPE.METHOD or OBJECT.TYPE.METHOD, got 'NewGame'"},
      {"call A.list[0]", "expected TYPE.METHOD or OBJECT.TYPE.METHOD, got 'A.list[0]'"},
      {"call A.B absent", "expected an argument: a number, boolean, text or vector, got 'absent'"},
      {"teleport Truck", "expected a position (x,y,z) or an object at the end of the line"},
      {"teleport Truck (1,2)", "expected a position (x,y,z), got '(1,2)'"},
      {"teleport Truck Start", "expected an offset (dx,dy,dz) at the end of the line"},
      {"teleport Truck (1,2,3) left", "expected a yaw in degrees, got 'left'"},
      {"teleport Truck (1,2,3) 90 0", "expected nothing more, got '0'"},
      {"create @ (0,0,0)", "expected a template name or @QUERY (expected a query), got '@'"},
      {"expect sound @ count == 1", "expected a clip name or @QUERY (expected a query), got '@'"},
      {"create @A..b (0,0,0)", "expected a template name or @QUERY (expected a name between the dots"},
      {"click", "expected an object at the end of the line"},
      {"click 3", "expected an object, got '3'"},
      {"tap 10", "expected a y screen coordinate at the end of the line"},
      {"button Jump pressed", "expected down or up, got 'pressed'"},
      {"key", "expected a key name at the end of the line"},
      {"axis Horizontal left", "expected an axis value, got 'left'"},
      {"expect", "expected a query at the end of the line"},
      {"expect time", "expected a comparison (== != < <= > >= ~= contains) at the end of the line"},
      {"expect time =< 3", "expected a comparison (== != < <= > >= ~= contains), got '=<'"},
      {"expect time == ", "expected a value to compare with at the end of the line"},
      {"expect time ~= 3 0.1 7", "expected nothing more, got '7'"},
      {"expect time ~= 3 -0.1", "expected a tolerance, got '-0.1'"},
      {"expect sound siren", "expected count or times at the end of the line"},
      {"expect sound siren count contains 1", "expected a comparison (== != < <= > >= ~=), got 'contains'"},
      {"expect sound siren count == many", "expected a count, got 'many'"},
      {"expect sound siren times 1 soon", "expected a time in seconds after the mark, got 'soon'"},
      {"expect analytics", "expected an analytics event name at the end of the line"},
      {"expect ad video any count == 1", "expected interstitial, rewarded or banner, got 'video'"},
      {"expect ad banner all count == 1", "expected engine, network or any, got 'all'"},
      {"expect ad banner any == 1", "expected 'count', got '=='"},
      {"expect log \"x\" == 1", "expected 'count', got '=='"},
      {"expect share == 1", "expected 'count', got '=='"},
      {"expect quit count", "expected a comparison (== != < <= > >= ~=) at the end of the line"},
      {"events", "expected a file name at the end of the line"},
      {"print", "expected a query at the end of the line"},
      {"print count (1,2,3)", "expected a component type after 'count', got '(1,2,3)'"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    ScenarioParser::Result r = ScenarioParser::Parse(line);
    // Exactly one error is expected per line: parsing stops at the first word that does not fit.
    // This also guards the access to errors[0] below.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 1);
    // The error keeps the line as it was given, even with the blank at the end of "expect time ==
    // ".
    EXPECT_EQ(r.errors[0].text, line);
    // Looks for the fragment anywhere in the message, so an entry may leave out a long tail, such
    // as the upper end of a number range.
    EXPECT_NE(r.errors[0].expected.find(message), std::string::npos) << r.errors[0].expected;
    // A bad line leaves no partial command behind. This covers a repeat that is fine itself but
    // holds a command that is not, such as "repeat 2 jump".
    EXPECT_TRUE(r.commands.empty());
  }
}

TEST(ScenarioParser, KeepsFileLinesAndReportsEveryBadLine) {
  const std::string script =
      "# set-up\r\n"
      "seed 4\r\n"
      "\r\n"
      "frames two\r\n"
      "start   # the start scene\r\n"
      "wait\r\n"
      "expect scene == W0";
  ScenarioParser::Result r = ScenarioParser::Parse(script);
  // Three commands next to two errors: a bad line is reported and the parser carries on with the
  // next one.
  ASSERT_EQ(r.commands.size(), 3u);
  // The comment and the blank line give no command but are still counted, so the numbers match
  // what an editor shows.
  EXPECT_EQ(r.commands[0].line, 2);
  EXPECT_EQ(r.commands[1].line, 5);
  // The comment after the command and the blanks before it are cut off the source.
  EXPECT_EQ(r.commands[1].source, "start");
  // The last line is read although no line end follows it.
  EXPECT_EQ(r.commands[2].line, 7);
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].line, 4);
  // The carriage return is not part of the reported text.
  EXPECT_EQ(r.errors[0].text, "frames two");
  EXPECT_EQ(r.errors[1].line, 6);
  // The form is file, line number and message, then the faulty text on a second line, indented by
  // four spaces.
  EXPECT_EQ(ScenarioParser::FormatError("menu.scenario", r.errors[0]),
            "menu.scenario:4: expected a whole number of frames, got 'two'\n    frames two");
}

TEST(ScenarioParser, ReadsFilesAndReportsUnreadableOnes) {
  // A folder named after the process id, so test runs going on side by side do not share files.
  const std::filesystem::path dir =
      ::testing::TempDir() + "scenario_parser_test_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // Writes a file into the test folder and returns its path, so it can be used directly as an
  // argument or a table entry.
  auto write = [&](const char* name, const char* text) {
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file, so the text is complete before the parser opens it.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  ScenarioParser::Result r = ScenarioParser::ParseFile(write("two.scenario", "start\nframes 3\n"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.commands.size(), 2u);

  // A mistyped path must fail, not pass as a script with nothing to check.
  struct Case {
    // The path to parse and the message expected for it. The files are written while the table is
    // being built, so they exist when the loop starts. A file with nothing but comments and blanks
    // counts as empty.
    std::string path, message;
  } cases[] = {
      {(dir / "missing.scenario").string(), "cannot be read"},
      {dir.string(), "is a folder, not a scenario script"},
      {write("empty.scenario", ""), "holds no command"},
      {write("comments.scenario", "# only a comment\n\n   \n"), "holds no command"},
  };
  for (const Case& c : cases) {
    ScenarioParser::Result bad = ScenarioParser::ParseFile(c.path);
    // Stops before errors[0] is read if the parser returned no error, and names the path that
    // caused it.
    ASSERT_EQ(bad.errors.size(), 1u) << c.path;
    EXPECT_EQ(bad.errors[0].line, 0);
    EXPECT_EQ(ScenarioParser::FormatError(c.path, bad.errors[0]), c.path + ": " + c.message);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fc
