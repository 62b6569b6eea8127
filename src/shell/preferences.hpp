#pragma once
// The player's lasting progress: eight integers kept in the settings store, written through on
// every change (all eight keys, then one flush).
#include <cstdint>

namespace cy {

class Preferences {
 public:
  static Preferences& Instance();

  int32_t Level() const { return _level; }
  int32_t LevelUnlock() const { return _levelUnlock; }
  int32_t Score() const { return _score; }
  int32_t RateUs() const { return _rateUs; }
  int32_t Control() const { return _control; }
  int32_t SwordSelected() const { return _SwordSelected; }
  int32_t Sword1Unlock() const { return _Sword1Unlock; }
  int32_t Sword2Unlock() const { return _Sword2Unlock; }

  void Level(int32_t v) {
    _level = v;
    Save();
  }
  void LevelUnlock(int32_t v) {
    _levelUnlock = v;
    Save();
  }
  void Score(int32_t v) {
    _score = v;
    Save();
  }
  void RateUs(int32_t v) {
    _rateUs = v;
    Save();
  }
  void Control(int32_t v) {
    _control = v;
    Save();
  }
  void SwordSelected(int32_t v) {
    _SwordSelected = v;
    Save();
  }
  void Sword1Unlock(int32_t v) {
    _Sword1Unlock = v;
    Save();
  }
  void Sword2Unlock(int32_t v) {
    _Sword2Unlock = v;
    Save();
  }

  void Load();
  void Save();
  void Reset();

  // Drops the shared record so the next Instance reads the store again (a new run, in tests).
  static void ForgetInstance();

 private:
  Preferences();
  int32_t _level = 1;
  int32_t _levelUnlock = 1;
  int32_t _score = 0;
  int32_t _rateUs = 1;
  int32_t _SwordSelected = 1;
  int32_t _Sword1Unlock = 0;
  int32_t _Sword2Unlock = 0;
  int32_t _control = 1;
};

}  // namespace cy
