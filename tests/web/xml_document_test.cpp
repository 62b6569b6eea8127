// The catalogue reader: good and bad documents, path selection, attribute and text reads.
#include "platform/xml/xml_document.hpp"

#include <gtest/gtest.h>

namespace cy::xml {
namespace {

// Parses XML text into a Document, selects nodes by path and reads their attributes and child
// text. Failures are expected as values at each stage: a Document carries ok() and error(), a Read
// carries either a value or an error text that begins with the source name given to parse(). This
// shared catalogue supplies the good document, and its games differ on purpose: nested markup,
// then a leading space and CDATA, then a missing id. Two parameterised suites add refused
// documents and the limits of 16-bit numbers.
const char* const catalogue = R"(<?xml version="1.0"?>
<games>
  <count id="3"/>
  <game id="1"><promoText>Crane <b>Yard</b> Deluxe</promoText><Link>https://example.org/a</Link></game>
  <game id="2"><adsEnabled> false</adsEnabled><bundleId><![CDATA[org.a,org.b]]></bundleId></game>
  <game><promoText>no number</promoText></game>
</games>)";

TEST(XmlDocument, SelectsCountAndEntriesInDocumentOrder) {
  const Document document = Document::parse(catalogue, "catalogue.xml");
  ASSERT_TRUE(document.ok()) << document.error();
  const Read<std::vector<Node>> count = document.select("games/count");
  ASSERT_TRUE(count) << count.error;
  ASSERT_EQ(count->size(), 1u);
  EXPECT_EQ(*count->front().attribute_int16("id"), 3);

  const Read<std::vector<Node>> games = document.select("games/game");
  ASSERT_TRUE(games) << games.error;
  ASSERT_EQ(games->size(), 3u);
  EXPECT_EQ(*(*games)[0].attribute_int16("id"), 1);
  EXPECT_EQ(*(*games)[1].attribute_int16("id"), 2);
}

// Text inside the nested b element is joined in, the space before "false" survives, and CDATA
// reads as plain text. Callers that want trimmed values have to trim them.
TEST(XmlDocument, ChildTextIsTheWholeInnerTextUntrimmed) {
  const Document document = Document::parse(catalogue, "catalogue.xml");
  const std::vector<Node> games = *document.select("games/game");
  EXPECT_EQ(*games[0].child_text("promoText"), "Crane Yard Deluxe");
  EXPECT_EQ(*games[1].child_text("adsEnabled"), " false");
  EXPECT_EQ(*games[1].child_text("bundleId"), "org.a,org.b");
}

// Places count from 1, so games[2] is reported as game[3]. The index appears only where siblings
// share a name: the single count element is just /games/count.
TEST(XmlDocument, MissingPiecesNameTheSourceThePlaceAndTheProblem) {
  const Document document = Document::parse(catalogue, "catalogue.xml");
  const std::vector<Node> games = *document.select("games/game");
  const Read<std::int16_t> id = games[2].attribute_int16("id");
  EXPECT_FALSE(id);
  EXPECT_EQ(id.error, "catalogue.xml: /games/game[3]: attribute \"id\" is missing");
  const Read<std::string> link = games[1].child_text("Link");
  EXPECT_FALSE(link);
  EXPECT_EQ(link.error, "catalogue.xml: /games/game[2]: child element \"Link\" is missing");
  EXPECT_EQ(document.select("games/count")->front().place(), "/games/count");
}

TEST(XmlDocument, MalformedTextReportsWhereItBroke) {
  const Document document = Document::parse("<games>\n  <count id=\"3\">\n</games>", "bad.xml");
  EXPECT_FALSE(document.ok());
  EXPECT_EQ(document.error(), "bad.xml: line 3, column 3 (offset 27): Start-end tags mismatch");
  const Read<std::vector<Node>> games = document.select("games/game");
  EXPECT_FALSE(games);
  // Selecting from a document that failed to parse passes on the parse error, so a caller may
  // check only the last Read.
  EXPECT_EQ(games.error, document.error());
}

struct BadDocument {
  const char* name;
  std::string text;
};

void PrintTo(const BadDocument& c, std::ostream* out) { *out << c.name; }

class XmlBadDocument : public ::testing::TestWithParam<BadDocument> {};

// Each refusal must give a line number, even for empty text.
TEST_P(XmlBadDocument, IsRefusedWithAMessage) {
  const Document document = Document::parse(GetParam().text, "served.xml");
  EXPECT_FALSE(document.ok());
  EXPECT_EQ(document.error().rfind("served.xml: line ", 0), 0u) << document.error();
}

INSTANTIATE_TEST_SUITE_P(Documents, XmlBadDocument,
                         ::testing::Values(BadDocument{"Empty", ""}, BadDocument{"PlainText", "HTTP error page"},
                                           BadDocument{"Unclosed", "<games><game id=\"1\">"},
                                           BadDocument{"MismatchedTags", "<games></game>"},
                                           BadDocument{"BadAttribute", "<games><count id=3/></games>"},
                                           BadDocument{"Truncated", "<games><count id=\"3\"/><ga"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The bracket opens a predicate that is never closed, which makes the path itself invalid, unlike
// a path that matches nothing.
TEST(XmlDocument, InvalidPathIsAnErrorNotAThrow) {
  const Document document = Document::parse(catalogue, "catalogue.xml");
  const Read<std::vector<Node>> nodes = document.select("games/[");
  EXPECT_FALSE(nodes);
  EXPECT_EQ(nodes.error.rfind("catalogue.xml: path \"games/[\": ", 0), 0u) << nodes.error;
}

// For text that is no integer at all, why stays empty and the message ends at "is not a 16-bit
// integer".
struct NumberCase {
  std::string text;
  std::optional<std::int16_t> value;
  std::string why;  // the problem reported when there is no value
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// Begins with a space because it is appended directly to the message: "70000" gives "... is not a
// 16-bit integer (outside -32768 to 32767)".
const std::string out_of_range = " (outside -32768 to 32767)";

class XmlInt16Attribute : public ::testing::TestWithParam<NumberCase> {};

TEST_P(XmlInt16Attribute, ReadsOnlyWhole16BitIntegers) {
  const NumberCase& c = GetParam();
  // The text is pasted into the attribute unescaped, so a case containing a quote, < or & would
  // break the document instead of testing the number.
  const Document document = Document::parse("<games><count id=\"" + c.text + "\"/></games>", "n.xml");
  ASSERT_TRUE(document.ok()) << document.error();
  const Read<std::int16_t> id = document.select("games/count")->front().attribute_int16("id");
  // Compares optionals, so a value where none is expected fails as well as a wrong number.
  EXPECT_EQ(id.value, c.value) << id.error;
  EXPECT_EQ(id.error,
            c.value ? "" : "n.xml: /games/count: attribute \"id\": \"" + c.text + "\" is not a 16-bit integer" + c.why);
}

// Both ends of the range are tested with their first neighbour outside. Blanks around the number
// and one plus sign are accepted, while "12abc" and "1.5" are refused whole rather than read as 12
// and 1. The twenty-digit case is too big even for 64 bits and must still be reported as out of
// range, not as text that is no number.
INSTANTIATE_TEST_SUITE_P(Numbers, XmlInt16Attribute,
                         ::testing::Values(NumberCase{"3", 3}, NumberCase{"-1", -1}, NumberCase{"32767", 32767},
                                           NumberCase{"-32768", -32768}, NumberCase{" 7 ", 7}, NumberCase{"+5", 5},
                                           NumberCase{"70000", std::nullopt, out_of_range},
                                           NumberCase{"32768", std::nullopt, out_of_range},
                                           NumberCase{"-32769", std::nullopt, out_of_range},
                                           NumberCase{"99999999999999999999", std::nullopt, out_of_range},
                                           NumberCase{"abc", std::nullopt}, NumberCase{"", std::nullopt},
                                           NumberCase{"12abc", std::nullopt}, NumberCase{"1.5", std::nullopt},
                                           NumberCase{"+-4", std::nullopt}));

}  // namespace
}  // namespace cy::xml
