#pragma once
// The cards that the local ad services show in place of an ad network's creative: a heading, a title,
// a line of text, an action and the card's colour. The game lists them in a JSON file of its assets:
//
//   {"cards": [{"heading": "Play next", "title": "Level 4: Truck and trailer to the tower crane",
//               "text": "Drive the modules in, then set them with the tower crane.",
//               "action": "Play", "colour": [0.10, 0.24, 0.45]}]}
//
// "text", "action" and "colour" are optional. Each ad shown takes the next card, wrapping around.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace cy::ads {

struct AdCard {
  std::string heading;
  std::string title;
  std::string text;
  std::string action;
  vec4 colour{0.13f, 0.16f, 0.20f, 0.97f};
};

// Throws sdk::SdkError naming `source`, the place in the document and the problem.
std::vector<AdCard> parse_ad_cards(std::string_view json_text, const std::string& source);
// A file that does not exist gives no cards; one that cannot be read or parsed throws as above.
std::vector<AdCard> load_ad_cards(const std::filesystem::path& file);

// Hands the cards out in turn.
class AdCardDeck {
 public:
  AdCardDeck() = default;
  explicit AdCardDeck(std::vector<AdCard> cards) : cards_(std::move(cards)) {}
  bool empty() const { return cards_.empty(); }
  // The next card; the deck must not be empty.
  const AdCard& next();

 private:
  std::vector<AdCard> cards_;
  std::size_t next_ = 0;
};

}  // namespace cy::ads
