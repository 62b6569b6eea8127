#pragma once
// The cards that the local ad services show in place of an ad network's creative: a heading, a title,
// a line of text, an action and the card's colour. The game lists them in a JSON file of its assets:
//
//   {"cards": [{"heading": "Play next", "title": "Level 4: Truck and trailer to the tower crane",
//               "text": "Drive the modules in, then set them with the tower crane.",
//               "action": "Play", "colour": [0.10, 0.24, 0.45], "needs": {"levelUnlock": 4}}]}
//
// "text", "action", "colour" and "needs" are optional. "needs" names settings-store keys and the
// least value each must hold for the card to be shown (absent keys hold 0), so a card never offers
// what the player cannot use yet: a level still locked. Each ad shown takes the next card that may
// be shown, wrapping around.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"

namespace cy::ads {

struct AdCard {
  std::string heading;
  std::string title;
  std::string text;
  std::string action;
  vec4 colour{0.13f, 0.16f, 0.20f, 0.97f};
  std::vector<std::pair<std::string, int>> needs;  // key, least value
};

// Whether the settings store holds what the card needs.
bool may_show(const AdCard& card);

// Throws sdk::SdkError naming `source`, the place in the document and the problem.
std::vector<AdCard> parse_ad_cards(std::string_view json_text, const std::string& source);
// A file that does not exist gives no cards; one that cannot be read or parsed throws as above.
std::vector<AdCard> load_ad_cards(const std::filesystem::path& file);

// Hands the cards out in turn.
class AdCardDeck {
 public:
  AdCardDeck() = default;
  explicit AdCardDeck(std::vector<AdCard> cards) : cards_(std::move(cards)) {}
  // The next card that may be shown; none when no card may.
  const AdCard* next();

 private:
  std::vector<AdCard> cards_;
  std::size_t next_ = 0;
};

}  // namespace cy::ads
