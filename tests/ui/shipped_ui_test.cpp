// The shipped interface: every control of every scene (and so of every prefab a scene places) is
// a touch target of at least 44 x 44 pixels on a 1280 x 720 window, every style and icon a widget
// names is in the skin, every icon of the skin is drawn by the icon font, and the cranes' captions
// keep clear of the buttons beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/world.hpp"
#include "platform/render/font_set.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/skin.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::testing {
namespace {

constexpr glm::ivec2 kWindow{1280, 720};
constexpr float kSmallestTarget = 44;  // window pixels at 1280 x 720

bool is_control(const GameObject& o) {
  if (o.get_component<Button>() || o.get_component<Slider>()) return true;
  for (const auto& c : o.components())
    if (dynamic_cast<const PointerHandler*>(c.get())) return true;
  return false;
}

void each_object(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (std::size_t i = 0; i < o.transform().child_count(); ++i) each_object(*o.transform().child(i), visit);
}

// Every control under an overlay canvas, shown or not, that comes out smaller than the target.
std::vector<std::string> small_targets(World& world, int* measured = nullptr) {
  std::vector<std::string> small;
  for (const auto& root : world.roots()) {
    each_object(*root, [&](GameObject& o) {
      if (!is_control(o)) return;
      const std::optional<ui::Placement> at = ui::place(o, kWindow);
      if (!at) return;
      if (measured) ++*measured;
      const render::Rect r = at->rect();
      if (r.width < kSmallestTarget || r.height < kSmallestTarget)
        small.push_back(o.path() + " is " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)));
    });
  }
  return small;
}

