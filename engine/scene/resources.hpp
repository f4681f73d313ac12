#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/asset.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/template.hpp"

namespace fc {

// Sounds are decoded by the audio layer above this one; here they are only stored and shared.
struct AudioClip;

template <>
struct AssetTraits<AudioClip> {
  static constexpr const char* kKind = "sound";
};

// Assets by name, each loaded once and shared: templates from assets/templates/ (and the built-in
// resources in assets/resources/), sounds from assets/sounds/ (.wav or .ogg). A missing or broken asset
// is reported once with its file and reads as empty.
class Resources {
 public:
  explicit Resources(std::string assetsDir);

  const std::string& assetsDir() const { return assetsDir_; }

  Asset<Template> GetTemplate(const std::string& name, int depth = 0);
  Asset<AudioClip> GetClip(const std::string& name);
  // Reads a scene file: assets/scenes/NAME.json. False with the reason.
  bool ReadScene(const std::string& name, std::vector<ObjectData>& objects, std::string& file,
                 DataError& error);
  // Whether this build has a scene of that name (its file exists; it may still hold bad data).
  bool HasScene(const std::string& name) const;
  // Whether a sound of that name is loaded or its file is there (no error when neither).
  bool HasClip(const std::string& name) const;

  // Assets made in code (tests, generated placeholders), found by name like the others.
  void AddTemplate(const std::string& name, std::shared_ptr<Template> t);
  void AddTemplateJson(const std::string& name, const std::string& jsonText);
  template <class Clip>
  void AddClip(std::shared_ptr<Clip> clip) {
    const std::string name = clip->name;
    AddNamedClip(name, std::move(clip));
  }
  void AddNamedClip(const std::string& name, std::shared_ptr<const AudioClip> clip);

  // How sound files are read; the audio layer installs its decoder when its types are registered.
  using ClipReader = std::shared_ptr<AudioClip> (*)(const std::string& path, const std::string& name,
                                                    std::string& error);
  static void SetClipReader(ClipReader reader);

  // The last data error met while loading (tests and tools read it).
  const DataError& lastError() const { return lastError_; }

  template <class A>
  Asset<A> Get(const std::string& name);

 private:
  bool ReadJsonFile(const std::string& path, nlohmann::json& out, DataError& error);

  static ClipReader clipReader_;

  std::string assetsDir_;
  std::map<std::string, std::shared_ptr<const Template>> templates_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, DataError> failed_;
  DataError lastError_;
};

// The running engine's resources, for values that scripts write into asset fields.
Resources& ResourcesForScripts();

template <>
inline Asset<Template> Resources::Get<Template>(const std::string& name) {
  return GetTemplate(name);
}
template <>
inline Asset<AudioClip> Resources::Get<AudioClip>(const std::string& name) {
  return GetClip(name);
}

template <class A>
bool FieldTraits<Asset<A>>::FromValue(Asset<A>& out, const Value& v) {
  if (v.IsNone()) return out = {}, true;
  if (auto* a = v.Get<AssetName>()) {
    if (a->kind != AssetTraits<A>::kKind) return false;
    out = ResourcesForScripts().template Get<A>(a->name);
    return static_cast<bool>(out);
  }
  if (auto* s = v.Get<std::string>()) {
    out = ResourcesForScripts().template Get<A>(*s);
    return static_cast<bool>(out);
  }
  return false;
}

template <class A>
bool FieldTraits<Asset<A>>::FromJson(Asset<A>& out, const nlohmann::json& j, FieldLoader& l) {
  std::string name;
  bool isNull = false;
  if (!data::ReadAssetName(name, isNull, j, l, AssetTraits<A>::kKind)) return false;
  if (isNull) return out = {}, true;
  out = l.resources().template Get<A>(name);
  if (!out)
    return l.Fail(std::string("a ") + AssetTraits<A>::kKind + " that exists, not \"" + name + "\""), false;
  return true;
}

}  // namespace fc
