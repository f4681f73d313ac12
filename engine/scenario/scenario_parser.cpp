/*
 * Turns script text into typed commands, or into errors that carry their line. The text is split
 * at newlines, each line is tokenized, and a cursor walks the tokens while the command word
 * selects the branch that fills in the body. A failure travels up as a false return, with its
 * message kept in the cursor. A bad line does not stop the parse, so one pass reports the errors
 * of the whole script. Several word lists are turned into enum values by position, so their order
 * must match the enums.
 */
#include "engine/scenario/scenario_parser.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/scenario/scenario_tokenizer.hpp"

namespace fc {

// The reverse of OpFromWord; a new operator needs an entry in both. The final "?" is reached only
// by a value outside the enum.
const char* ScenarioOpName(ScenarioOp op) {
  switch (op) {
    case ScenarioOp::Equal:
      return "==";
    case ScenarioOp::NotEqual:
      return "!=";
    case ScenarioOp::Less:
      return "<";
    case ScenarioOp::LessEqual:
      return "<=";
    case ScenarioOp::Greater:
      return ">";
    case ScenarioOp::GreaterEqual:
      return ">=";
    case ScenarioOp::Near:
      return "~=";
    case ScenarioOp::Contains:
      return "contains";
  }
  return "?";
}

namespace {

using Kind = ScenarioToken::Kind;

// Eleven days of game time: far beyond any test, and small enough that the frame count stays exact.
constexpr double kMaxSeconds = 1000000.0;
// 2^53: up to here every whole number has an exact double.
constexpr double kLargestWholeNumber = 9007199254740992.0;
// `repeat 2 repeat 3 frames 1` is useful; a deeper chain is a mistake, and each level costs stack.
constexpr int kMaxRepeatDepth = 8;

// Matches the whole word and leaves `op` untouched when there is no match. ParseExpect also uses
// it to look ahead without taking a token.
bool OpFromWord(std::string_view w, ScenarioOp& op) {
  static constexpr std::pair<std::string_view, ScenarioOp> kOps[] = {
      {"==", ScenarioOp::Equal},     {"!=", ScenarioOp::NotEqual},      {"<", ScenarioOp::Less},
      {"<=", ScenarioOp::LessEqual}, {">", ScenarioOp::Greater},        {">=", ScenarioOp::GreaterEqual},
      {"~=", ScenarioOp::Near},      {"contains", ScenarioOp::Contains}};
  for (const auto& [name, value] : kOps) {
    if (w == name) {
      op = value;
      return true;
    }
  }
  return false;
}

// The month is checked before it indexes the table. February gains a day in leap years: 2024-02-29
// passes, 1900-02-29 fails because 1900 is divisible by 100 but not by 400.
bool ValidDate(int y, int m, int d) {
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int days = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  return d <= days;
}

// Reads the tokens of one line from left to right. Every reader either takes what it wants and
// returns true, or records what it expected and returns false; the first failure wins.
class Cursor {
 public:
  Cursor(const std::vector<ScenarioToken>& tokens, std::string_view source)
      : tokens_(tokens), source_(source) {}

  bool AtEnd() const { return pos_ >= tokens_.size(); }
  // Returns null past the last token, so callers test the pointer before they read it. The pointer
  // stays good after the cursor moves, since the tokens do not change.
  const ScenarioToken* Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
  }
  bool PeekWord(std::string_view word, std::size_t ahead = 0) const {
    const ScenarioToken* t = Peek(ahead);
    return t && t->kind == Kind::Word && t->text == word;
  }
  const std::string& error() const { return error_; }

  // The script text from the current token to the end of the line.
  std::string RestSource() const {
    if (AtEnd()) return {};
    // Columns are counted from the first token, which relies on the source text starting there. In
    // `repeat 3 frames 1`, `frames` lies 9 columns after `repeat`, so the rest is `frames 1`.
    std::size_t offset = static_cast<std::size_t>(tokens_[pos_].column - tokens_.front().column);
    return std::string(source_.substr(offset));
  }

  // Returns false in every case, so a reader can end with `return Fail(...)`. A later call keeps
  // the earlier message, because the innermost reader knows best what was wrong. The message names
  // the current token, so a reader must not step past a token it rejects.
  bool Fail(const std::string& expected) {
    if (!error_.empty()) return false;
    if (AtEnd()) {
      error_ = "expected " + expected + " at the end of the line";
    } else {
      const ScenarioToken& t = tokens_[pos_];
      std::string shown = t.kind == Kind::Text ? "\"" + t.text + "\"" : t.text;
      error_ = "expected " + expected + ", got '" + ShortText(shown) + "'";
    }
    return false;
  }