std::vector<std::string> shipped_scenes() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(CY_ASSET_DIR) + "/scenes")) {
    const std::string path = entry.path().string();
    if (entry.path().extension() == ".json" && entry.path().filename() != "build.json" &&
        path.find("/templates/") == std::string::npos)
      files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(TouchTargets, AButtonBelowFortyFourPixelsIsFound) {
  World world;
  GameObject& canvas = world.create("Canvas");
  canvas.add_component<Canvas>();  // 1920 x 1080 reference: two thirds of a pixel each at 1280 x 720
  GameObject& big = world.create("Big", &canvas);
  big.add_component<UiRect>().size = {66, 66};
  big.add_component<Image>();
  big.add_component<Button>();
  GameObject& thin = world.create("Thin", &canvas);
  thin.add_component<UiRect>().size = {300, 60};
  thin.add_component<Image>();
  thin.add_component<Slider>();
  EXPECT_EQ(small_targets(world), std::vector<std::string>{"Canvas/Thin is 200x40"});
  thin.transform().set_local_scale(vec3(1, 1.2f, 1));
  EXPECT_TRUE(small_targets(world).empty()) << "a scaled-up control is measured as drawn";
  big.transform().set_local_scale(vec3(0.9f));
  EXPECT_EQ(small_targets(world).size(), 1u);
}

TEST(TouchTargets, EveryShippedControlIsAtLeastFortyFourPixels) {
  const std::vector<std::string> scenes = shipped_scenes();
  ASSERT_GT(scenes.size(), 10u);
  int measured = 0;
  for (const std::string& file : scenes) {
    SCOPED_TRACE(file);
    World world;
    const auto error = world.scenes().load_now(file);
    ASSERT_FALSE(error) << *error;
    for (const std::string& problem : small_targets(world, &measured)) ADD_FAILURE() << problem;
  }
  EXPECT_GT(measured, 100) << "the level selection, the panels and the machines' controls";
}

TEST(ShippedSkin, LoadsAndNamesEveryStyleAndIconTheScenesUse) {
  const ui::LoadedSkin loaded = ui::load_skin(CY_ASSET_DIR);
  ASSERT_EQ(loaded.problem, "");
  const ui::Skin& skin = loaded.skin;
  const render::FontSet fonts(skin.fonts);
  EXPECT_TRUE(fonts.problems().empty()) << fonts.problems().front() << " (scripts/install-deps installs the fonts)";
  ASSERT_TRUE(fonts.has_icons());
  for (const auto& [name, codepoint] : skin.icons)
    EXPECT_TRUE(fonts.face(render::FontFace::icons).has_glyph(codepoint)) << name << " has no glyph";
  for (const std::string& file : shipped_scenes()) {
    SCOPED_TRACE(file);
    World world;
    ASSERT_FALSE(world.scenes().load_now(file));
    for (const auto& root : world.roots()) {
      each_object(*root, [&](GameObject& o) {
        if (const auto* image = o.get_component<Image>(); image && !image->style.empty()) {
          EXPECT_EQ(skin.style_problem(image->style), "") << o.path();
        }
        if (const auto* slider = o.get_component<Slider>()) {
          for (const std::string* name : {&slider->trackStyle, &slider->fillStyle, &slider->handleStyle}) {
            if (!name->empty()) {
              EXPECT_EQ(skin.style_problem(*name), "") << o.path();
            }
          }
        }
        if (const auto* label = o.get_component<Label>(); label && !label->icon.empty()) {
          EXPECT_EQ(skin.icon_problem(label->icon), "") << o.path();
        }
      });
    }
  }
}

// Where a label's text lands in its rectangle, in window pixels (y grows upwards).
render::Rect text_extent(const Label& label, const ui::Placement& at, const render::FontSet& fonts) {
  const render::Rect r = at.rect();
  const float size = label.fontSize * at.units * std::abs(at.scale.y);
  const render::FontFace face = label.font == LabelFont::display ? render::FontFace::display : render::FontFace::body;
  const glm::vec2 text = render::measure_text(fonts.face(face), label.text, size, label.wrap ? r.width : 0.0f);
  const int align = static_cast<int>(label.align);
  const float across[] = {0, 0.5f, 1}, down[] = {1, 0.5f, 0};  // left, centre, right; top, middle, bottom
  return {r.x + (r.width - text.x) * across[align % 3], r.y + (r.height - text.y) * down[align / 3], text.x, text.y};
}

bool overlap(const render::Rect& a, const render::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A caption beside a pad's arrows and buttons ("slew J / L") is read, not run over them.
TEST(CraneControls, CaptionsKeepClearOfTheButtonsBesideThem) {
  const ui::LoadedSkin loaded = ui::load_skin(CY_ASSET_DIR);
  ASSERT_EQ(loaded.problem, "");
  const render::FontSet fonts(loaded.skin.fonts);
  int captions = 0;
  for (const char* yard : {"tower-crane", "mobile-crane", "sea-port-crane"}) {
    SCOPED_TRACE(yard);
    World world;
    ASSERT_FALSE(world.scenes().load_now(std::string(CY_ASSET_DIR) + "/scenes/yards/" + yard + ".json"));
    for (const auto& root : world.roots()) {
      each_object(*root, [&](GameObject& o) {
        const auto* label = o.get_component<Label>();
        const GameObject* parent = o.parent();
        const std::optional<ui::Placement> at = ui::place(o, kWindow);
        // A key's letter badge sits on its button's corner by design; captions are words.
        if (!label || label->text.find(' ') == std::string::npos || !label->icon.empty() || !parent || !at) return;
        const render::Rect text = text_extent(*label, *at, fonts);
        for (std::size_t i = 0; i < parent->transform().child_count(); ++i) {
          GameObject& beside = *parent->transform().child(i);
          const std::optional<ui::Placement> button = ui::place(beside, kWindow);
          const auto* icon = beside.get_component<Label>();
          const bool drawn = is_control(beside) || (icon && !icon->icon.empty());
          if (&beside == &o || !drawn || !button) continue;
          ++captions;
          EXPECT_FALSE(overlap(text, button->rect())) << o.path() << " runs over " << beside.path();
        }
      });
    }
  }
  EXPECT_GT(captions, 0) << "the pad's caption beside its arrows";
}

}  // namespace
}  // namespace cy::testing
