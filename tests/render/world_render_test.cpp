// Off-screen renders of small world scenes, checked at chosen pixels.
#include "render_fixture.hpp"

namespace cy::render::testing {
namespace {

// Draws small scenes off screen and judges them by single pixels, by whole frames or by the
// renderer's counters. A test fills frame_ with a camera, a sun and items, draws it, and reads
// either the screen's centre or the pixel where a world point lands through the same camera. Tests
// that need special settings build a Renderer of their own and add their meshes and materials to
// it, because handles are looked up in the renderer that draws the frame.
class WorldRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The handles are static, so only the first test to run adds the meshes. Later tests reuse
    // them, which relies on renderer() living longer than one test.
    if (!box_) {
      box_ = renderer().add_mesh(make_box({1, 1, 1}));
      ground_ = renderer().add_mesh(make_plane(40, 40));
    }
    // The default view looks along +z from five units away, so smaller z is nearer to the camera.
    // Several tests place their items in front of or behind each other by this.
    frame_.camera = camera_looking_at({0, 1, -5}, {0, 1, 0});
    frame_.fog.enabled = false;
  }

  static inline MeshId box_, ground_;
  FrameDescription frame_;
};

TEST_F(WorldRender, RedBoxInFrontOfTheCameraCoversTheCentrePixel) {
  frame_.sun.direction = {0.2f, -0.3f, 1.0f};  // from behind the camera onto the box's near face
  frame_.items.push_back({box_, plain({1, 0, 0, 1}), placed({0, 1, 0})});
  const image::Image image = draw(frame_);

  const glm::ivec4 centre = screen_pixel(image, screen() / 2.0f);
  EXPECT_GT(centre.x, 170) << "the near face should be lit red";
  EXPECT_LT(centre.y, 90);
  EXPECT_LT(centre.z, 90);
  const glm::ivec4 corner = screen_pixel(image, 2, 2);
  // The sky is bluer than it is red, so a box spilling over the whole frame would fail here.
  EXPECT_LT(corner.x, corner.z) << "the sky should remain around the box";
}

// A box turned 45 degrees and then stretched 4x along X has slanted faces whose normals are not the
// stretched ones: lit through its instance, each face shows as the same box transformed vertex by
// vertex on the CPU does.
TEST_F(WorldRender, StretchedItemsAreLitLikeTheSameShapeBuiltStretched) {
  // The rightmost matrix acts first: turn, then stretch. In the other order the box would stretch
  // along its own axes, its normals would keep their directions, and the test could not tell right
  // from wrong. Here the right face's normal turns to (0.71, 0, -0.71). Its correct stretched form
  // is about (0.24, 0, -0.97), which the sun below lights at about 0.41, while stretching it like
  // a position gives (0.97, 0, -0.24) and about -0.53, unlit.
  const glm::mat4 stretched =
      glm::scale(glm::mat4(1.0f), {4, 1, 1}) * glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
  const glm::mat4 model = glm::translate(glm::mat4(1.0f), {0, 1, 0}) * stretched;
  MeshData built = make_box({1, 1, 1});
  built.transform(model);
  frame_.camera = camera_looking_at({0, 1.5f, -7}, {0, 1, 0});
  frame_.sun.shadows = false;
  // From the left: the right face, lit at a slant, would turn away from the sun with its normal
  // stretched along.
  frame_.sun.direction = glm::normalize(glm::vec3(0.7f, -0.4f, 0.6f));
  const MaterialId red = plain({0.9f, 0.1f, 0.1f, 1});

  FrameDescription instanced = frame_;
  instanced.items.push_back({box_, red, model});
  FrameDescription reference = frame_;
  // The vertices already carry the transform, so the identity matrix keeps it from being applied
  // twice.
  reference.items.push_back({renderer().add_mesh(built), red, glm::mat4(1.0f)});
  const image::Image lit = draw(instanced);
  const image::Image expected = draw(reference);

  std::vector<int> faces;
  // These are centres in the unit box's own space, of the two faces that the turn points towards
  // the camera. The model matrix takes them to the world.
  for (glm::vec3 face_centre : {glm::vec3(0.5f, 0, 0), glm::vec3(0, 0, -0.5f)}) {
    const glm::vec2 at(world_to_screen(frame_.camera, screen(), glm::vec3(model * glm::vec4(face_centre, 1))));
    // Compares with the bare sky, for which frame_ must still hold no items. Were the sample to
    // miss the box, both renders would show sky there and agree for nothing.
    const glm::ivec4 sky_difference = glm::abs(screen_pixel(expected, at) - screen_pixel(draw(frame_), at));
    EXPECT_GT(brightness(sky_difference), 60) << "the face is in view";
    EXPECT_NEAR(brightness(screen_pixel(lit, at)), brightness(screen_pixel(expected, at)), 12)
        << "face at " << face_centre.x << ", " << face_centre.z;
    faces.push_back(brightness(screen_pixel(expected, at)));
  }
  // If both faces were equally bright, a renderer that mixed up their normals could still pass.
  EXPECT_GT(std::abs(faces[0] - faces[1]), 30) << "the sun lights the two faces differently";
}