  // Succeeds only when every token was used; otherwise the first one left over is named in the
  // error.
  bool End() { return AtEnd() || Fail("nothing more"); }

  // For callers that have already examined the token through Peek.
  void Skip() { ++pos_; }
  // Steps back over the token just read, so that a failure names it.
  void Unread() { --pos_; }

  // One of a fixed set of words; `index` is its position in `options`.
  bool Keyword(std::initializer_list<std::string_view> options, std::size_t& index, const std::string& what) {
    const ScenarioToken* t = Peek();
    // Only a bare word can match, so a quoted "down" is not the keyword. `index` is left alone on
    // failure.
    if (t && t->kind == Kind::Word) {
      std::size_t i = 0;
      for (std::string_view o : options) {
        if (t->text == o) {
          index = i;
          ++pos_;
          return true;
        }
        ++i;
      }
    }
    return Fail(what);
  }

  bool Word(std::string_view word) {
    std::size_t unused = 0;
    return Keyword({word}, unused, "'" + std::string(word) + "'");
  }

  // A name: a word or a quoted text; numbers and booleans count by their spelling (a key `7`).
  bool Name(std::string& out, const std::string& what) {
    const ScenarioToken* t = Peek();
    if (t && (t->kind == Kind::Word || t->kind == Kind::Text || t->kind == Kind::Number ||
              t->kind == Kind::Bool)) {
      out = t->text;
      ++pos_;
      return true;
    }
    return Fail(what);
  }

  bool Number(double& out, const std::string& what, bool nonNegative = false) {
    const ScenarioToken* t = Peek();
    // The token is taken only when it is accepted, so a refused negative number is the one the
    // message names.
    if (t && t->kind == Kind::Number && (!nonNegative || t->number >= 0.0)) {
      out = t->number;
      ++pos_;
      return true;
    }
    return Fail(what);
  }

  // A duration for `wait` and `until ... within`.
  bool Seconds(double& out) {
    const ScenarioToken* t = Peek();
    // The upper limit is checked first to give it a message of its own; a negative duration falls
    // through to the general one.
    if (t && t->kind == Kind::Number && t->number > kMaxSeconds) return Fail("at most 1000000 seconds");
    return Number(out, "a number of seconds", true);
  }

  bool Integer(long long& out, long long min, long long max, const std::string& what) {
    const ScenarioToken* t = Peek();
    // The range is checked on the double before the cast, because converting an out-of-range
    // double to an integer is undefined. The limits the callers pass fit 32 bits and so are exact
    // as doubles.
    if (t && t->kind == Kind::Number && t->integral && t->number >= static_cast<double>(min) &&
        t->number <= static_cast<double>(max)) {
      out = static_cast<long long>(t->number);
      ++pos_;
      return true;
    }
    return Fail(what);
  }

  bool Vector3(std::vector<float>& out, const std::string& what) {
    const ScenarioToken* t = Peek();
    if (t && t->kind == Kind::Vector && t->vector.size() == 3) {
      out = t->vector;
      ++pos_;
      return true;
    }
    return Fail(what);
  }

  bool Vector2(std::vector<float>& out, const std::string& what) {
    const ScenarioToken* t = Peek();
    if (t && t->kind == Kind::Vector && t->vector.size() == 2) {
      out = t->vector;
      ++pos_;
      return true;
    }
    return Fail(what);
  }

  bool IsVectorNext() const { return Peek() && Peek()->kind == Kind::Vector; }

  // A query token (a word, or a quoted text for names with blanks); `count TYPE` where allowed.
  bool Query(ScenarioQuery& out, const std::string& what, bool allowCount = false) {
    const ScenarioToken* t = Peek();
    // `count` is special only when another token follows it; alone it is read as an ordinary
    // query.
    if (allowCount && PeekWord("count") && Peek(1)) {
      const ScenarioToken* type = Peek(1);
      if (type->kind != Kind::Word && type->kind != Kind::Text) {
        // Moves past `count` so that the error names the token that should have been a type.
        ++pos_;
        return Fail("a component type after 'count'");
      }
      out = ScenarioQuery{};
      out.kind = ScenarioQuery::Kind::Count;
      out.countType = type->text;
      out.source = "count " + type->text;
      pos_ += 2;
      return true;
    }
    if (!t || (t->kind != Kind::Word && t->kind != Kind::Text)) return Fail(what);
    std::string_view text = t->text;
    ScenarioQueryParse parsed = ScenarioQuery::Parse(text);
    // Adds the query parser's own reason in parentheses, since the caller's wording only says what
    // was wanted here.
    if (!parsed.query) return Fail(what + " (" + parsed.error + ")");
    out = std::move(*parsed.query);
    ++pos_;
    return true;
  }

