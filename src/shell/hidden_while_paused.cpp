/*
 * Has no fields or behaviour: its presence on an object is the mark.
 */
#include "shell/hidden_while_paused.hpp"

#include "platform/core/register.hpp"

namespace cy {

CY_COMPONENT(HiddenWhilePaused, "A hint or card of game play that the pause panel hides until the game resumes.") {}

}  // namespace cy
