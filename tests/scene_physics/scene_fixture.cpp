/*
 * Records contact callbacks as text lines and can change the scene from inside a trigger enter. A
 * scene picks that change by name through the registered reaction field, which relies on the
 * enum's name table. Tests then read the lines back, filtered or counted.
 */
#include "scene_fixture.hpp"

#include <algorithm>

#include "platform/core/register.hpp"

namespace cy {

// Specialised in cy, outside testing, because a template specialisation must sit in a namespace
// enclosing its primary template.
template <>
struct EnumNames<testing::ContactLog::Reaction> {
  using R = testing::ContactLog::Reaction;
  static constexpr std::pair<R, const char*> values[] = {{R::none, "none"},
                                                         {R::destroy_other, "destroy_other"},
                                                         {R::disable_own_colliders, "disable_own_colliders"},
                                                         {R::deactivate_other, "deactivate_other"}};
};

namespace testing {

void ContactLog::on_trigger_enter(const Contact& c) {
  note("enter", c);
  // The line is already noted here, so it survives whatever the reaction destroys or switches off.
  switch (reaction) {
    case Reaction::none:
      break;
    case Reaction::destroy_other:
      world().destroy(*c.other);
      break;
    case Reaction::deactivate_other:
      c.other->set_active(false);
      break;
    case Reaction::disable_own_colliders:
      for (auto& component : game_object().components())
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->set_enabled(false);
      break;
  }
}

std::vector<std::string> ContactLog::without_stays() const {
  std::vector<std::string> out;
  // Matches on the prefix, so "stay Crate" is dropped whatever the other object's name.
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [](auto& l) { return !l.starts_with("stay"); });
  return out;
}

int ContactLog::count(const std::string& line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

CY_COMPONENT(ContactLog, "a test fixture") { r.field("reaction", &ContactLog::reaction); }

}  // namespace testing
}  // namespace cy
