#include "monetisation/tovik_auto_type.hpp"

#include "platform/core/register.hpp"

namespace cy {

void TovikAutoType::typeText(Label& txt, std::string messg) {
  message = std::move(messg);
  txt.text.clear();
  start_routine(TypeText(Ref<Label>(txt)));
}

Routine TovikAutoType::TypeText(Ref<Label> txt) {
  // The routine types the message it was started with, even when a later call replaces `message`.
  const std::string typing = message;
  for (char letter : typing) {
    Label* label = txt.get();
    if (!label) co_return;
    label->text += letter;
    co_await next_frame();
    co_await wait_seconds(letterPause);
  }
}

CY_COMPONENT(TovikAutoType) { r.field("letterPause", &TovikAutoType::letterPause); }

}  // namespace cy