  // A name as written, or `@QUERY` for a value read from the scenes.
  bool NameOrQuery(ScenarioNameOrQuery& out, const std::string& what) {
    const ScenarioToken* t = Peek();
    // Only a bare word can introduce a query; a quoted text that begins with `@` is taken as a
    // name.
    if (t && t->kind == Kind::Word && t->text.front() == '@') {
      ScenarioQueryParse parsed = ScenarioQuery::Parse(std::string_view(t->text).substr(1));
      if (!parsed.query) return Fail(what + " (" + parsed.error + ")");
      out.query = std::move(*parsed.query);
      out.name.clear();
      ++pos_;
      return true;
    }
    // Clears a query left from earlier use, so that the result holds either a query or a name and
    // not both.
    out.query.reset();
    return Name(out.name, what);
  }

  bool Value(ScenarioValue& out, const std::string& what, bool allowAbsent = true) {
    const ScenarioToken* t = Peek();
    if (!t) return Fail(what);
    // Starts from a fresh value so that no field of an earlier kind survives. The spelling is then
    // stored for every kind, since text comparisons and messages need it.
    out = ScenarioValue{};
    out.text = t->text;
    switch (t->kind) {
      case Kind::Number:
        // A whole number becomes an integer when it is used, which only an exact double survives.
        if (t->integral && std::abs(t->number) > kLargestWholeNumber) {
          return Fail(what + " (a whole number from -9007199254740992 to 9007199254740992)");
        }
        out.kind = ScenarioValue::Kind::Number;
        out.number = t->number;
        out.integral = t->integral;
        break;
      case Kind::Bool:
        out.kind = ScenarioValue::Kind::Bool;
        out.boolean = t->boolean;
        break;
      case Kind::None:
        out.kind = ScenarioValue::Kind::None;
        break;
      case Kind::Absent:
        // `set` and `call` pass false here, because "no value" can be compared with but not
        // written or handed over as an argument.
        if (!allowAbsent) return Fail(what);
        out.kind = ScenarioValue::Kind::Absent;
        break;
      case Kind::Vector:
        out.kind = ScenarioValue::Kind::Vector;
        out.vector = t->vector;
        break;
      case Kind::Text:
        out.kind = ScenarioValue::Kind::Text;
        break;
      case Kind::Word:
        // The `@` is looked for in bare words only, so quoting is the way to write a text that
        // starts with it.
        if (t->text.front() == '@') {
          ScenarioQueryParse parsed = ScenarioQuery::Parse(std::string_view(t->text).substr(1));
          if (!parsed.query) return Fail(what + " (" + parsed.error + ")");
          out.kind = ScenarioValue::Kind::Query;
          out.query = std::move(*parsed.query);
        } else {
          // A bare word is a text: `expect scene == MainMenuScene`.
          out.kind = ScenarioValue::Kind::Text;
        }
        break;
    }
    ++pos_;
    return true;
  }

  // OP VALUE [TOLERANCE]. Counts of events compare numbers only.
  bool Comparison(ScenarioComparison& out, bool countOnly) {
    const ScenarioToken* t = Peek();
    ScenarioOp op{};
    if (!t || t->kind != Kind::Word || !OpFromWord(t->text, op) ||
        (countOnly && op == ScenarioOp::Contains)) {
      return Fail(countOnly ? "a comparison (== != < <= > >= ~=)"
                            : "a comparison (== != < <= > >= ~= contains)");
    }
    ++pos_;
    out.op = op;
    // Counts take a plain number, so `@QUERY`, texts and vectors are refused while parsing rather
    // than during the run.
    if (countOnly) {
      double n = 0.0;
      if (!Number(n, "a count")) return false;
      out.value = ScenarioValue{};
      out.value.kind = ScenarioValue::Kind::Number;
      out.value.number = n;
      // Number hands back only the double, so the spelling and the whole-number flag come from the
      // token just taken.
      out.value.integral = tokens_[pos_ - 1].integral;
      out.value.text = tokens_[pos_ - 1].text;
    } else if (!Value(out.value, "a value to compare with")) {
      return false;
    }
    // Only `~=` looks for a second number. In `~= 5 0.1` the 0.1 becomes the tolerance, and
    // without it the default stays. After any other operator the extra number is left over and
    // fails as an unexpected token.
    if (op == ScenarioOp::Near && Peek() && Peek()->kind == Kind::Number) {
      if (!Number(out.tolerance, "a tolerance", true)) return false;
    }
    return true;
  }

