/*
 * Draws the ads that the two ad services have up as ordinary widgets, and keeps those widgets in
 * step with the services. Each sync call lists what is up, gives every entry a face with its tap
 * and close actions, and compares the list with the last one; only a difference or a lost root
 * object leads to a rebuild. The helpers build the widget tree from small pieces: rectangle,
 * panel, text, badge, button. The card and start time of an ad are remembered while it is up, so a
 * rebuild neither changes its card nor restarts its closing delay. close_front runs the close
 * action stored by the latest sync.
 */
#include "platform/services/ads_runtime_overlay.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/trace.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::ads {
namespace {

// Reference pixels per density-independent pixel of the ad sizes (a phone's 2x screen).
constexpr float kPixelsPerDp = 2.0f;
const vec4 kBackdropColour{0, 0, 0, 0.78f};
const vec4 kBadgeColour{0.98f, 0.80f, 0.20f, 1.0f};
const vec4 kBadgeTextColour{0.10f, 0.10f, 0.10f, 1.0f};
const vec4 kActionColour{0.98f, 0.62f, 0.12f, 1.0f};
const vec4 kCloseColour{0.92f, 0.92f, 0.92f, 1.0f};
const vec4 kFaintTextColour{1, 1, 1, 0.75f};

// The y axis points up, so the top edge is 1. The result serves as both anchor and pivot, which
// puts the ad's own edge or corner on the same edge or corner of the screen.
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
  // A 320 by 50 banner becomes 640 by 100 reference pixels.
  r.size = {size.width * kPixelsPerDp, size.height * kPixelsPerDp};
  // full_width is a marker, not a measure, so the product computed above is thrown away. With the
  // anchors spread from 0 to 1 the size is added to the parent's width, and 0 means exactly as
  // wide as the parent.
  if (size.width == sdk::AdSize::full_width) {
    r.anchorMin.x = 0;
    r.anchorMax.x = 1;
    r.size.x = 0;
  }
  // The same marker in the height asks for the full height of the screen.
  if (size.height == sdk::AdSize::full_width) {
    r.anchorMin.y = 0;
    r.anchorMax.y = 1;
    r.size.y = 0;
  }
}

// A rectangle of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
UiRect& at(GameObject& o, vec2 anchor, vec2 offset, vec2 size) {
  UiRect& r = o.add_component<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = offset;
  r.size = size;
  return r;
}

// `style` is a look of the interface skin ("card", "button", ...); empty draws it square.
GameObject& panel(World& world, GameObject& parent, std::string name, vec4 colour, std::string style = {}) {
  GameObject& o = world.create(std::move(name), &parent);
  Image& image = o.add_component<Image>();
  image.color = colour;
  image.style = std::move(style);
  return o;
}

// The text fills its parent whatever size that has, so callers size the parent and not the label.
Label& text(World& world, GameObject& parent, std::string name, const std::string& words, float size, vec4 colour,
            TextAlign align = TextAlign::middle_center) {
  GameObject& o = world.create(std::move(name), &parent);
  UiRect& r = o.add_component<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  Label& l = o.add_component<Label>();
  l.text = words;
  l.fontSize = size;
  l.color = colour;
  l.align = align;
  return l;
}

// Makes two objects: a box placed from the parent's centre and the text stretched inside it. The
// label returned is the inner one, so a caller can still change its font.
Label& label_box(World& world, GameObject& parent, std::string name, const std::string& words, float size, vec4 colour,
                 vec2 offset, vec2 box, TextAlign align = TextAlign::middle_center) {
  GameObject& o = world.create(std::move(name), &parent);
  at(o, {0.5f, 0.5f}, offset, box);
  return text(world, o, "Text", words, size, colour, align);
}

void badge(World& world, GameObject& parent, const std::string& words, vec2 anchor, vec2 offset) {
  GameObject& b = panel(world, parent, "Badge", kBadgeColour, "chip");
  // The width goes by the byte count of the words: a two-letter badge is 80 wide, a longer one
  // 170.
  at(b, anchor, offset, {words.size() > 2 ? 170.0f : 80.0f, 48});
  text(world, b, "Text", words, 30, kBadgeTextColour);
}

// Returns the label rather than the button object, so that the caller can set an icon on it.
Label& button(World& world, GameObject& parent, std::string name, const std::string& words, vec4 colour, vec2 anchor,
              vec2 offset, vec2 size, float font, std::function<void()> on_click) {
  GameObject& b = panel(world, parent, std::move(name), colour, "button");
  at(b, anchor, offset, size);
  b.add_component<Button>().onClick.add_listener(std::move(on_click));
  Label& l = text(world, b, "Text", words, font, kBadgeTextColour);
  l.font = LabelFont::display;
  return l;
}

