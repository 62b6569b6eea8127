/*
 * Types text by a routine that adds one character per step. The public calls settle on a label,
 * typeText stores the message and clears the label, and TypeText then works from its own copy of
 * the message.
 */
#include "monetisation/tovik_auto_type.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"

namespace cy {

void TovikAutoType::typeText(Label& txt, std::string messg) {
  message = std::move(messg);
  txt.text.clear();
  start_routine(TypeText(Ref<Label>(txt)));
}

Label* TovikAutoType::label() {
  Label* target = txt ? txt.get() : game_object().get_component<Label>();
  if (!target) log::error(game_object().path() + ": TovikAutoType has no label to type into (txt, or a Label here)");
  return target;
}

// The label's text is copied into the by-value parameter before typeText clears it.
void TovikAutoType::typeLabelText() {
  if (Label* target = label()) typeText(*target, target->text);
}

void TovikAutoType::typeMessage(const std::string& messg) {
  if (Label* target = label()) typeText(*target, messg);
}

Routine TovikAutoType::TypeText(Ref<Label> target) {
  // The routine types the message it was started with, even when a later call replaces `message`.
  const std::string typing = message;
  for (char letter : typing) {
    // Looked up again for each letter, because the label can be destroyed during the waits; typing
    // then ends.
    Label* widget = target.get();
    if (!widget) co_return;
    widget->text += letter;
    co_await next_frame();
    co_await wait_seconds(letterPause);
  }
}

CY_COMPONENT(TovikAutoType, "Types a label's text out letter by letter.") {
  r.field("letterPause", &TovikAutoType::letterPause);
  r.field("txt", &TovikAutoType::txt).optional();
  r.op("typeLabelText", &TovikAutoType::typeLabelText);
  r.op("typeMessage", &TovikAutoType::typeMessage);
}

}  // namespace cy