 private:
  // Neither the tokens nor the source is owned; both must outlive the cursor.
  const std::vector<ScenarioToken>& tokens_;
  std::string_view source_;
  std::size_t pos_ = 0;
  std::string error_;
};

// Declared ahead because `repeat`, read in ParseFlow, parses the rest of its line as a command
// again.
bool ParseCommand(Cursor& c, ScenarioCommandBody& body, int lineNumber, int depth);

// `handled` tells whether the word belongs to this group, and the return value tells whether its
// arguments were right. For a foreign word the cursor has not moved, so the next group can try it.
// ParseFlow and ParseHooksAndInput follow the same contract.
bool ParseSetup(Cursor& c, const std::string& word, ScenarioCommandBody& body, bool& handled) {
  handled = true;
  std::size_t k = 0;
  if (word == "platform") {
    scenario::Platform p;
    if (!c.Keyword({"android", "ios", "desktop"}, k, "android, ios or desktop")) return false;
    // The position in the word list becomes the enum value, so both must keep the order android,
    // ios, desktop.
    p.platform = static_cast<scenario::Platform::Kind>(k);
    body = p;
  } else if (word == "language") {
    scenario::Language l;
    if (!c.Name(l.name, "a language name such as English")) return false;
    body = l;
  } else if (word == "seed") {
    const ScenarioToken* t = c.Peek();
    scenario::Seed s;
    if (!t || t->kind != Kind::Number || !t->integral || t->text.front() == '-') {
      return c.Fail("a whole number seed");
    }
    std::string_view digits = t->text;
    if (digits.front() == '+') digits.remove_prefix(1);
    // The seed is read from its digits and not from the token's double, which is exact only up to
    // 2^53: 9007199254740993 would become 9007199254740992. from_chars accepts no leading plus,
    // which is why it was removed above. The end pointer must reach the last character, so a
    // partly read spelling is refused.
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s.seed);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return c.Fail("a seed that fits 64 bits");
    c.Skip();
    body = s;
  } else if (word == "fps") {
    long long n = 0;
    if (!c.Integer(n, 1, 1000, "a whole number of frames per second from 1 to 1000")) return false;
    body = scenario::Fps{static_cast<int>(n)};
  } else if (word == "pref") {
    scenario::Pref p;
    if (!c.Keyword({"int", "float", "string", "delete", "clear"}, k, "int, float, string, delete or clear")) {
      return false;
    }
    // The word order must match Pref::Action, as the index is cast directly.
    p.action = static_cast<scenario::Pref::Action>(k);
    // `clear` affects every preference and takes no key; the other four actions need one.
    if (p.action != scenario::Pref::Action::Clear && !c.Name(p.key, "a key")) return false;
    if (p.action == scenario::Pref::Action::SetInt) {
      long long n = 0;
      if (!c.Integer(n, INT_MIN, INT_MAX, "a whole number that fits 32 bits")) return false;
      p.intValue = static_cast<int>(n);
    } else if (p.action == scenario::Pref::Action::SetFloat) {
      double x = 0.0;
      if (!c.Number(x, "a number")) return false;
      p.floatValue = static_cast<float>(x);
    } else if (p.action == scenario::Pref::Action::SetString) {
      if (!c.Name(p.stringValue, "a text")) return false;
    }
    body = p;
  } else if (word == "set") {
    scenario::Set s;
    if (!c.Query(s.target, "a query to write")) return false;
    if (!c.Value(s.value, "a value to write", false)) return false;
    body = s;
  } else if (word == "date") {
    const ScenarioToken* t = c.Peek();
    scenario::Date d;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(t ? t->text : std::string());
    std::string rest;
    // The length and the two fixed dash positions enforce zero padding: `2024-1-05` has nine
    // characters and is refused. The stream then yields the three numbers, and reading `rest` must
    // fail, which proves that nothing follows the day.
    bool shaped = t && t->kind == Kind::Word && t->text.size() == 10 &&
                  (in >> d.year >> dash1 >> d.month >> dash2 >> d.day) && !(in >> rest) && dash1 == '-' &&
                  dash2 == '-' && t->text[4] == '-' && t->text[7] == '-';
    if (!shaped || !ValidDate(d.year, d.month, d.day)) return c.Fail("a date written YYYY-MM-DD");
    c.Skip();
    body = d;
  } else if (word == "ads") {
    scenario::Ads a;
    if (!c.Keyword({"engine", "network", "reward", "thread"}, k, "engine, network, reward or thread"))
      return false;
    // Indices 0 and 1 are the two services, 2 is `reward` and 3 is `thread`, in the order of the
    // word list.
    if (k <= 1) {
      a.service = k == 0 ? "engine" : "network";
      std::size_t state = 0;
      if (!c.Keyword({"ready", "empty"}, state, "ready or empty")) return false;
      a.action = state == 0 ? scenario::Ads::Action::Ready : scenario::Ads::Action::Empty;
    } else if (k == 2) {
      std::size_t end = 0;
      if (!c.Keyword({"finish", "skip", "fail"}, end, "finish, skip or fail")) return false;
      // Counts on from RewardFinish, so the three reward actions must stay adjacent and in this
      // order: `skip` has index 1 and gives RewardFinish + 1, which is RewardSkip.
      a.action =
          static_cast<scenario::Ads::Action>(static_cast<int>(scenario::Ads::Action::RewardFinish) + end);
    } else {
      std::size_t thread = 0;
      if (!c.Keyword({"main", "other"}, thread, "main or other")) return false;
      a.action = thread == 0 ? scenario::Ads::Action::ThreadMain : scenario::Ads::Action::ThreadOther;
    }
    body = a;
  } else {
    handled = false;
  }
  return true;
}

