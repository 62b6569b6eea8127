/*
 * Turns the JSON text of a card list into AdCard values, refusing unknown settings, and picks the
 * card to show next. load_ad_cards() reads the file and passes its text to parse_ad_cards(), where
 * CardReader walks the document and carries the place of each value along for its error messages.
 * AdCardDeck goes round the cards and tests them against the settings store at the moment one is
 * asked for.
 */
#include "platform/services/ad_cards.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.hpp"
#include "platform/core/text_file.hpp"
#include "platform/sdk/sdk_error.hpp"
#include "platform/storage/settings_store.hpp"

namespace cy::ads {
namespace {

using nlohmann::json;

class CardReader {
 public:
  explicit CardReader(const std::string& source) : source_(source) {}

  std::vector<AdCard> read(const json& root) const {
    if (!root.is_object()) fail("/", "expected an object with a list \"cards\"");
    for (const auto& [key, value] : root.items())
      if (key != "cards") fail("/" + key, "unknown setting");
    const auto cards = root.find("cards");
    if (cards == root.end() || !cards->is_array()) fail("/cards", "expected a list of cards");
    std::vector<AdCard> out;
    for (std::size_t i = 0; i < cards->size(); ++i) out.push_back(card((*cards)[i], "/cards/" + std::to_string(i)));
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& at, const std::string& problem) const {
    throw sdk::SdkError(source_ + ": " + at + ": " + problem);
  }

  // `at` is the card's place in the document, so a bad colour in the second card is reported at
  // /cards/1/colour.
  AdCard card(const json& value, const std::string& at) const {
    if (!value.is_object()) fail(at, "expected an object");
    AdCard c;
    for (const auto& [key, item] : value.items()) {
      const std::string item_at = at + "/" + key;
      if (key == "heading") c.heading = text(item, item_at);
      else if (key == "title") c.title = text(item, item_at);
      else if (key == "text") c.text = text(item, item_at);
      else if (key == "action") c.action = text(item, item_at);
      else if (key == "colour") c.colour = colour(item, item_at);
      else if (key == "needs") c.needs = needs(item, item_at);
      else fail(item_at, "unknown setting");
    }
    // Tested after all keys are read, so a missing title and an empty one give the same error.
    if (c.title.empty()) fail(at + "/title", "a card needs a title");
    return c;
  }

  std::string text(const json& value, const std::string& at) const {
    if (!value.is_string()) fail(at, "expected a string");
    return value.get<std::string>();
  }

  std::vector<std::pair<std::string, int>> needs(const json& value, const std::string& at) const {
    if (!value.is_object()) fail(at, "expected an object of settings keys and their least values");
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, least] : value.items()) {
      if (!least.is_number_integer()) fail(at + "/" + key, "expected a whole number");
      out.emplace_back(key, least.get<int>());
    }
    return out;
  }

  vec4 colour(const json& value, const std::string& at) const {
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
      fail(at, "expected [red, green, blue] or [red, green, blue, alpha]");
    // The alpha that stays when the list has three numbers: [0.1, 0.2, 0.3] becomes 0.1, 0.2, 0.3,
    // 0.97.
    vec4 c{0, 0, 0, 0.97f};
    for (std::size_t i = 0; i < value.size(); ++i) {
      // is_number() comes first, since get<double>() on a string would throw the JSON library's
      // own exception instead of SdkError.
      if (!value[i].is_number() || value[i].get<double>() < 0 || value[i].get<double>() > 1)
        fail(at + "/" + std::to_string(i), "expected a number from 0 to 1");
      c[static_cast<int>(i)] = value[i].get<float>();
    }
    return c;
  }

  // A reference, not a copy: the reader must not outlive the string it was given.
  const std::string& source_;
};

}  // namespace

std::vector<AdCard> parse_ad_cards(std::string_view json_text, const std::string& source) {
  std::string error;
  const std::optional<json> root = parse_json_text(json_text, error);
  if (!root) throw sdk::SdkError(source + ": " + error);
  return CardReader(source).read(*root);
}

std::vector<AdCard> load_ad_cards(const std::filesystem::path& file) {
  const std::optional<std::string> text = read_text_file(file.string());
  if (!text) {
    // Asked after the read has failed, to tell a missing file from one that exists but cannot be
    // read.
    if (!std::filesystem::exists(file)) return {};
    throw sdk::SdkError(file.string() + ": cannot be read");
  }
  return parse_ad_cards(*text, file.string());
}

bool may_show(const AdCard& card) {
  const SettingsStore& store = SettingsStore::instance();
  // True for an empty list, so a card without needs may be shown at any time.
  return std::all_of(card.needs.begin(), card.needs.end(),
                     [&](const auto& need) { return store.get(need.first) >= need.second; });
}

const AdCard* AdCardDeck::next() {
  // One full round at most: with three cards and next_ at 2 it tries 2, 0, 1. An empty deck skips
  // the loop, and with it the modulo by zero.
  for (std::size_t tried = 0; tried < cards_.size(); ++tried) {
    const AdCard& card = cards_[next_];
    // Moves on past refused cards too, so the next call starts right after the card returned here.
    next_ = (next_ + 1) % cards_.size();
    if (may_show(card)) return &card;
  }
  return nullptr;
}

}  // namespace cy::ads
