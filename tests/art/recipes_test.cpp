// Faulty recipes and sources stop the generator with the file, the line and the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "art/art.h"
#include "art/creature.h"

namespace holon::art {
namespace {

namespace fs = std::filesystem;

// A small content folder: one land, one map, plus whatever a case adds.
struct Content {
  // The process number keeps test programs that run at the same time apart. Within one process the
  // cases share this path, so only one Content may exist at a time.
  fs::path dir = fs::temp_directory_path() / ("holon_art_recipes_" + std::to_string(::getpid()));
  Content() {
    // Clears what an interrupted earlier run may have left, so each case starts from the one land
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    write("art/lands.art",
          "land 0 test\n  sky #6FC0F0 #D6F2FF\n  ground #84C85A #5C9E40\n  ink #2A2418\n  creature #F5D25A\n  plans "
          "blob\n");
  }
  ~Content() { fs::remove_all(dir); }
  // Binary mode writes the text unchanged on each platform. Parent folders are made on demand,
  // which is how "story/" comes to exist.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Loads and renders in one try block, so a fault is caught whichever of the two steps reports
  // it.
  std::string error_of_map0() {
    try {
      const Book b = Book::load(dir);
      render(b, {"map0.bmp", Use::Background, "map", "0"});
    } catch (const ArtError& e) {
      return e.what();
    }
    // No error gives an empty text. Searching it for the expected fragments then fails, so a
    // recipe wrongly accepted cannot pass.
    return "";
  }
};

struct Case {
  const char* recipe;  // art/maps.art
  const char* where;  // expected in the message
  // A fragment of the reason, not the whole message, so the wording around it may change.
  const char* why;
};

class BadMapRecipe : public ::testing::TestWithParam<Case> {};

// Place and reason are checked separately, and each failure prints the full message.
TEST_P(BadMapRecipe, NamesFileLineAndReason) {
  Content c;
  c.write("art/maps.art", GetParam().recipe);
  const std::string msg = c.error_of_map0();
  EXPECT_NE(msg.find(GetParam().where), std::string::npos) << msg;
  EXPECT_NE(msg.find(GetParam().why), std::string::npos) << msg;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadMapRecipe,
                         ::testing::Values(Case{"map 0\n  sky #12345 #FFFFFF\n", "maps.art:2", "neither #RRGGBB"},
                                           Case{"map 0\n  sky\n  wobble 1 2\n", "maps.art:3", "unknown scene command"},
                                           Case{"map 0\n  sky\n  sun 10\n", "maps.art:3", "argument 2 is missing"},
                                           Case{"map 0\n  hills 30 abc near\n", "maps.art:2", "not a whole number"},
                                           Case{"map 0\n  sky\n  creature 32 60 20 blob wings=3\n", "maps.art:3",
                                                "unknown creature setting"},
                                           Case{"map 0\n  ground 40 nocolour\n", "maps.art:2", "nocolour"},
                                           Case{"  sky\nmap 0\n", "maps.art:1", "before any block header"},
                                           Case{"map 0\n  sky\nmap 0\n  sky\n", "maps.art:3", "defined twice"},
                                           Case{"map 0\n  like 7\n", "maps.art:2", "no recipe \"map 7\""}));

TEST(Sources, EnemyTableWithAnUnsafePictureName) {
  Content c;
  c.write("enemy.tsv", "no\tname\thp\texp\tgold\titem\tlearn\telement\tcg\n0\tスライム\t0\t0\t0\t0\t0\t0\t../x.bmp\n");
  try {
    Book::load(c.dir);
    FAIL() << "no error";
  } catch (const ArtError& e) {
    EXPECT_NE(std::string(e.what()).find("enemy.tsv:2"), std::string::npos) << e.what();
  }
}

TEST(Sources, StoryDirectivesBecomePictureNames) {
  Content c;
  // Of these directives only s0_meadow and s0_letter name pictures. s0_meadow appears twice but
  // must be listed once, in the order of first appearance.
  c.write("story/story0.txt",
          "# comment\ns0_meadow | text\nmid | sosek05a\n- | more\ns0_meadow | again\ncls |\ns0_letter |\nend | bye\n");
  // A text in the same folder that must add no pictures, or the count of 2 below would fail.
  c.write("story/staff.txt", "title\nnot_a_picture\n");
  const Book b = Book::load(c.dir);
  ASSERT_EQ(b.story_pictures().size(), 2u);
  EXPECT_EQ(b.story_pictures()[0].name, "s0_meadow");
  EXPECT_EQ(b.story_pictures()[1].name, "s0_letter");
  // Written after the first load, so the good book is checked before this file makes the next load
  // fail. The slash and dots are not accepted in a picture name.
  c.write("story/story1.txt", "s1/../x | text\n");
  try {
    Book::load(c.dir);
    FAIL() << "no error";
  } catch (const ArtError& e) {
    EXPECT_NE(std::string(e.what()).find("story1.txt:1"), std::string::npos) << e.what();
  }
}

TEST(Sources, EnemyNamesChooseTheBodyPlan) {
  Content c;
  // Each line ties a word to a body plan, and a number after the colon sets the variant. The word
  // need only occur within the enemy's name: ねむりキノコ contains キノコ and becomes a mushroom.
  c.write("art/enemies.art", "words plan\n  mushroom キノコ\n  bird:1 カラス\n");
  // Only four columns, in contrast to the nine of the faulty table above. Enemy 2 has neither name
  // nor picture and must still load.
  c.write("enemy.tsv", "no\tname\telement\tcg\n0\tねむりキノコ\t2\te0.bmp\n1\tよるのカラス\t0\te1.bmp\n2\t\t0\t\n");
  const Book b = Book::load(c.dir);
  EXPECT_EQ(b.enemies()[0].element, 2);
  EXPECT_EQ(b.enemies()[2].cg, "");
  EXPECT_EQ(enemy_look(b, 0).plan, "mushroom");
  EXPECT_EQ(enemy_look(b, 1).plan, "bird");
  EXPECT_EQ(enemy_look(b, 1).variant, 1);
  EXPECT_EQ(enemy_look(b, 2).plan, "blob");  // no name: the land's plan for its slot
  EXPECT_TRUE(enemy_look(b, 0).feats.count("moonmark"));  // element 2, the moon
}

}  // namespace
}  // namespace holon::art