// Shadow of a floating box falls where the sun's ray through the box meets the ground.
TEST_F(WorldRender, ShadowDarkensTheGroundUnderTheBox) {
  frame_.camera = camera_looking_at({0, 9, -12}, {1, 0, 0});
  frame_.sun.direction = glm::normalize(glm::vec3(0.6f, -1.0f, 0.2f));
  const glm::vec3 box_centre{0, 2, 0};
  // Follows the sun's ray down until y is 0. The direction's length cancels out, so the spot is
  // (0, 2, 0) + 2 x (0.6, -1, 0.2) = (1.2, 0, 0.4).
  const glm::vec3 shadow_spot = box_centre + frame_.sun.direction * (box_centre.y / -frame_.sun.direction.y);
  frame_.items.push_back({ground_, plain({0.6f, 0.6f, 0.6f, 1}), glm::mat4(1.0f)});
  frame_.items.push_back({box_, plain({1, 1, 0, 1}), placed(box_centre, glm::vec3(1.5f))});

  // Draws again on each call, so a change to frame_ between calls, such as switching the shadows
  // off, shows in the next reading.
  auto ground_brightness = [&](glm::vec3 world) {
    const image::Image image = draw(frame_);
    return brightness(screen_pixel(image, glm::vec2(world_to_screen(frame_.camera, screen(), world))));
  };
  const glm::vec3 open_ground{-5, 0, 2};
  const int shadowed = ground_brightness(shadow_spot);
  const int open = ground_brightness(open_ground);
  EXPECT_LT(shadowed, open * 0.7) << "shadowed ground " << shadowed << ", open ground " << open;

  frame_.sun.shadows = false;
  // Shows that the earlier difference came from the shadow and not from uneven lighting of the
  // ground. The tolerance is 5% of the open ground's brightness measured with shadows on.
  EXPECT_NEAR(ground_brightness(shadow_spot), ground_brightness(open_ground), open * 0.05)
      << "without shadows the two spots are lit alike";
}

// Low quality's one comparison a pixel and the others' four both find the shadow; nothing else is
// taken.
TEST_F(WorldRender, BothShadowFiltersDarkenTheGroundUnderTheBox) {
  for (int taps : {1, 4}) {
    RendererSettings settings{1024};
    settings.shadow_taps = taps;
    // The tap count is handed over at construction, so each count needs a new renderer with its
    // own meshes and materials.
    Renderer own(context(), settings);
    FrameDescription frame = frame_;
    frame.camera = camera_looking_at({0, 9, -12}, {1, 0, 0});
    frame.sun.direction = glm::normalize(glm::vec3(0.6f, -1.0f, 0.2f));
    const glm::vec3 box_centre{0, 2, 0};
    const glm::vec3 shadow_spot = box_centre + frame.sun.direction * (box_centre.y / -frame.sun.direction.y);
    frame.items.push_back(
        {own.add_mesh(make_plane(40, 40)), own.add_material(Material{{0.6f, 0.6f, 0.6f, 1}}), glm::mat4(1.0f)});
    frame.items.push_back({own.add_mesh(make_box({1, 1, 1})), own.add_material(Material{{1, 1, 0, 1}}),
                           placed(box_centre, glm::vec3(1.5f))});
    own.render(frame);
    const image::Image image = own.read_pixels();
    auto at = [&](glm::vec3 world) {
      return brightness(screen_pixel(image, glm::vec2(world_to_screen(frame.camera, screen(), world))));
    };
    EXPECT_LT(at(shadow_spot), at({-5, 0, 2}) * 0.7) << taps << " taps";
  }
  // Tap counts other than the two above are refused by the constructor, before anything is drawn.
  for (int taps : {0, 2, 9}) {
    RendererSettings settings{1024};
    settings.shadow_taps = taps;
    EXPECT_THROW(Renderer(context(), settings), RenderError) << taps;
  }
}