bool ParseFlow(Cursor& c, const std::string& word, ScenarioCommandBody& body, bool& handled, int lineNumber,
               int depth) {
  handled = true;
  if (word == "start") {
    body = scenario::Start{};
  } else if (word == "load") {
    scenario::Load l;
    if (!c.Name(l.scene, "a scene name")) return false;
    body = l;
  } else if (word == "wait") {
    scenario::Wait w;
    if (!c.Seconds(w.seconds)) return false;
    body = w;
  } else if (word == "frames") {
    long long n = 0;
    // Zero is a valid count here, as it is for `repeat`.
    if (!c.Integer(n, 0, INT_MAX, "a whole number of frames")) return false;
    body = scenario::Frames{static_cast<int>(n)};
  } else if (word == "until") {
    scenario::Until u;
    if (!c.Query(u.query, "a query", true)) return false;
    if (!c.Comparison(u.comparison, false)) return false;
    // The limit is mandatory, so a condition that never comes true still has an end written in the
    // script.
    if (!c.Word("within")) return false;
    if (!c.Seconds(u.within)) return false;
    body = std::move(u);
  } else if (word == "repeat") {
    // A line starts at depth 0 and each `repeat` passes on depth + 1, so the eighth nested one
    // arrives with 7 and the ninth with 8, which is refused.
    if (depth >= kMaxRepeatDepth) {
      // The word `repeat` is already taken; going back makes the message name it instead of its
      // count.
      c.Unread();
      return c.Fail("a command other than a repeat (at most 8 nested repeats)");
    }
    long long n = 0;
    if (!c.Integer(n, 0, 1000000, "a whole number of repetitions")) return false;
    // Checked here so that the message asks for a command to repeat, rather than giving
    // ParseCommand's general one.
    if (c.AtEnd()) return c.Fail("a command to repeat");
    scenario::Repeat r;
    r.count = static_cast<int>(n);
    ScenarioCommand inner;
    inner.line = lineNumber;
    // Captured before the inner parse moves the cursor; a failure inside the repeat can then quote
    // just the inner command.
    inner.source = c.RestSource();
    // The inner call insists on reaching the end of the line, so nothing can follow the repeated
    // command. It is parsed even when the count is 0, so its mistakes are still reported.
    if (!ParseCommand(c, inner.body, lineNumber, depth + 1)) return false;
    r.body.push_back(std::move(inner));
    body = std::move(r);
  } else if (word == "call") {
    scenario::Call call;
    ScenarioQuery q;
    // The target and the method are read as one dotted query, and the last step is then split off
    // as the method name.
    if (!c.Query(q, "TYPE.METHOD or OBJECT.TYPE.METHOD")) return false;
    const ScenarioQuery::Step& last = q.steps.back();
    // At least a type and a method are needed, and the method step may carry neither children nor
    // indices. The cursor goes back so that the error names the whole query.
    if (q.steps.size() < 2 || !last.children.empty() || !last.indices.empty()) {
      c.Unread();
      return c.Fail("TYPE.METHOD or OBJECT.TYPE.METHOD");
    }
    // Copied before pop_back, which destroys the step that `last` refers to.
    call.method = last.name;
    q.steps.pop_back();
    // Cuts the method and its dot from the spelling: `Player.Health.Heal` has 18 characters, and
    // 18 - 4 - 1 leaves the 13 of `Player.Health`.
    q.source = q.source.substr(0, q.source.size() - call.method.size() - 1);
    call.target = std::move(q);
    // Arguments run to the end of the line, so `call` can have no trailing options.
    while (!c.AtEnd()) {
      ScenarioValue v;
      if (!c.Value(v, "an argument: a number, boolean, text or vector", false)) return false;
      call.args.push_back(std::move(v));
    }
    body = std::move(call);
  } else {
    handled = false;
  }
  return true;
}

