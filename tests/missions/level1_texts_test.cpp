// Level 1's player texts (the briefing, the nine tutorial messages and the hand-over pop-up) say
// what the player sees and does: they name things as the player sees them, never by a scene
// object's or a component's name, and they count the cars the player drives.
#include <cctype>
#include <set>

#include "chain_fixture.hpp"
#include "missions/manage_position.hpp"
#include "platform/core/registry.hpp"
#include "shell/tutorial.hpp"

namespace cy::testing {
namespace {

class LevelOneTexts : public ChainFixture {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
    start(1);
    stage = world->find_component<ManagePosition>();
    ASSERT_TRUE(stage);
  }

  // The briefing, the tutorial messages, and the pop-up at the truck's hand-over (after the
  // third parking).
  std::vector<std::string> player_texts() {
    std::vector<std::string> texts{world->find_component<MissionAI>()->levelStory};
    for (Tutorial* tutorial : world->find_components<Tutorial>(true))
      for (const auto& message : tutorial->tutorials)
        for (const auto& child : message->children())
          if (auto* label = child->get_component<Label>()) texts.push_back(label->text);
    for (int parked = 0; parked < 3; ++parked) stage->AdjuistColliders();
    advance(ManagePosition::kFlashDelay + ManagePosition::kTrailerDelay + 0.5);
    texts.push_back(story());
    return texts;
  }

  // Every name a scene or the code gives a thing of level 1: its objects and the component types.
  std::set<std::string> internal_names() {
    std::set<std::string> names;
    for (const std::string& type : Registry::names()) names.insert(type);
    std::vector<GameObject*> open{&object("Levels/Level1")};
    while (!open.empty()) {
      GameObject* o = open.back();
      open.pop_back();
      names.insert(o->name);
      for (const auto& child : o->children()) open.push_back(child.get());
    }
    return names;
  }

  ManagePosition* stage = nullptr;
};

// The capitalised words of a text that do not begin a sentence.
std::vector<std::string> inner_capitalised_words(const std::string& text) {
  std::vector<std::string> words;
  bool sentence_start = true;
  for (size_t i = 0; i < text.size();) {
    if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
      if (text[i] == '.' || text[i] == '!' || text[i] == '?') sentence_start = true;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    if (!sentence_start && std::isupper(static_cast<unsigned char>(text[i]))) words.push_back(text.substr(i, end - i));
    sentence_start = false;
    i = end;
  }
  return words;
}

TEST(InnerCapitalisedWords, SkipSentenceStartsAndLowerCaseWords) {
  EXPECT_EQ(inner_capitalised_words("Drive Trailer to the port. Then Stop"),
            (std::vector<std::string>{"Trailer", "Stop"}));
  EXPECT_EQ(inner_capitalised_words("Parked! The car (A / D) is CarA's"), (std::vector<std::string>{"A", "D", "CarA"}));
}

TEST_F(LevelOneTexts, NameNoSceneObjectOrComponent) {
  const std::set<std::string> names = internal_names();
  ASSERT_TRUE(names.count("CarrierTruck") && names.count("Trailer")) << "the names are gathered";
  const std::vector<std::string> texts = player_texts();
  ASSERT_EQ(texts.size(), 11u);
  for (const std::string& text : texts)
    for (const std::string& word : inner_capitalised_words(text))
      EXPECT_FALSE(names.count(word)) << "\"" << text << "\" names " << word;
}

// The briefing counts the cars the player drives and says that the third one loads itself.
TEST_F(LevelOneTexts, TheBriefingCountsTheCarsThePlayerDrives) {
  ASSERT_EQ(stage->cars.size(), 2u);
  ASSERT_EQ(stage->positions.size(), 3u) << "the carrier takes a third car";
  const std::string briefing = world->find_component<MissionAI>()->levelStory;
  EXPECT_NE(briefing.find("two cars"), std::string::npos) << briefing;
  EXPECT_EQ(briefing.find("both"), std::string::npos) << briefing;
  EXPECT_NE(briefing.find("by itself"), std::string::npos) << briefing;
}

}  // namespace
}  // namespace cy::testing
