/*
 * Starts the dialog, requests MainMenu from a routine after 3 s, and stops the dialog only in
 * on_destroy, so it stays up while the menu loads.
 */
#include "shell/splash_scene.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "shell/level_selection.hpp"

namespace cy {

void SplashScene::on_start() {
  LevelSelection::startDialog();
  start_routine(lateStart());
}

void SplashScene::on_destroy() { LevelSelection::stopDialog(); }

Routine SplashScene::lateStart() {
  co_await wait_seconds(3);
  world().scenes().load("MainMenu");
}

CY_COMPONENT(SplashScene, "The splash screen: shows the logo, then loads the main menu.") {}

}  // namespace cy