bool ParseHooksAndInput(Cursor& c, const std::string& word, ScenarioCommandBody& body, bool& handled) {
  handled = true;
  std::size_t k = 0;
  if (word == "teleport") {
    scenario::Teleport t;
    if (!c.Query(t.object, "an object")) return false;
    // A vector right after the object is an absolute position. Anything else must be a second
    // object, and the vector that follows it is then an offset from that object.
    if (!c.IsVectorNext()) {
      t.other.emplace();
      if (!c.Query(*t.other, "a position (x,y,z) or an object")) return false;
    }
    if (!c.Vector3(t.position, t.other ? "an offset (dx,dy,dz)" : "a position (x,y,z)")) return false;
    // The yaw is optional and stays unset when left out, which keeps it distinct from a yaw of 0.
    if (!c.AtEnd()) {
      double yaw = 0.0;
      if (!c.Number(yaw, "a yaw in degrees")) return false;
      t.yaw = yaw;
    }
    body = std::move(t);
  } else if (word == "create") {
    scenario::Create cr;
    if (!c.NameOrQuery(cr.templ, "a template name or @QUERY")) return false;
    if (!c.IsVectorNext()) {
      cr.other.emplace();
      if (!c.Query(*cr.other, "a position (x,y,z) or an object")) return false;
    }
    if (!c.Vector3(cr.position, cr.other ? "an offset (dx,dy,dz)" : "a position (x,y,z)")) return false;
    body = std::move(cr);
  } else if (word == "click") {
    scenario::Click cl;
    if (!c.Query(cl.object, "an object")) return false;
    body = std::move(cl);
  } else if (word == "press" || word == "release") {
    scenario::Press p;
    // `release` shares the body of `press` and differs only in this flag.
    p.down = word == "press";
    if (!c.Query(p.object, "an object")) return false;
    body = std::move(p);
  } else if (word == "drag") {
    scenario::Drag dr;
    if (!c.Query(dr.object, "an object") || !c.Vector2(dr.offset, "an offset (dx,dy)")) return false;
    body = std::move(dr);
  } else if (word == "tap") {
    scenario::Tap t;
    if (!c.Number(t.x, "an x screen coordinate") || !c.Number(t.y, "a y screen coordinate")) return false;
    body = t;
  } else if (word == "button" || word == "key") {
    std::string name;
    if (!c.Name(name, word == "key" ? "a key name" : "a control name")) return false;
    if (!c.Keyword({"down", "up"}, k, "down or up")) return false;
    if (word == "key") {
      body = scenario::Key{name, k == 0};
    } else {
      // Both `key` and `button` list `down` first, so index 0 means pressed.
      body = scenario::Button{name, k == 0};
    }
  } else if (word == "axis") {
    scenario::Axis a;
    if (!c.Name(a.name, "a control name") || !c.Number(a.value, "an axis value")) return false;
    body = a;
  } else {
    handled = false;
  }
  return true;
}

