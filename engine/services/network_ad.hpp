#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_types.hpp"

namespace fc {

class AdNetwork;

// What a load asks the second network for. The game asks for plain ads; the fields are there because
// the network takes them.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

enum class BannerPosition { Top, Bottom };

// Handlers that the second network calls on its notification thread. Whatever they touch of the game
// must be handed to the main thread first. They are copied when a notification is sent, so set them
// before Load.
struct NetworkAdHandlers {
  std::function<void()> onLoaded;
  std::function<void(const std::string&)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void(const std::string&)> onFailedToShow;
  // Rewarded ads only, before onClosed, when the video was watched to the end.
  std::function<void()> onUserEarnedReward;
};

// One ad object of the second network: a banner, an interstitial or a rewarded ad, as its SDK hands
// them out. A loaded interstitial or rewarded ad shows once; a banner shows itself when it has loaded
// and stays until hidden or destroyed. Made by AdNetwork::Create; calls come from the main thread. An
// ad that outlives its network does nothing.
class NetworkAd {
 public:
  NetworkAd(AdNetwork* network, AdKind kind, std::string unitId, BannerPosition position);
  ~NetworkAd();
  NetworkAd(const NetworkAd&) = delete;
  NetworkAd& operator=(const NetworkAd&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  BannerPosition position() const { return position_; }

  NetworkAdHandlers handlers;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Interstitials and rewarded ads: plays the loaded ad. Nothing happens when it has not loaded.
  void Show();
  // Banners: hides a shown banner until Show.
  void Hide();
  void Destroy();
  bool destroyed() const { return state_ == State::Destroyed; }
  // A banner that has loaded, is not hidden and not destroyed.
  bool bannerVisible() const { return kind_ == AdKind::Banner && state_ == State::Loaded && !hidden_; }

 private:
  friend class AdNetwork;
  enum class State { Created, Loading, Loaded, Failed, Showing, Used, Destroyed };

  AdNetwork* network_;
  int id_ = 0;
  AdKind kind_;
  std::string unitId_;
  BannerPosition position_;
  State state_ = State::Created;
  double readyAt_ = 0.0;
  bool hidden_ = false;
};

}  // namespace fc
