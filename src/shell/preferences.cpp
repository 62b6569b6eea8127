/*
 * Keeps one shared progress record that is built on the first Instance call and filled from the
 * settings store. Save writes the record back under the same keys Load reads, so a key changed in
 * one must change in the other.
 */
#include "shell/preferences.hpp"

#include <memory>

#include "platform/storage/settings_store.hpp"

namespace cy {
namespace {
std::unique_ptr<Preferences> g_instance;
}

Preferences& Preferences::Instance() {
  if (!g_instance) g_instance.reset(new Preferences());
  return *g_instance;
}

void Preferences::ForgetInstance() { g_instance.reset(); }

Preferences::Preferences() { Load(); }

void Preferences::Load() {
  const SettingsStore& s = SettingsStore::instance();
  _level = s.get("level", 1);
  _levelUnlock = s.get("levelUnlock", 1);
  _score = s.get("score", 0);
  _rateUs = s.get("rateUs", 1);
  _control = s.get("control", 1);
  _SwordSelected = s.get("swordSelected", 1);
  _Sword1Unlock = s.get("sword1Unlock", 0);
  _Sword2Unlock = s.get("sword2Unlock", 0);
}

void Preferences::Save() {
  SettingsStore& s = SettingsStore::instance();
  s.set("level", _level);
  s.set("levelUnlock", _levelUnlock);
  s.set("score", _score);
  s.set("rateUs", _rateUs);
  s.set("control", _control);
  s.set("swordSelected", _SwordSelected);
  s.set("sword1Unlock", _Sword1Unlock);
  s.set("sword2Unlock", _Sword2Unlock);
  s.flush();
}

// Clears the whole store, so the player's settings kept beside the progress go too; Load then
// finds no keys and takes its defaults.
void Preferences::Reset() {
  SettingsStore& s = SettingsStore::instance();
  s.delete_all();
  s.flush();
  Load();
}

}  // namespace cy
