/*
 * Plays the credits as a timed chain. on_start() fills in the names, finds the parts by child
 * position and schedules a flash at 0.5 seconds and the scroll at 3. The scroll takes 10 seconds;
 * its completion starts the second flash and schedules the final screen 2 seconds later, at about
 * 15 seconds.
 */
#include "shell/credits.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/clip_player.hpp"

namespace cy {
namespace {
constexpr float kFirstFlashAt = 0.5f;
constexpr float kScrollAt = 3;
constexpr float kScrollSeconds = 10;
constexpr float kScrollEndY = 972;
constexpr float kFlashSeconds = 5;
constexpr float kFinalAfterScroll = 2;
}  // namespace

void Credits::on_start() {
  develperName->text = developer;
  CGArtistName->text = graphicArtist;
  QAEngineerName->text = QAEngineer;
  CTOName->text = CTO;
  const Transform& root = transform();
  // These lookups depend on the order of the children, so reordering them in the scene swaps the
  // parts' roles.
  credits = root.child(0);
  animateText = credits->transform().child(0);
  fadInFadOutScreen = root.child(1);
  finalScreen = root.child(2);
  invoke_later("BlinkingScreen", kFirstFlashAt);
  invoke_later("AnimateTextPart", kScrollAt);
}

// Used for both flashes. The fade image stays active until the 5-second scale tween completes; the
// first flash ends at about 5.5 seconds, well before the second starts at 13.
void Credits::BlinkingScreen() {
  fadInFadOutScreen->set_active(true);
  if (auto* clip = fadInFadOutScreen->get_component<ClipPlayer>()) clip->Play("FadInOutScreen");
  // The callback needs only the image, so it holds a Ref to that instead of to the component.
  Ref<GameObject> fade = fadInFadOutScreen;
  tween::scale(*fadInFadOutScreen, 2.0f, kFlashSeconds).on_complete([fade] {
    if (fade) fade->set_active(false);
  });
}

void Credits::AnimateTextPart() {
  credits->set_active(true);
  Ref<Credits> self = this;
  // Linear easing keeps the names rolling at an even speed from start to end.
  tween::move_local_axis(*animateText, 1, kScrollEndY, kScrollSeconds).ease(Ease::linear).on_complete([self] {
    if (!self) return;
    self->BlinkingScreen();
    self->invoke_later("ShowFinalScreen", kFinalAfterScroll);
  });
}

// Runs while the second flash still has about 3 seconds to go, so the panels change during the
// fade.
void Credits::ShowFinalScreen() {
  credits->set_active(false);
  animateText->set_active(false);
  finalScreen->set_active(true);
}

CY_COMPONENT(Credits, "The closing credits after the last level: rolling names, then back to the main menu.") {
  r.convention("its object's first child holds the credits, whose own first child is the rolling text");
  r.field("developer", &Credits::developer);
  r.field("graphicArtist", &Credits::graphicArtist);
  r.field("QAEngineer", &Credits::QAEngineer);
  r.field("CTO", &Credits::CTO);
  r.field("develperName", &Credits::develperName);
  r.field("CGArtistName", &Credits::CGArtistName);
  r.field("QAEngineerName", &Credits::QAEngineerName);
  r.field("CTOName", &Credits::CTOName);
  // invoke_later() is given these same names as strings, so keep both spellings equal when
  // renaming.
  r.op("AnimateTextPart", &Credits::AnimateTextPart);
  r.op("BlinkingScreen", &Credits::BlinkingScreen);
  r.op("ShowFinalScreen", &Credits::ShowFinalScreen);
  // The count is checked first because the later tests reach into children 0 and 1.
  r.validate([](const Credits& c) -> std::string {
    const Transform& root = c.transform();
    if (root.child_count() < 3)
      return "the credits object needs three children (credits panel, fade image, final screen), found " +
             std::to_string(root.child_count());
    if (root.child(0)->transform().child_count() < 1)
      return "the credits panel (child 0) needs the scrolling text as its child 0";
    if (!root.child(1)->get_component<ClipPlayer>())
      return "the fade image (child 1) needs a ClipPlayer with the clip \"FadInOutScreen\"";
    return {};
  });
}

}  // namespace cy
