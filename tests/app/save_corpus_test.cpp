// Saves the game wrote, and a few edited by hand, load and save back to exactly the bytes
// the game has always written for them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Saves.h"
#include "platform/SqliteStore.h"

using namespace sc;

namespace {

std::string corpusFile(const std::string& name) {
  std::ifstream in(std::string(SC_SOURCE_DIR) + "/tests/app/saves/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stored bytes after a start on `stored` and one save point.
std::string savedBack(const std::string& stored) {
  MemoryStore store;
  store.data["player"] = stored;
  Saves saves(store, {});
  EXPECT_EQ(saves.load(), "");
  EXPECT_TRUE(saves.savePlayer());
  return store.data["player"];
}

}  // namespace

TEST(SaveCorpus, EachSaveLoadsAndSavesBackAsItAlwaysHas) {
  // Records as the game saves them come back byte for byte: a first start's, the one saved
  // once the home screen opened, and expeditions under way (a battle's schedule; full gear,
  // items and box). The edited ones have a `.saved` twin: every kind of value out of range or
  // of the wrong type; keys the game does not know, a repeated key and an order of their
  // own; an expedition under way that lacks most of its keys.
  struct Case {
    const char* name;
    bool edited;
  };
  const Case cases[] = {{"first_start", false}, {"new", false},         {"mid_run", false},
                        {"late_game", false},   {"edited", true},       {"unknown_keys", true},
                        {"stale_expedition", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = corpusFile(std::string(c.name) + ".json");
    const std::string expected = c.edited ? corpusFile(std::string(c.name) + ".saved") : stored;
    ASSERT_FALSE(expected.empty());
    const std::string once = savedBack(stored);
    EXPECT_EQ(once, expected);
    EXPECT_EQ(savedBack(once), once) << "a saved record saves back unchanged";
  }
}

TEST(SaveCorpus, AValueWrittenWhereTheRecordLacksTheKeyIsStillSaved) {
  MemoryStore store;
  store.data["player"] = corpusFile("first_start.json");
  Saves saves(store, {});
  ASSERT_EQ(saves.load(), "");
  saves.player().attack_inc = 0.5;  // no battle held the key
  saves.player().x = 0;             // its first value: nothing to keep
  ASSERT_TRUE(saves.savePlayer());
  std::string expected = corpusFile("first_start.json");
  expected.pop_back();  // the closing brace
  EXPECT_EQ(store.data["player"], expected + ",\"attack_inc\":0.5}");
}