// The special forms are recognized by their first word before the general query is tried, so a
// bare `sound` or `load` cannot begin a query here. A quoted text is not a word to PeekWord and
// goes to the general form.
bool ParseExpect(Cursor& c, ScenarioCommandBody& body) {
  std::size_t k = 0;
  if (c.PeekWord("sound")) {
    c.Word("sound");
    ScenarioNameOrQuery clip;
    if (!c.NameOrQuery(clip, "a clip name or @QUERY")) return false;
    if (!c.Keyword({"count", "times"}, k, "count or times")) return false;
    if (k == 0) {
      scenario::ExpectSoundCount s{std::move(clip), {}};
      if (!c.Comparison(s.comparison, true)) return false;
      body = std::move(s);
    } else {
      scenario::ExpectSoundTimes s{std::move(clip), {}};
      // Takes every remaining token as a time; an empty list is accepted.
      while (!c.AtEnd()) {
        double t = 0.0;
        if (!c.Number(t, "a time in seconds after the mark", true)) return false;
        s.times.push_back(t);
      }
      body = std::move(s);
    }
  } else if (c.PeekWord("analytics")) {
    c.Word("analytics");
    std::string event;
    if (!c.Name(event, "an analytics event name")) return false;
    ScenarioOp op{};
    const ScenarioToken* after = c.Peek(1);
    // `count` could also be a parameter's name, so the word after it decides. `count == 2` counts
    // the events, while `count contains x` checks a parameter called count, because a count cannot
    // use `contains`.
    if (c.PeekWord("count") && after && after->kind == Kind::Word && OpFromWord(after->text, op) &&
        op != ScenarioOp::Contains) {
      c.Word("count");
      scenario::ExpectAnalyticsCount a{std::move(event), {}};
      if (!c.Comparison(a.comparison, true)) return false;
      body = std::move(a);
    } else {
      scenario::ExpectAnalyticsParam a{std::move(event), {}, {}};
      if (!c.Name(a.param, "count or a parameter name")) return false;
      if (!c.Comparison(a.comparison, false)) return false;
      body = std::move(a);
    }
  } else if (c.PeekWord("ad")) {
    c.Word("ad");
    scenario::ExpectAdCount a;
    static constexpr const char* kKinds[] = {"interstitial", "rewarded", "banner"};
    static constexpr const char* kServices[] = {"engine", "network", "any"};
    if (!c.Keyword({"interstitial", "rewarded", "banner"}, k, "interstitial, rewarded or banner"))
      return false;
    // The table repeats the order of the keyword list below it, so the two must change together;
    // the services work the same way.
    a.kind = kKinds[k];
    if (!c.Keyword({"engine", "network", "any"}, k, "engine, network or any")) return false;
    a.service = kServices[k];
    if (!c.Word("count") || !c.Comparison(a.comparison, true)) return false;
    body = std::move(a);
  } else if (c.PeekWord("log")) {
    c.Word("log");
    scenario::ExpectLogCount l;
    if (!c.Name(l.text, "a text to look for") || !c.Word("count") || !c.Comparison(l.comparison, true)) {
      return false;
    }
    body = std::move(l);
  } else if (c.PeekWord("load")) {
    c.Word("load");
    scenario::ExpectLoadCount l;
    if (!c.Name(l.scene, "a scene name") || !c.Word("count") || !c.Comparison(l.comparison, true))
      return false;
    body = std::move(l);
  } else if (c.PeekWord("share") || c.PeekWord("quit")) {
    // Remembered now, because the next line moves the cursor past the word that tells the two
    // forms apart.
    bool share = c.PeekWord("share");
    c.Word(share ? "share" : "quit");
    ScenarioComparison cmp;
    if (!c.Word("count") || !c.Comparison(cmp, true)) return false;
    if (share) {
      body = scenario::ExpectShareCount{std::move(cmp)};
    } else {
      body = scenario::ExpectQuitCount{std::move(cmp)};
    }
  } else {
    scenario::Expect e;
    if (!c.Query(e.query, "a query", true)) return false;
    if (!c.Comparison(e.comparison, false)) return false;
    body = std::move(e);
  }
  return true;
}