// A banner strip or a native box: the whole of it is the ad's button.
void placed_ad(World& world, GameObject& root, const AdFace& face, sdk::AdSize size, sdk::AdPosition position,
               std::function<void()> tap) {
  GameObject& body = panel(world, root, face.badge + ": " + face.title, face.colour);
  place(body.add_component<UiRect>(), size, position);
  body.add_component<Button>().onClick.add_listener(std::move(tap));
  badge(world, body, face.badge, {0, 0.5f}, {12, 0});
  const std::string words = face.text.empty() ? face.title : face.title + "\n" + face.text;
  GameObject& caption = world.create("Caption", &body);
  UiRect& r = caption.add_component<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // The anchors are stretched, so this is the parent's width less 220: 420 on a 640 wide banner.
  r.size = {-220, 0};  // clear of the badge on the left
  r.anchoredPosition = {40, 0};
  text(world, caption, "Text", words, 28, {1, 1, 1, 1});
  ui::cover_screen_edge(body);  // the game's panels keep clear of a banner or a native box
}

// A full-screen ad: a backdrop that takes every tap, the card with its button, and the close button
// once it may be closed.
void full_screen_ad(World& world, GameObject& root, const AdFace& face, bool closable, std::function<void()> tap,
                    std::function<void()> close) {
  GameObject& backdrop = panel(world, root, face.badge + ": " + face.title, kBackdropColour);
  UiRect& all = backdrop.add_component<UiRect>();
  all.anchorMin = {0, 0};
  all.anchorMax = {1, 1};
  all.size = {0, 0};
  // The card is a child of the backdrop, so the two go away together.
  GameObject& card = panel(world, backdrop, "Card", face.colour, "card");
  at(card, {0.5f, 0.5f}, {0, 0}, {1240, 700});
  // Anchored to the card's top left corner, then moved 28 right and 28 down into the card.
  badge(world, card, face.badge, {0, 1}, {28, -28});
  label_box(world, card, "Heading", face.heading, 40, kFaintTextColour, {0, 250}, {1000, 60});
  label_box(world, card, "Title", face.title, 60, {1, 1, 1, 1}, {0, 140}, {1120, 150}).font = LabelFont::display;
  // A long text (the test mode's fill states) is set smaller, from the top of its box under the title.
  const bool long_text = face.text.size() > 160;
  // Heights are measured from the card's centre. The long box runs from 60 down to -200: it starts
  // under the title's box, which ends at 140 - 75 = 65, and stops at the top of the action button,
  // -350 + 50 + 100 = -200. Changing one of these numbers means checking the others.
  label_box(world, card, "Body", face.text, long_text ? 26.0f : 38.0f, kFaintTextColour, {0, long_text ? -70.0f : 0.0f},
            {1120, long_text ? 260.0f : 220.0f}, long_text ? TextAlign::upper_left : TextAlign::middle_center);
  button(world, card, "Action", face.action, kActionColour, {0.5f, 0}, {0, 50}, {380, 100}, 44, std::move(tap));
  // The close button sits in the card's corner, not the screen's, where the game keeps its own buttons.
  if (closable)
    button(world, card, "Close", "X", kCloseColour, {1, 1}, {-24, -24}, {96, 96}, 56, std::move(close)).icon = "close";
}

}  // namespace

GameObject& AdOverlay::root(World& world) {
  // The root is reused only while it is alive and belongs to this world; otherwise a new one is
  // made and remembered in its place.
  if (GameObject* r = root_.get(); r && &r->world() == &world) return *r;
  GameObject& r = world.create(root_name);
  r.keep_across_loads();
  Canvas& c = r.add_component<Canvas>();
  c.sortOrder = sort_order;
  root_ = r;
  return r;
}

// The first call for an ad takes the next card from the deck and notes the time; later calls
// return that same entry until sync drops it. The ad is known by its address alone.
const AdOverlay::Seen& AdOverlay::seen(const void* what, double now) {
  auto found = seen_.find(what);
  if (found == seen_.end()) found = seen_.emplace(what, Seen{deck_.next(), now}).first;
  return found->second;
}