// With the resting casters' map kept from frame to frame, every frame still shows each shadow where
// its caster stands now: after standing still, moving, going away and under a new sun.
TEST_F(WorldRender, KeptShadowsFollowTheirCasters) {
  RendererSettings settings{1024};
  settings.keep_resting_shadows = true;
  Renderer own(context(), settings);
  FrameDescription frame = frame_;
  frame.camera = camera_looking_at({0, 12, -14}, {0, 0, 0});
  frame.sun.direction = glm::normalize(glm::vec3(0.6f, -1.0f, 0.2f));
  frame.items.push_back(
      {own.add_mesh(make_plane(40, 40)), own.add_material(Material{{0.6f, 0.6f, 0.6f, 1}}), glm::mat4(1.0f)});
  const MeshId box = own.add_mesh(make_box({1.5f, 1.5f, 1.5f}));
  const MaterialId yellow = own.add_material(Material{{1, 1, 0, 1}});
  const glm::vec3 still{-3, 2, 0}, first{3, 2, 2}, second{3, 2, -3};
  frame.items.push_back({box, yellow, placed(still)});
  frame.items.push_back({box, yellow, placed(first)});

  FrameStats stats;
  image::Image image;
  // Refreshes both stats and image, which the checks below read. Call it after every change to the
  // frame, or they judge the previous picture.
  auto render = [&] {
    stats = own.render(frame);
    image = own.read_pixels();
  };
  // Uses the sun's direction at the time of the call: for the resting box at (-3, 2, 0) the first
  // sun gives (-1.8, 0, 0.4).
  auto spot_of = [&](glm::vec3 caster) { return caster + frame.sun.direction * (caster.y / -frame.sun.direction.y); };
  auto dark = [&](glm::vec3 ground) {
    // Darkness is relative to a patch of ground at (0, 0, -6) that none of the shadows reaches, so
    // it does not depend on the overall light level.
    auto at = [&](glm::vec3 world) {
      return brightness(screen_pixel(image, glm::vec2(world_to_screen(frame.camera, screen(), world))));
    };
    return at(ground) < at({0, 0, -6}) * 0.7;
  };
  auto shadowed = [&](glm::vec3 caster) { return dark(spot_of(caster)); };

  for (const char* when : {"first frame", "second frame (the map of both drawn)", "third frame (kept)"}) {
    render();
    EXPECT_TRUE(shadowed(still)) << when;
    EXPECT_TRUE(shadowed(first)) << when;
  }
  // These are the third frame's counters. Together with the shadows found in that same frame, zero
  // means that the map was reused, not that shadows were left out.
  EXPECT_EQ(stats.shadow_draw_calls, 0) << "nothing moved: the kept map serves";

  // Item 0 is the ground and item 1 the resting box, so only the other box moves.
  frame.items[2].transform = placed(second);
  for (const char* when : {"moving", "standing still again", "kept again"}) {
    render();
    EXPECT_TRUE(shadowed(still)) << when;
    EXPECT_TRUE(shadowed(second)) << when;
    EXPECT_FALSE(shadowed(first)) << when << ": no shadow stays behind";
  }

  frame.items.pop_back();
  render();
  EXPECT_TRUE(shadowed(still));
  EXPECT_FALSE(shadowed(second)) << "the caster has gone";

  // Must be taken before the sun changes, since spot_of would then give the new place. The
  // shadow's centre goes from x -1.8 to -3.8, while the shadow reaches only about 1 to either
  // side, so the old spot should be lit.
  const glm::vec3 first_sun_spot = spot_of(still);
  frame.sun.direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.2f));
  for (const char* when : {"under a new sun", "under it again (kept)"}) {
    render();
    EXPECT_TRUE(shadowed(still)) << when;
    EXPECT_FALSE(dark(first_sun_spot)) << when << ": not where the first sun put it";
  }
}

