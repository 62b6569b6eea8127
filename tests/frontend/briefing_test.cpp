// The level's briefing card, closed as a player closes it: the mouse on its OK button, or Return.
// The card slides in while the opening "Please wait..." notice is still up over the whole screen:
// the notice must not take the click meant for the card.
#include "frontend_fixture.hpp"

namespace cy::testing {
namespace {

class Briefing : public FrontEndFixture {};

TEST_F(Briefing, APointerClickOnOkOrReturnClosesTheCard) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "Return" : "pointer click on OK");
    set_progress(4, 4);
    start("GamePlay");
    advance(1.0);  // the card has slid in
    ASSERT_TRUE(shown("Canvas/MissionPanel/Card/btn_Close"));
    if (by_key) tap("Return");
    else pointer_click("Canvas/MissionPanel/Card/btn_Close");
    advance(1.0);  // and slid out again
    EXPECT_FALSE(shown("Canvas/MissionPanel"));
  }
}

}  // namespace
}  // namespace cy::testing
