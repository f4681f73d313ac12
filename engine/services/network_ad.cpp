/*
 * Gives the game a handle on one ad and passes its loads, shows and banner changes to the network.
 * The handle may outlive the network, so network_ is tested before each use.
 */
#include "engine/services/network_ad.hpp"

#include "engine/services/ad_network.hpp"

namespace fc {

NetworkAd::NetworkAd(AdNetwork* network, AdKind kind, std::string unitId, BannerPosition position)
    : network_(network), kind_(kind), unitId_(std::move(unitId)), position_(position) {}

NetworkAd::~NetworkAd() {
  if (network_) network_->Forget(*this);
}

void NetworkAd::Load(const AdRequest&) {
  if (network_ && state_ != State::Destroyed) network_->Load(*this);
}

void NetworkAd::Show() {
  if (kind_ == AdKind::Banner) {
    hidden_ = false;
    return;
  }
  if (network_ && state_ == State::Loaded) network_->Show(*this);
}

void NetworkAd::Hide() {
  if (kind_ != AdKind::Banner || hidden_) return;
  // Visibility is read before the flag changes, since the network needs the earlier value.
  const bool wasVisible = bannerVisible();
  hidden_ = true;
  if (network_) network_->RecordBanner(*this, wasVisible);
}

void NetworkAd::Destroy() {
  // Makes a second Destroy harmless, so a banner's removal is reported once.
  if (state_ == State::Destroyed) return;
  const bool wasVisible = bannerVisible();
  state_ = State::Destroyed;
  if (network_ && kind_ == AdKind::Banner) network_->RecordBanner(*this, wasVisible);
}

}  // namespace fc
