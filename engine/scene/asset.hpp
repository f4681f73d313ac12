#pragma once

#include <memory>
#include <string>

namespace fc {

// A shared, loaded-once resource that a field points at by name: a template, a sound clip. Each kind
// has AssetTraits<A> with its kind name and its loader (in resources.hpp).
template <class A>
class Asset {
 public:
  Asset() = default;
  Asset(std::shared_ptr<const A> asset, std::string name)
      : asset_(std::move(asset)), name_(std::move(name)) {}

  const A* get() const { return asset_.get(); }
  const A* operator->() const { return asset_.get(); }
  const A& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& name() const { return name_; }
  const std::shared_ptr<const A>& shared() const { return asset_; }
  bool operator==(const Asset& other) const { return asset_ == other.asset_; }

 private:
  std::shared_ptr<const A> asset_;
  std::string name_;
};

template <class A>
struct AssetTraits;

}  // namespace fc
