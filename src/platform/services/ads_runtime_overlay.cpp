#include "platform/services/ads_runtime_overlay.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/trace.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::ads {
namespace {

// Reference pixels per density-independent pixel of the ad sizes (a phone's 2x screen).
constexpr float kPixelsPerDp = 2.0f;
const vec4 kCardColour{0.13f, 0.16f, 0.20f, 0.96f};
const vec4 kStripColour{0.96f, 0.76f, 0.18f, 1.0f};
const vec4 kCloseColour{0.85f, 0.22f, 0.18f, 1.0f};

const char* format_name(sdk::AdFormat f) {
  switch (f) {
    case sdk::AdFormat::banner:
      return "banner";
    case sdk::AdFormat::native_express:
      return "native";
    case sdk::AdFormat::interstitial:
      return "interstitial";
    case sdk::AdFormat::rewarded_video:
      return "rewarded video";
  }
  return "ad";
}

vec2 anchor_of(sdk::AdPosition p) {
  switch (p) {
    case sdk::AdPosition::top:
      return {0.5f, 1};
    case sdk::AdPosition::bottom:
      return {0.5f, 0};
    case sdk::AdPosition::top_left:
      return {0, 1};
    case sdk::AdPosition::top_right:
      return {1, 1};
    case sdk::AdPosition::bottom_left:
      return {0, 0};
    case sdk::AdPosition::bottom_right:
      return {1, 0};
    case sdk::AdPosition::center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}

// A rectangle of `size` at `position`; a full_width side stretches across the screen.
void place(UiRect& r, sdk::AdSize size, sdk::AdPosition position) {
  const vec2 anchor = anchor_of(position);
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.size = {size.width * kPixelsPerDp, size.height * kPixelsPerDp};
  if (size.width == sdk::AdSize::full_width) {
    r.anchorMin.x = 0;
    r.anchorMax.x = 1;
    r.size.x = 0;
  }
  if (size.height == sdk::AdSize::full_width) {
    r.anchorMin.y = 0;
    r.anchorMax.y = 1;
    r.size.y = 0;
  }
}

GameObject& widget(World& world, GameObject& parent, std::string name, vec4 colour) {
  GameObject& o = world.create(std::move(name), &parent);
  o.add_component<UiRect>();
  o.add_component<Image>().color = colour;
  return o;
}

void caption(World& world, GameObject& parent, const std::string& text, float size) {
  GameObject& o = world.create("Caption", &parent);
  UiRect& r = o.add_component<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  Label& l = o.add_component<Label>();
  l.text = text;
  l.fontSize = size;
  l.color = {1, 1, 1, 1};
}

// The placeholder's body is a button (a tap on the ad); full-screen ones get a close button on top.
void placeholder(World& world, GameObject& root, const std::string& label, sdk::AdSize size, sdk::AdPosition position,
                 bool full_screen, std::function<void()> tap, std::function<void()> close) {
  GameObject& body = widget(world, root, label, full_screen ? kCardColour : kStripColour);
  place(*body.get_component<UiRect>(), size, position);
  body.add_component<Button>().onClick.add_listener(std::move(tap));
  caption(world, body, label, full_screen ? 72.0f : 28.0f);
  if (!full_screen) {
    ui::cover_screen_edge(body);  // the game's panels keep clear of a banner or a native box
    return;
  }
  GameObject& x = widget(world, body, "Close", kCloseColour);
  UiRect& r = *x.get_component<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {1, 1};
  r.anchoredPosition = {-24, -24};
  r.size = {96, 96};
  x.add_component<Button>().onClick.add_listener(std::move(close));
  caption(world, x, "X", 56.0f);
}

std::string label_of(const sdk::ShownAd& ad) {
  return std::string(ad.test_ad ? "Test Ad: " : "Ad: ") + format_name(ad.format) + " " + ad.view->unit();
}

}  // namespace

GameObject& AdOverlay::root(World& world) {
  if (GameObject* r = root_.get(); r && &r->world() == &world) return *r;
  GameObject& r = world.create(root_name);
  r.keep_across_loads();
  Canvas& c = r.add_component<Canvas>();
  c.sortOrder = sort_order;
  root_ = r;
  return r;
}

void AdOverlay::sync(World& world, sdk::MobileAds& ads, sdk::VideoAdService& video) {
  const std::vector<sdk::ShownAd> on_screen = ads.on_screen();
  std::vector<Shown> now;
  for (const sdk::ShownAd& ad : on_screen) now.push_back({ad.view.get(), label_of(ad)});
  if (video.on_screen()) now.push_back({&video, "Ad: video " + *video.on_screen()});
  const bool root_lost = !root_ || &root_->world() != &world;
  if (now == shown_ && !root_lost) return;
  shown_ = now;

  GameObject& r = root(world);
  for (const auto& child : r.children()) world.destroy(*child);
  nlohmann::json listed = nlohmann::json::array();
  for (const sdk::ShownAd& ad : on_screen) {
    std::weak_ptr<sdk::AdView> view = ad.view;
    placeholder(
        world, r, label_of(ad), ad.size, ad.position, ad.has_close_button,
        [view] {
          if (auto v = view.lock()) v->click();
        },
        [view] {
          if (auto v = view.lock()) v->close();
        });
    listed.push_back({{"format", format_name(ad.format)}, {"unit", ad.view->unit()}, {"test", ad.test_ad}});
  }
  if (video.on_screen()) {
    placeholder(
        world, r, "Ad: video " + *video.on_screen(), sdk::AdSize::full_screen(), sdk::AdPosition::center, true, [] {},
        [&video] { video.close(); });
    listed.push_back({{"format", "video"}, {"unit", *video.on_screen()}, {"test", video.test_mode()}});
  }
  trace::event("ad_overlay", {{"shown", listed}});
}

}  // namespace cy::ads
