// libFuzzer target for the XML layer under the catalogue readers: any bytes as a document, then every
// element read through each kind of access the readers use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/xml_document.hpp"
#include "platform/xml/xml_number.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document =
      cy::xml::Document::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  if (!document.ok()) return 0;
  const auto nodes = document.select("//*");
  if (!nodes) return 0;
  for (const cy::xml::Node& node : *nodes) {
    (void)node.name();
    (void)node.place();
    (void)node.attribute("id");
    (void)node.attribute_int16("id");
    std::string problem;
    (void)cy::xml::parse_int16(node.inner_text(), problem);
    (void)node.child_text("promoText");
  }
  return 0;
}
