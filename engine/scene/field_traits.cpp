#include "engine/scene/field_traits.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace fc::data {

bool ReadBool(bool& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_boolean()) return l.Fail("a boolean (true or false)"), false;
  out = j.get<bool>();
  return true;
}

bool ReadInteger(int64_t& out, const nlohmann::json& j, FieldLoader& l) {
  if (!j.is_number_integer()) return l.Fail("an integer"), false;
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

bool ReadFloats(float* out, int count, int minCount, const nlohmann::json& j, FieldLoader& l,
                const char* what) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > count)
    return l.Fail(what), false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return l.Fail(what), false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadEnum(int64_t& out, const nlohmann::json& j, FieldLoader& l, const char* const* names,
              size_t nameCount) {
  if (j.is_number_integer()) return out = j.get<int>(), true;
  if (nameCount == 0) return l.Fail("an integer"), false;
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

const nlohmann::json& ListItem(const nlohmann::json& j, size_t index) {
  return j[index];
}

bool ReadObjectEntries(
    const nlohmann::json& j, FieldLoader& l, const std::string& expected,
    const std::function<bool(const std::string& key, const nlohmann::json& value)>& visit) {
  if (!j.is_object()) return l.Fail(expected), false;
  for (auto& [key, value] : j.items())
    if (!visit(key, value)) return false;
  return true;
}

}  // namespace fc::data