TEST_F(WorldRender, HiddenItemDrawsNothing) {
  const image::Image empty = draw(frame_);
  const MaterialId red = plain({1, 0, 0, 1});

  struct Case {
    const char* name;
    bool submitted;
    bool enabled;
  };
  // An item left out and an item submitted but disabled must both give exactly the empty frame,
  // with nothing counted as drawn.
  for (const Case& c : {Case{"not submitted", false, true}, Case{"disabled", true, false}}) {
    FrameDescription frame = frame_;
    if (c.submitted) frame.items.push_back({box_, red, placed({0, 1, 0}), c.enabled});
    EXPECT_EQ(draw(frame).rgba, empty.rgba) << c.name;
    EXPECT_EQ(last_stats_.objects_drawn, 0) << c.name;
  }
  frame_.items.push_back({box_, red, placed({0, 1, 0})});
  EXPECT_NE(draw(frame_).rgba, empty.rgba) << "the same item, shown, changes the frame";
}

TEST_F(WorldRender, TextureOffsetMovesTheTexture) {
  // Left half black, right half white, sharp: half a texture's shift swaps them.
  image::Image stripes(2, 1, {0, 0, 0, 255});
  stripes.set_pixel(1, 0, {255, 255, 255, 255});
  const TextureId texture = renderer().add_texture(stripes, TextureOptions{true, false, false});
  const MaterialId material = renderer().add_material(Material{{1, 1, 1, 1}, {texture}, BlendMode::opaque});
  frame_.camera = camera_looking_at({0, 10, 0}, {0, 0, 0});
  frame_.sun.direction = {0, -1, 0};
  frame_.items.push_back({renderer().add_mesh(make_plane(8, 8)), material, glm::mat4(1.0f)});

  // The plane spans x -4 to 4, so these points sit at u 0.25 and 0.75, the middles of the black
  // and white halves. The offset of 0.5 takes them to 0.75 and to 1.25, which wraps round to 0.25.
  const glm::vec2 left = glm::vec2(world_to_screen(frame_.camera, screen(), {-2, 0, 0}));
  const glm::vec2 right = glm::vec2(world_to_screen(frame_.camera, screen(), {2, 0, 0}));
  auto sample = [&] {
    const image::Image image = draw(frame_);
    return std::pair(brightness(screen_pixel(image, left)), brightness(screen_pixel(image, right)));
  };
  const auto [left_before, right_before] = sample();
  // Edits the stored material in place. The next draw must pick the offset up without the material
  // or the item being added again.
  renderer().material(material).texture_slot("_MainTex")->offset = {0.5f, 0.0f};
  const auto [left_after, right_after] = sample();

  EXPECT_LT(left_before, 100);
  EXPECT_GT(right_before, 400);
  EXPECT_GT(left_after, 400) << "the white half moved under the left sample";
  EXPECT_LT(right_after, 100);
  // A slot lookup can answer null, so callers must check the pointer before using it.
  EXPECT_EQ(renderer().material(material).texture_slot("_BumpMap"), nullptr);
}

TEST_F(WorldRender, TransparentItemsAreDrawnFromBackToFront) {
  frame_.sun.direction = {0, 0, 1};
  const MeshId pane = renderer().add_mesh(make_box({2, 2, 0.05f}));
  frame_.ambient = {glm::vec3(1.0f), glm::vec3(1.0f)};
  // Submitted near first: drawn in that order, the far blue pane would end up on top.
  frame_.items.push_back({pane, plain({1, 0, 0, 0.6f}, BlendMode::transparent), placed({0, 1, -1})});
  // Before lighting, and leaving out the sky, red over blue gives 0.6 red and 0.4 x 0.6 = 0.24
  // blue. The wrong order would swap the two numbers.
  frame_.items.push_back({pane, plain({0, 0, 1, 0.6f}, BlendMode::transparent), placed({0, 1, 1})});
  const glm::ivec4 centre = screen_pixel(draw(frame_), screen() / 2.0f);
  EXPECT_GT(centre.x, centre.z + 40) << "the near red pane should dominate";
}