// Reads one whole command, from its word to the end of the tokens, for a script line or for the
// inside of a `repeat`. The groups are asked in turn until one knows the word. On failure the body
// may be partly filled, so the caller must drop it.
bool ParseCommand(Cursor& c, ScenarioCommandBody& body, int lineNumber, int depth) {
  const ScenarioToken* first = c.Peek();
  if (!first || first->kind != Kind::Word) return c.Fail("a command");
  // Copied because the word is still compared after the cursor has moved on.
  std::string word = first->text;
  c.Word(word);
  bool handled = false;
  bool ok = ParseSetup(c, word, body, handled);
  if (!handled) ok = ParseFlow(c, word, body, handled, lineNumber, depth);
  if (!handled) ok = ParseHooksAndInput(c, word, body, handled);
  if (!handled) {
    handled = true;
    if (word == "expect") {
      ok = ParseExpect(c, body);
    } else if (word == "mark") {
      body = scenario::Mark{};
    } else if (word == "events" || word == "screenshot") {
      std::string file;
      ok = c.Name(file, "a file name");
      if (word == "events") {
        body = scenario::Events{file};
      } else {
        body = scenario::Screenshot{file};
      }
    } else if (word == "print") {
      scenario::Print p;
      ok = c.Query(p.query, "a query", true);
      body = std::move(p);
    } else {
      handled = false;
    }
  }
  if (!handled) {
    // Report the unknown word itself rather than what follows it.
    c.Unread();
    return c.Fail("a command");
  }
  // Rejects surplus tokens for every command in one place: `start now` fails with "expected
  // nothing more, got 'now'". After a failed argument the end is not checked.
  return ok && c.End();
}

}  // namespace

// Appends to `out` only on success, so a failed line leaves no partial command. A line without
// tokens succeeds and adds nothing.
bool ScenarioParser::ParseLine(std::string_view line, int lineNumber, std::vector<ScenarioCommand>& out,
                               std::string& expected) {
  ScenarioTokenizer::Result tokens = ScenarioTokenizer::Tokenize(line);
  if (!tokens.error.empty()) {
    expected = tokens.error;
    return false;
  }
  if (tokens.tokens.empty()) return true;
  // The cursor refers into `tokens`, which lives until this function returns; its error text is
  // copied out before that.
  Cursor cursor(tokens.tokens, tokens.source);
  ScenarioCommand command;
  command.line = lineNumber;
  command.source = tokens.source;
  if (!ParseCommand(cursor, command.body, lineNumber, 0)) {
    expected = cursor.error();
    return false;
  }
  out.push_back(std::move(command));
  return true;
}

ScenarioParser::Result ScenarioParser::Parse(std::string_view script) {
  Result result;
  int lineNumber = 0;
  std::size_t start = 0;
  // The `<=` lets the empty piece after a final newline, or an empty script, pass through once as
  // a blank line. The loop ends where no further newline is found.
  while (start <= script.size()) {
    std::size_t newline = script.find('\n', start);
    std::string_view line =
        script.substr(start, newline == std::string_view::npos ? script.size() - start : newline - start);
    ++lineNumber;
    // Removes the carriage return of a CRLF line ending, which would otherwise reach the tokenizer
    // as part of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string expected;
    if (!ParseLine(line, lineNumber, result.commands, expected)) {
      // Parsing goes on after an error, and the commands of good lines stay in the result, so a
      // caller must check ok() before running them.
      result.errors.push_back(Error{lineNumber, std::string(line), std::move(expected)});
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return result;
}

ScenarioParser::Result ScenarioParser::ParseFile(const std::string& path) {
  // A mistyped path must not pass as an empty script: a folder, an unreadable file and a file with no
  // command are each one error on line 0.
  auto unreadable = [](std::string what) {
    Result result;
    result.errors.push_back(Error{0, {}, std::move(what)});
    return result;
  };
  std::error_code ec;
  // The error_code overload does not throw. If the check itself fails it returns false, and
  // opening the file decides.
  if (std::filesystem::is_directory(path, ec)) return unreadable("is a folder, not a scenario script");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return unreadable("cannot be read");
  Result result = Parse(text.str());
  // Tested only without parse errors, so that "holds no command" does not replace the messages of
  // a script whose lines were all wrong.
  if (result.ok() && result.commands.empty()) return unreadable("holds no command");
  return result;
}

std::string ScenarioParser::FormatError(const std::string& file, const Error& error) {
  if (error.line == 0) return file + ": " + error.expected;
  return file + ":" + std::to_string(error.line) + ": " + ShortText(error.expected, 400) + "\n    " +
         ShortText(error.text, 200);
}

}  // namespace fc
