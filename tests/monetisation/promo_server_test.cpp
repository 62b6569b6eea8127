// The promotion components against a catalogue server on 127.0.0.1: the ads switch, the
// cross-promotion interstitial and the icon, their rotations, and every fault the server can cause.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "ads_fixture.hpp"
#include "loopback_server.hpp"

namespace cy::testing {
namespace {

// Makes a real PNG in memory for the image decoder: 4 by 4 pixels of 4 bytes each, 64 bytes in
// all, with rows of 16 bytes. The writer hands its output to the callback, which appends it to
// `out`. A later test checks the width of 4.
std::string png_bytes() {
  const std::vector<unsigned char> rgba(4 * 4 * 4, 200);
  std::string out;
  stbi_write_png_to_func([](void* context, void* data,
                            int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                         &out, 4, 4, 4, rgba.data(), 16);
  return out;
}

class PromoServer : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    std::string error;
    // The server's address is known only at run time. It has to be in the configuration before a
    // scene loads, because the components request their catalogues as they start.
    config::set("promo.host", server.url(""), error);
    for (const char* name : {"a", "b", "c"})
      server.route(std::string("/pics/") + name + ".png", {200, "image/png", png_bytes()});
  }
  // Without `link` the entry points to a store page named after the game. A link containing the
  // package name makes it this app's own entry, which the rotation passes over.
  std::string game(int id, const std::string& name, const std::string& link = "") {
    return "<game id=\"" + std::to_string(id) + "\"><promoText>" + name + "</promoText><thumbURL>" +
           server.url("/pics/" + name + ".png") + "</thumbURL><Link>" +
           (link.empty() ? "https://store.example/" + name : link) + "</Link></game>";
  }
  // `count` is where the rotation wraps, so it should equal the highest id in `games` if every
  // entry is to get a turn.
  void serve(const std::string& path, const std::string& games, int count = 3) {
    server.route(path, {200, "text/xml", "<games><count id=\"" + std::to_string(count) + "\"/>" + games + "</games>"});
  }
  // A scene with the facade (and so its copy of the interstitial).
  CrossPromo& start_interstitial() {
    load({facade_object({{"adSequences", json::array({sequence({"TOVIKINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}})});
    CrossPromo* promo = world->find_component<CrossPromo>();
    // ASSERT macros return without a value, so they cannot be used in a function that returns a
    // reference.
    EXPECT_NE(promo, nullptr);
    return *promo;
  }
  // The download is null until one has been started, so it is tested before done() is asked.
  bool picture_ready(const CrossPromo& p) { return p.picture_download() && p.picture_download()->done(); }
  float promo_alpha(const CrossPromo& p) { return p.game_object().get_component<CanvasGroup>()->alpha; }

  test::LoopbackServer server;
};

const char* kInterstitialPath = "/tovikstudioads/tv_android_interstitial.xml";

// Ids 1, 2 and 3 are "a", this app and "c". The counter shows "a" at 1, passes over this app at 2,
// shows "c" at 3 and wraps to "a", which gives the titles a, c, a.
TEST_F(PromoServer, InterstitialRotatesAndSkipsThisApp) {
  serve(kInterstitialPath, game(1, "a") + game(2, "us", "https://store.example/" + package) + game(3, "c"));
  CrossPromo& promo = start_interstitial();
  ASSERT_TRUE(run_until([&] { return picture_ready(promo); }));
  std::vector<std::string> titles;
  for (int i = 0; i < 3; ++i) {
    TovikSdk::Instance()->ShowSequence(0);
    EXPECT_EQ(promo_alpha(promo), 1.0f);
    EXPECT_TRUE(promo.game_object().parent()->get_component<Canvas>()->enabled());
    titles.push_back(world->find("_t8t_title")->get_component<Label>()->text);
    const RawImage* picture = world->find("_promo512")->get_component<RawImage>();
    // The picture is looked up by its RawImage and must exist before the next line reads its
    // width.
    ASSERT_NE(ads::downloaded_pictures().picture_of(*picture), nullptr);
    EXPECT_EQ(ads::downloaded_pictures().picture_of(*picture)->width, 4);
    // goPromoGame moves on to the next promotion, so the current address is saved first. Waiting
    // for done() alone could be satisfied by the download that has already finished.
    const std::string shown_picture = promo.picture_download()->url();
    promo.goPromoGame();
    EXPECT_EQ(promo_alpha(promo), 0.0f);
    ASSERT_TRUE(run_until([&] { return picture_ready(promo) && promo.picture_download()->url() != shown_picture; }));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"a", "c", "a"}));
  EXPECT_TRUE(logged("name matched intersitial"));
  const auto& opened = device::opened_urls();
  // Other addresses may have been opened earlier, so only the last three are compared. The size
  // check keeps end() - 3 inside the list.
  ASSERT_GE(opened.size(), 3u);
  EXPECT_EQ(
      std::vector<std::string>(opened.end() - 3, opened.end()),
      (std::vector<std::string>{"https://store.example/a", "https://store.example/c", "https://store.example/a"}));
}

TEST_F(PromoServer, InterstitialComesInFrontOfEveryCanvas) {
  serve(kInterstitialPath, game(1, "a"));
  json low = {{"name", "Low"}, {"components", {{{"type", "Canvas"}, {"sortOrder", 0}}}}};
  json high = {{"name", "High"}, {"components", {{{"type", "Canvas"}, {"sortOrder", 5}}}}};
  json fields = {{"adSequences", json::array()}};
  json facade = facade_object(fields);
  // The template's canvas starts at 2, between the game's canvases at 0 and 5. The check for at
  // least 6 can pass only if the order is raised at run time.
  facade["overrides"]["TovikCrossPromo"] = {{"Canvas", {{"sortOrder", 2}}}};
  load({low, facade, high});
  CrossPromo* promo = world->find_component<CrossPromo>();
  ASSERT_NE(promo, nullptr);
  // The ad overlay's canvas sits above the game's, so the interstitial goes above it too.
  EXPECT_GT(promo->game_object().parent()->get_component<Canvas>()->sortOrder, ads::AdOverlay::sort_order - 1);
  EXPECT_GE(promo->game_object().parent()->get_component<Canvas>()->sortOrder, 6);
}

TEST_F(PromoServer, NoAdsAvailableWhileThePictureIsStillDownloading) {
  serve(kInterstitialPath, game(1, "a"));
  server.route("/pics/a.png", {200, "image/png", png_bytes(), {}, true, false, 400});
  CrossPromo& promo = start_interstitial();
  // The catalogue has been read at this point but the picture has not arrived. That is the state
  // in which the sequence must report that it has no ad, instead of showing an interstitial
  // without its picture.
  ASSERT_TRUE(run_until([&] { return promo.network_read(); }));
  TovikSdk::Instance()->ShowSequence(0);
  EXPECT_TRUE(logged("no ads available"));
  EXPECT_EQ(promo_alpha(promo), 0.0f);
  ASSERT_TRUE(run_until([&] { return picture_ready(promo); }));
  TovikSdk::Instance()->ShowSequence(0);
  EXPECT_EQ(promo_alpha(promo), 1.0f);
}

TEST_F(PromoServer, InterstitialTakesTurnsWithTheAdNetworksFullScreenAds) {
  serve(kInterstitialPath, game(1, "a"));
  // The banner is off so that on_screen() counts only the network's full-screen ads. Sequence 0
  // shows our interstitial and sequence 1 the network's.
  load({facade_object({{"admobBanner", false},
                       {"gpAdmobInterstitialID", "inter"},
                       {"adSequences", json::array({sequence({"TOVIKINTERSTITIAL"}, "EMPTY", "EMPTY", false),
                                                    sequence({"ADMOBINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}})});
  CrossPromo& promo = *world->find_component<CrossPromo>();
  ASSERT_TRUE(run_until([&] { return picture_ready(promo); }));
  TovikSdk::Instance()->ShowSequence(1);  // the network's interstitial comes up first
  ASSERT_EQ(runtime->mobile_ads().on_screen().size(), 1u);
  TovikSdk::Instance()->ShowSequence(0);
  EXPECT_EQ(promo_alpha(promo), 0.0f) << "ours stacked on the network's";
  // Closing the network's ad frees the screen, and the same ShowSequence(0) that was refused above
  // now succeeds.
  runtime->mobile_ads().on_screen().front().view->close();
  TovikSdk::Instance()->ShowSequence(0);
  EXPECT_EQ(promo_alpha(promo), 1.0f);
  // Without these frames the next check could pass merely because no network interstitial was
  // ready, rather than because ours was in front.
  frames(10);  // a fresh network interstitial has loaded
  TovikSdk::Instance()->ShowSequence(1);
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty()) << "the network's stacked on ours";
  promo.closePromoGame();
  frames(10);  // the refused attempt asked for a fresh one too
  TovikSdk::Instance()->ShowSequence(1);
  EXPECT_EQ(runtime->mobile_ads().on_screen().size(), 1u);
}

TEST_F(PromoServer, ShowBeforeAnyCatalogueDoesNothingSilently) {
  server.route(kInterstitialPath, {200, "text/xml", "<games/>", {}, true, false, 300});
  CrossPromo& promo = start_interstitial();
  // Clearing the start-up lines means that whatever is in the list afterwards came from
  // showTovikAds.
  lines.clear();
  promo.showTovikAds();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(promo_alpha(promo), 0.0f);
}

// One way for the server to fail. `arrange` sets the routes, and `line` is compared only with the
// start of a logged line, so a case may leave out details such as the port.
struct ServerFault {
  const char* name;
  std::function<void(test::LoopbackServer&)> arrange;
  std::string line;  // the start of the line the interstitial logs
};
class InterstitialFault : public PromoServer, public ::testing::WithParamInterface<ServerFault> {};

TEST_P(InterstitialFault, IsLoggedAndTheGameGoesOn) {
  // The routes must be in place before the scene loads, because the interstitial asks for its
  // catalogue at start-up.
  GetParam().arrange(server);
  web::WebSettings web = quick_web();
  // The short limit ends the NeverFinishes case quickly, and the 4096 byte cap is what the 10000
  // byte body of BodyOverTheCap exceeds. Both must be configured before the load.
  web.total_timeout = std::chrono::milliseconds(400);
  web.max_body_bytes = 4096;
  configure({}, web);
  CrossPromo& promo = start_interstitial();
  ASSERT_TRUE(run_until([&] { return !lines_starting(GetParam().line).empty(); })) << GetParam().name;
  frames(30);
  // Asking for the interstitial after the fault must leave it transparent and its canvas disabled,
  // as an enabled canvas could cover the game with nothing to see.
  TovikSdk::Instance()->ShowSequence(0);
  frames(30);
  EXPECT_EQ(promo_alpha(promo), 0.0f);
  EXPECT_FALSE(promo.game_object().parent()->get_component<Canvas>()->enabled());
}

const std::string kError = "Tovik Interstitial ERROR: ";
std::string catalogue(const std::string& games) { return "<games><count id=\"1\"/>" + games + "</games>"; }
// {PIC} stands for the picture's address, which includes the server's port and so can be filled in
// only when the case runs.
const std::string kGameA =
    "<game id=\"1\"><promoText>a</promoText><thumbURL>{PIC}</thumbURL><Link>https://s/a</Link></game>";

// The faults strike at different stages: the status, the time limit, the size limit, the parsing
// of the catalogue and the decoding of the picture. The last two arrive with status 200, so their
// lines name the address of the document or picture instead of an HTTP code.
INSTANTIATE_TEST_SUITE_P(
    Faults, InterstitialFault,
    ::testing::Values(ServerFault{"HttpError",
                                  [](test::LoopbackServer& s) {
                                    s.route(kInterstitialPath, {500, "text/plain", "down"});
                                  },
                                  kError + "HTTP 500"},
                      ServerFault{"NeverFinishes",
                                  [](test::LoopbackServer& s) {
                                    s.route(kInterstitialPath, {200, "text/xml", "<games>", {}, false, true});
                                  },
                                  kError + "timeout"},
                      ServerFault{"BodyOverTheCap",
                                  [](test::LoopbackServer& s) {
                                    s.route(kInterstitialPath, {200, "text/xml", std::string(10000, ' ')});
                                  },
                                  kError},
                      ServerFault{"MalformedXml",
                                  [](test::LoopbackServer& s) {
                                    s.route(kInterstitialPath, {200, "text/xml", "<games><game id=\"1\">"});
                                  },
                                  kError + "http://127.0.0.1"},
                      ServerFault{"PictureIsNotAnImage",
                                  [](test::LoopbackServer& s) {
                                    std::string text = catalogue(kGameA);
                                    // The 5 is the length of "{PIC}", so exactly the placeholder
                                    // is replaced.
                                    text.replace(text.find("{PIC}"), 5, s.url("/pics/not.png"));
                                    s.route(kInterstitialPath, {200, "text/xml", text});
                                    s.route("/pics/not.png", {200, "image/png", "this is not a picture"});
                                  },
                                  kError + "http://127.0.0.1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PromoServer, ServerDownIsLoggedAndTheGameGoesOn) {
  std::string error;
  // Nothing listens on this port, so the connection itself fails. The line must say "network
  // error", since there is no HTTP status to report.
  config::set("promo.host", "http://127.0.0.1:" + std::to_string(test::closed_loopback_port()), error);
  CrossPromo& promo = start_interstitial();
  ASSERT_TRUE(run_until([&] { return !lines_starting(kError).empty(); }));
  EXPECT_NE(lines_starting(kError)[0].find("network error"), std::string::npos) << lines_starting(kError)[0];
  promo.showTovikAds();
  frames(10);
  // A failed request must not count as a catalogue that was read, even after a call to show the
  // interstitial.
  EXPECT_FALSE(promo.network_read());
}

TEST_F(PromoServer, CatalogueLinksThatAreNotWebAddressesAreNotOpened) {
  serve(kInterstitialPath, game(1, "a", "file:///etc/passwd"), 1);
  CrossPromo& promo = start_interstitial();
  // The wait makes sure that a promotion has been picked, so the refusal below concerns its link
  // and not a missing pick.
  ASSERT_TRUE(run_until([&] { return picture_ready(promo); }));
  // The list can already hold addresses, so the test compares its size before and after the call.
  const size_t before = device::opened_urls().size();
  promo.goPromoGame();
  EXPECT_EQ(device::opened_urls().size(), before);
  EXPECT_FALSE(lines_starting("refused to open \"file:///etc/passwd\"").empty());
}

const char* kSwitchPath = "/tovikstudioads/tv_ios_ads_settings.xml";

TEST_F(PromoServer, AdsSwitchFindsThisAppAndIsKeptAcrossScenes) {
  server.route(kSwitchPath,
               {200, "text/xml",
                "<games><count id=\"3\"/><game id=\"1\"><bundleId>com.x</bundleId><adsEnabled>true</adsEnabled>"
                "</game><game id=\"2\"><bundleId>" +
                    package + "</bundleId><adsEnabled>false</adsEnabled></game></games>"});
  // The switch starts as true and the matching entry says false, so the value can change only if
  // the catalogue was read and applied.
  load({{{"name", "Switch"}, {"components", {{{"type", "TovikServerAds"}, {"adsEnabling", true}}}}}});
  TovikServerAds* ads = TovikServerAds::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(run_until([&] { return logged("Bundle Identifier matched"); }));
  EXPECT_FALSE(ads->adsEnabling);
  // The count is 3, but the walk ends at the match in entry 2.
  EXPECT_EQ(lines_starting("id : "), (std::vector<std::string>{"id : 1", "id : 2"}));
  EXPECT_TRUE(ads->game_object().kept_across_loads());
}

TEST_F(PromoServer, AdsSwitchRequestErrorKeepsItsValue) {
  server.route(kSwitchPath, {500, "text/plain", "down"});
  // The switch starts as false because an entry that does not match would turn it on. Still being
  // false shows that the error left the value alone.
  load({{{"name", "Switch"}, {"components", {{{"type", "TovikServerAds"}, {"adsEnabling", false}}}}}});
  // The ads switch logs its request errors with this "Tovik icon" prefix, the same one the icon
  // uses, so the text alone does not tell which component failed.
  ASSERT_TRUE(run_until([&] { return logged("Tovik icon ERROR: HTTP 500"); }));
  EXPECT_FALSE(TovikServerAds::Instance()->adsEnabling);
}

const char* kIconPath = "/corvaneads/cv_ios_icon.xml";

// The icon, its picture and its button share one object. The picture field and the click target
// both find it by the path "IconCanvas/Icon", so renaming either object means changing both paths.
json icon_object() {
  return {
      {"name", "IconCanvas"},
      {"components", {{{"type", "Canvas"}}}},
      {"children",
       {{{"name", "Icon"},
         {"components",
          {{{"type", "UiRect"}},
           {{"type", "CanvasGroup"}},
           {{"type", "RawImage"}},
           {{"type", "PromoIcon2"}, {"promoImage", "IconCanvas/Icon"}},
           {{"type", "Button"},
            {"onClick", {{{"target", "IconCanvas/Icon"}, {"component", "PromoIcon2"}, {"op", "goPromoGame"}}}}}}}}}}};
}

TEST_F(PromoServer, IconShowsOnlyOnceItsPictureIsThereAndRotatesPastThisApp) {
  serve(kIconPath, game(1, "a") + game(2, "us", "https://store.example/" + package) + game(3, "c"));
  server.route("/pics/a.png", {200, "image/png", png_bytes(), {}, true, false, 300});
  load({icon_object()});
  PromoIcon2* icon = world->find_component<PromoIcon2>();
  CanvasGroup* group = icon->game_object().get_component<CanvasGroup>();
  // This line appears when the picture's download starts. The icon must still be transparent then,
  // as it has nothing to draw yet.
  ASSERT_TRUE(run_until([&] { return logged("starting thumb setting : " + server.url("/pics/a.png")); }));
  EXPECT_EQ(group->alpha, 0.0f);
  ASSERT_TRUE(run_until([&] { return group->alpha == 1.0f; }));
  EXPECT_NE(ads::downloaded_pictures().picture_of(*icon->promoImage), nullptr);
  icon->game_object().get_component<Button>()->click();
  // The click hides the icon at once, and it returns only when the next picture is ready.
  EXPECT_EQ(group->alpha, 0.0f);
  ASSERT_TRUE(run_until([&] { return group->alpha == 1.0f && icon->promoText == "c"; }));
  // Two downloads were started, for "a" and "c". This app's entry at id 2 was passed over before
  // its picture was requested.
  EXPECT_EQ(lines_starting("starting thumb setting : ").size(), 2u);
  EXPECT_TRUE(logged("tovik icon name matched"));
  EXPECT_EQ(device::opened_urls().back(), "https://store.example/a");
}

TEST_F(PromoServer, IconWithAPictureThatIsNotAnImageStaysHidden) {
  serve(kIconPath, game(1, "a"), 1);
  server.route("/pics/a.png", {200, "image/png", "not a picture"});
  load({icon_object()});
  ASSERT_TRUE(run_until([&] { return !lines_starting("Tovik icon ERROR: " + server.url("/pics/a.png")).empty(); }));
  // The extra frames would reveal an icon that appeared shortly after the error was logged.
  frames(5);
  EXPECT_EQ(world->find_component<PromoIcon2>()->game_object().get_component<CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
}  // namespace cy::testing