void AdOverlay::sync(World& world, sdk::MobileAds& ads, sdk::VideoAdService& video, double now) {
  const std::vector<sdk::ShownAd> on_screen = ads.on_screen();
  const sdk::AdConfig& config = ads.config();
  const bool test_look = config.look == sdk::AdLook::test;

  // What each ad on screen shows, in drawing order.
  struct Up {
    Shown shown;
    sdk::AdSize size;
    sdk::AdPosition position;
    bool full_screen;
    std::function<void()> tap, close;
    nlohmann::json listed;
  };
  std::vector<Up> up;
  auto add = [&](const void* what, const char* format, const std::string& unit, bool test_ad, sdk::AdSize size,
                 sdk::AdPosition position, bool full_screen, std::function<void()> tap, std::function<void()> close) {
    // This runs in the test look too, because the closing delay needs the start time.
    const Seen& s = seen(what, now);
    AdFace face = test_look ? test_face(format, unit, test_ad, ads, video) : styled_face(format, test_ad, s.card);
    // With a delay of 5 and an ad that came up at 100, the close button is due at 105. The small
    // tolerance keeps floating-point rounding from putting it off to a later call. Banners and
    // native boxes are never closable.
    const bool closable = full_screen && now - s.since >= config.close_delay - 1e-9;
    nlohmann::json listed{{"format", format}, {"unit", unit}, {"test", test_ad}, {"title", face.title}};
    if (full_screen) listed["closable"] = closable;
    up.push_back({{what, std::move(face), closable},
                  size,
                  position,
                  full_screen,
                  std::move(tap),
                  std::move(close),
                  std::move(listed)});
  };
  for (const sdk::ShownAd& ad : on_screen) {
    // The widgets and close_front_ hold these actions after this call ends. A weak pointer keeps
    // them from prolonging the view's life, and a tap after the view is gone does nothing.
    std::weak_ptr<sdk::AdView> view = ad.view;
    add(
        ad.view.get(), format_name(ad.format), ad.view->unit(), ad.test_ad, ad.size, ad.position, ad.has_close_button,
        [view] {
          if (auto v = view.lock()) v->click();
        },
        [view] {
          if (auto v = view.lock()) v->close();
        });
  }
  // The video is added last, so it is drawn over the other ads. Its tap does nothing, and its
  // close action refers to the service itself, which must outlive the widgets and close_front_.
  if (video.on_screen()) {
    add(
        &video, "video", *video.on_screen(), video.test_mode(), sdk::AdSize::full_screen(), sdk::AdPosition::center,
        true, [] {}, [&video] { video.close(); });
  }
  // Forgets the ads that are no longer up, so one that is shown again gets a new card and a full
  // delay. This has to wait until the list is complete.
  std::erase_if(seen_, [&](const auto& entry) {
    return std::none_of(up.begin(), up.end(), [&](const Up& u) { return u.shown.what == entry.first; });
  });

  // Set anew on every call, before the early return below. The last closable full-screen ad in
  // drawing order wins, which is the front one. The action is copied because the original is moved
  // into the button later.
  close_front_ = {};
  for (const Up& u : up)
    if (u.full_screen && u.shown.closable) close_front_ = u.close;

  std::vector<Shown> now_shown;
  for (const Up& u : up) now_shown.push_back(u.shown);
  // A lost root, or one in another world, forces a rebuild even when the same ads are up, since
  // their widgets are not in this world.
  const bool root_lost = !root_ || &root_->world() != &world;
  // The end of a closing delay counts as a change, because closable turns true; that rebuild is
  // what adds the close button.
  if (now_shown == shown_ && !root_lost) return;
  shown_ = std::move(now_shown);

  GameObject& r = root(world);
  for (const auto& child : r.children()) world.destroy(*child);
  nlohmann::json listed = nlohmann::json::array();
  // The actions can be moved out here because the comparison list holds its own copies of the
  // faces and no actions.
  for (Up& u : up) {
    if (u.full_screen) full_screen_ad(world, r, u.shown.face, u.shown.closable, std::move(u.tap), std::move(u.close));
    else placed_ad(world, r, u.shown.face, u.size, u.position, std::move(u.tap));
    listed.push_back(std::move(u.listed));
  }
  trace::event("ad_overlay", {{"shown", listed}});
}

bool AdOverlay::close_front() {
  if (!close_front_) return false;
  // The stored action is emptied before it runs, so it cannot run twice. A second press before the
  // next sync returns false.
  std::exchange(close_front_, {})();
  return true;
}

}  // namespace cy::ads