// A marker drawn on top (where a crane's load will land) shows through the beam in front of it;
// a plain transparent one is hidden by it.
TEST_F(WorldRender, OnTopItemsShowThroughWhatStandsInFront) {
  frame_.sun.direction = {0, 0, 1};
  frame_.ambient = {glm::vec3(1.0f), glm::vec3(1.0f)};
  const MeshId pane = renderer().add_mesh(make_box({2, 2, 0.05f}));
  const MaterialId beam = plain({0.1f, 0.1f, 0.1f, 1});
  // Both rounds build the same scene, with the opaque beam nearer than the pane, so the blend mode
  // alone decides whether the marker is seen.
  for (const BlendMode blend : {BlendMode::on_top, BlendMode::transparent}) {
    frame_.items.clear();
    frame_.items.push_back({box_, beam, placed({0, 1, -1})});
    frame_.items.push_back({pane, plain({0, 1, 0, 0.8f}, blend), placed({0, 1, 1})});
    const glm::ivec4 centre = screen_pixel(draw(frame_), screen() / 2.0f);
    if (blend == BlendMode::on_top) EXPECT_GT(centre.y, centre.x + 80) << "the green marker over the dark beam";
    else EXPECT_LT(centre.y, 60) << "a transparent marker stays behind the beam";
  }
}

TEST_F(WorldRender, IdenticalItemsShareOneInstancedDrawCall) {
  frame_.sun.shadows = false;
  frame_.camera = camera_looking_at({0, 30, -30}, {0, 0, 0});
  const MaterialId bricks = plain({0.8f, 0.3f, 0.2f, 1});
  const MaterialId containers = plain({0.1f, 0.4f, 0.8f, 1});
  // Every third box is a container, giving 100 of them mixed in among 200 bricks. Two calls are
  // possible only if items are grouped by mesh and material whatever their order. The integer
  // division i / 20 makes 15 rows of 20.
  for (int i = 0; i < 300; ++i)
    frame_.items.push_back({box_, i % 3 == 0 ? containers : bricks, placed({i % 20 - 10.0f, 0, i / 20 - 7.0f})});

  draw(frame_);
  EXPECT_EQ(last_stats_.objects_drawn, 300);
  EXPECT_EQ(last_stats_.draw_calls, 1 + 2) << "the sky and one call per material";
}

TEST_F(WorldRender, ItemsOutsideTheViewAreCulled) {
  frame_.sun.shadows = false;
  const MaterialId grey = plain({0.5f, 0.5f, 0.5f, 1});
  frame_.items.push_back({box_, grey, placed({0, 1, 0})});         // ahead
  frame_.items.push_back({box_, grey, placed({0, 1, -10})});       // behind the camera
  // It stands 60 to the side and only 5 ahead of the camera, about 85 degrees off the view axis.
  frame_.items.push_back({box_, grey, placed({60, 1, 0})});        // far off to the side
  frame_.items.push_back({box_, grey, placed({0, 1, 0}), false});  // disabled: neither drawn nor culled
  draw(frame_);
  EXPECT_EQ(last_stats_.objects_drawn, 1);
  // One drawn and two culled make three of the four items; the disabled one is in neither count.
  EXPECT_EQ(last_stats_.objects_culled, 2);
}

TEST_F(WorldRender, UnknownHandlesAreReportedByKind) {
  // The material is a real one, so the mesh handle is the only thing to complain about. Adding the
  // item checks nothing: the error comes when the frame is rendered.
  frame_.items.push_back({MeshId{9999}, plain({1, 1, 1, 1}), glm::mat4(1.0f)});
  try {
    renderer().render(frame_);
    FAIL() << "an unknown mesh must be reported";
  } catch (const RenderError& error) {
    EXPECT_STREQ(error.what(), "mesh 9999: no such mesh");
  }
}

}  // namespace
}  // namespace cy::render::testing
