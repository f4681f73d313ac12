/*
 * Checks parsed JSON values against what a field can hold and turns them into plain C++ values for
 * the FieldTraits specialisations, which do the final conversion to the field's type. Each reader
 * answers true with its output set, or reports what it expected through the FieldLoader and
 * answers false, so a caller only has to pass the false on. Null counts as success for object
 * paths and asset names. Lists are read in two steps, first the size and then each item by index.
 */
#include "engine/scene/field_traits.hpp"

#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace fc::data {

bool FitsFloat(double d) {
  return std::isfinite(d) && std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The widest integer types let one function print the limits of whatever integer field the caller
// has, such as 0 to 255 for a uint8_t.
bool FailOutOfRange(FieldLoader& l, intmax_t min, uintmax_t max) {
  l.Fail("an integer from " + std::to_string(min) + " to " + std::to_string(max));
  return false;
}

bool ReadBool(bool& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_boolean()) return l.Fail("a boolean (true or false)"), false;
  out = j.get<bool>();
  return true;
}

bool ReadInteger(int64_t& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_number_integer()) return l.Fail("an integer"), false;
  // Above the largest int64 the parser keeps an unsigned number, which would wrap when read as signed.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    return FailOutOfRange(l, INT64_MIN, INT64_MAX);
  out = j.get<int64_t>();
  return true;
}

bool ReadNumber(double& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) return l.Fail("a number"), false;
  out = j.get<double>();
  return true;
}

bool ReadText(std::string& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_string()) return l.Fail("a text"), false;
  out = j.get<std::string>();
  return true;
}

// Entries beyond those in the data keep what the caller put there: the vec4 reader starts from
// ones, so [r, g, b] leaves alpha at 1. Numbers ahead of a bad one are already written when this
// fails.
bool ReadFloats(float* out, int count, int minCount, const nlohmann::json& j, FieldLoader& l,
                const char* what) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > count)
    return l.Fail(what), false;
  for (size_t i = 0; i < j.size(); ++i) {
    // A number past a float's range would become infinity and poison every position it reaches.
    if (!j[i].is_number() || !FitsFloat(j[i].get<double>())) return l.Fail(what), false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadEnum(int64_t& out, const nlohmann::json& j, FieldLoader& l, const char* const* names,
              size_t nameCount) {
  if (j.is_number_integer()) {
    int64_t value = 0;
    if (!ReadInteger(value, j, l)) return false;
    if (nameCount == 0) {
      if (!std::in_range<int>(value)) return FailOutOfRange(l, INT_MIN, INT_MAX);
      return out = value, true;
    }
    // Where the values have names, only their positions exist.
    if (value >= 0 && value < static_cast<int64_t>(nameCount)) return out = value, true;
  } else if (nameCount == 0) {
    return l.Fail("an integer"), false;
  }
  // A number outside the named positions also ends up here and fails with the list of names: with
  // three names, 2 is accepted and 3 is not.
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (size_t k = 0; k < nameCount; ++k)
      if (s == names[k]) return out = static_cast<int64_t>(k), true;
  }
  std::string expected = "one of";
  for (size_t k = 0; k < nameCount; ++k) expected += std::string(" ") + names[k];
  l.Fail(expected);
  return false;
}

bool ReadObjectPath(GameObject*& out, std::string& path, const nlohmann::json& j, FieldLoader& l) {
  out = nullptr;
  if (j.is_null()) return true;
  if (!j.is_string()) return l.Fail("an object path (text) or null"), false;
  path = j.get<std::string>();
  // The path is resolved at once, so the loader must already know the object it names.
  out = l.FindObject(path);
  if (!out) return l.Fail("an object path that exists in this file, not \"" + path + "\""), false;
  return true;
}

bool ReadAssetName(std::string& name, bool& isNull, const nlohmann::json& j, FieldLoader& l,
                   const char* kind) {
  isNull = j.is_null();
  if (isNull) return true;
  if (!j.is_string()) return l.Fail(std::string("a ") + kind + " name (text) or null"), false;
  name = j.get<std::string>();
  return true;
}

bool ReadListSize(size_t& count, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_array()) return l.Fail("an array"), false;
  count = j.size();
  return true;
}

// The index must be below the size from ReadListSize, as a const JSON array does not check it. The
// reference points into j.
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index) {
  return j[index];
}

bool ReadObjectEntries(
    const nlohmann::json& j, FieldLoader& l, const std::string& expected,
    const std::function<bool(const std::string& key, const nlohmann::json& value)>& visit) {
  if (!j.is_object()) return l.Fail(expected), false;
  // The JSON library keeps object keys sorted, so entries arrive in key order, not as written.
  for (auto& [key, value] : j.items())
    if (!visit(key, value)) return false;
  return true;
}

}  // namespace fc::data
