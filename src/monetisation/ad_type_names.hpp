/*
 * Pairs the enumerators of four ad enumerations with their texts, as specialisations of one
 * template that code looks up by enumeration type. network_name walks the AdNetwork table, so the
 * texts it returns are the spellings listed here. A specialisation must be visible before it is
 * first used, so code that needs the names includes this header first.
 */
#pragma once
// The names a scene uses for the ad enumerations ("ADMOBINTERSTITIAL", "SmartBanner", "Bottom").
// For the registration code of .cpp files, like platform/core/register.hpp itself.
#include "monetisation/ad_codes.hpp"
#include "platform/core/register.hpp"

namespace cy {

template <>
struct EnumNames<AdNetwork> {
  // An enumerator added to AdNetwork needs a pair here too; without one network_name finds no
  // match and returns the bare number.
  static constexpr std::pair<AdNetwork, const char*> values[] = {
      {AdNetwork::EMPTY, "EMPTY"},
      {AdNetwork::ADMOBINTERSTITIAL, "ADMOBINTERSTITIAL"},
      {AdNetwork::ADMOBHOUSEINTERSTITIAL, "ADMOBHOUSEINTERSTITIAL"},
      {AdNetwork::VELOXADS, "VELOXADS"},
      {AdNetwork::VELOXREWARDEDADS, "VELOXREWARDEDADS"},
      {AdNetwork::TOVIKINTERSTITIAL, "TOVIKINTERSTITIAL"},
      {AdNetwork::ADMOBREWARDEDVIDEO, "ADMOBREWARDEDVIDEO"}};
};

template <>
struct EnumNames<BannerSize> {
  // Static constexpr members are implicitly inline since C++17, so several .cpp files can include
  // these tables without duplicate definitions.
  static constexpr std::pair<BannerSize, const char*> values[] = {{BannerSize::Banner, "Banner"},
                                                                  {BannerSize::MediumRectangle, "MediumRectangle"},
                                                                  {BannerSize::IABBanner, "IABBanner"},
                                                                  {BannerSize::Leaderboard, "Leaderboard"},
                                                                  {BannerSize::SmartBanner, "SmartBanner"}};
};

template <>
struct EnumNames<AdPosition> {
  static constexpr std::pair<AdPosition, const char*> values[] = {{AdPosition::Top, "Top"},
                                                                  {AdPosition::Bottom, "Bottom"},
                                                                  {AdPosition::TopLeft, "TopLeft"},
                                                                  {AdPosition::TopRight, "TopRight"},
                                                                  {AdPosition::BottomLeft, "BottomLeft"},
                                                                  {AdPosition::BottomRight, "BottomRight"},
                                                                  {AdPosition::Center, "Center"}};
};

template <>
struct EnumNames<AndroidStore> {
  // NativeSize and Gender have no table here; the gender texts come from the switch in
  // gender_name.
  static constexpr std::pair<AndroidStore, const char*> values[] = {{AndroidStore::Google, "Google"},
                                                                    {AndroidStore::Amazon, "Amazon"}};
};

}  // namespace cy
