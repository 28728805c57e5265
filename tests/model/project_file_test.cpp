#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/AsUser.h"
#include "platform/TextFile.h"
#include "project_fixture.h"
#include "model/ProjectFile.h"
#include "CaseName.h"
#include "SameText.h"

namespace clt {
namespace {

using testing::FillEveryTable;
using testing::JoinCrLf;
using testing::NewResetModel;
using testing::SameText;
using testing::SplitCrLf;

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("clt_project_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The project after "new" with a plan name: what an empty saved file holds.
std::unique_ptr<ProjectModel> EmptyProject(const std::string& planName) {
  auto m = NewResetModel();
  m->GeneralItems[2] = planName;
  GatherPlanImages(*m);
  return m;
}

// A project with entries in every family, storey and direction, and
// Japanese room names.
std::unique_ptr<ProjectModel> FullProject() {
  auto m = NewResetModel();
  FillEveryTable(*m);
  m->GeneralItems[2] = "木造CLT邸";
  m->GeneralItems[37] = "2";
  m->GeneralItems[38] = "0";
  m->GeneralItems[57] = "-1";
  m->GeneralItems[13] = "";  // an empty floor area stays an empty line
  m->RoomNames[2][3].Name = "洋室（６帖）";
  GatherPlanImages(*m);
  return m;
}

TEST(ProjectLayout, GroupsSitOnTheirLines) {
  const auto& groups = ProjectGroups();
  ASSERT_EQ(groups.size(), 85u);
  struct Case {
    const char* name;
    long first, last;
  };
  const Case cases[] = {
      {"GeneralItems", 1, 350},           {"EntryCountImage", 351, 433},
      {"PostImage1F", 434, 1633},         {"PostImage4F", 4034, 5233},
      {"WallImage1FX", 5234, 5940},       {"WallImage2FX", 6648, 7354},
      {"WallImage4FY", 10183, 10889},     {"OpeningImage1FX", 10890, 11596},
      {"ExtSheathingImage1FX", 16546, 16902}, {"IntSheathingImage1FX", 19402, 19758},
      {"BraceImage1FX", 22258, 22614},    {"CltWallImage1FX", 25114, 25470},
      {"GableWallImage1FX", 27970, 28326}, {"GableWallImage4FY", 30469, 30825},
      {"ReservedImage1", 30826, 31182},   {"ReservedImage2", 31183, 31539},
      {"ReservedImage3", 31540, 32946},   {"SlabRectImage1F", 32947, 33296},
      {"ShearBlockImage1F", 34347, 34486}, {"LiveLoadRectImage1F", 34907, 35046},
      {"RoofRectImage1F", 35467, 35606},  {"RoomNames1F", 36027, 36176},
      {"RoomNames2F", 36177, 36326},      {"RoomNames4F", 36477, 36626},
  };
  for (const auto& c : cases) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const ProjectGroup& g) { return g.Name == c.name; });
    ASSERT_NE(it, groups.end()) << c.name;
    EXPECT_EQ(it->FirstLine, c.first) << c.name;
    EXPECT_EQ(it->FirstLine + it->Lines() - 1, c.last) << c.name;
  }
  // Places are named as the user knows them.
  EXPECT_EQ(DescribeProjectLine(355), "1階 壁 (X方向) の件数");
  EXPECT_EQ(DescribeProjectLine(5241), "1階 壁 (X方向) の 1 行目のX1");
  EXPECT_EQ(DescribeProjectLine(36185), "2階 室名 の 3 行目の室名");
  EXPECT_EQ(DescribeProjectLine(116), "一般事項の「土台天」");
}

TEST(ProjectFile, EmptyProjectIsThe36626LinesOfThePart) {
  auto m = EmptyProject("邸");
  const std::string bytes = ProjectFileBytes(*m);
  const auto lines = SplitCrLf(bytes);
  ASSERT_EQ(lines.size(), 36626u);
  EXPECT_EQ(bytes.size(), JoinCrLf(lines).size());  // every line ends with CR LF, nothing after
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "\x93\x40");  // the plan name in CP932
  for (size_t i = 2; i < lines.size(); ++i) ASSERT_EQ(lines[i], "0") << "line " << i + 1;
}

TEST(ProjectFile, OneWallSitsOnItsLines) {
  auto m = EmptyProject("A");
  m->WallCount[1][DirX] = 1;
  m->WallList[1][DirX][1] = {72, 1260, 180, 1260, wkIntClt, 1, 0};
  GatherPlanImages(*m);
  const auto lines = SplitCrLf(ProjectFileBytes(*m));
  EXPECT_EQ(lines[355 - 1], "1");
  const char* row1[] = {"72", "1260", "180", "1260", "3", "1", "0"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(lines[5241 - 1 + c], row1[c]);
  for (long line = 5241 + 7; line <= 5940; ++line) ASSERT_EQ(lines[line - 1], "0") << line;
}

// One value in each family, written where the file layout puts it.
TEST(ProjectFile, EveryFamilySitsOnItsLines) {
  struct Case {
    std::function<void(ProjectModel&)> set;
    long line;
  };
  const Case cases[] = {
      {[](ProjectModel& m) { m.PostList[1][1].X = 7; }, 434},
      {[](ProjectModel& m) { m.PostList[4][200].Spare3 = 7; }, 5233},
      {[](ProjectModel& m) { m.WallList[1][DirX][0].X1 = 7; }, 5234},
      {[](ProjectModel& m) { m.WallList[2][DirX][0].X1 = 7; }, 6648},
      {[](ProjectModel& m) { m.WallList[2][DirX][100].Mark = 7; }, 7354},
      {[](ProjectModel& m) { m.WallList[1][DirY][0].X1 = 7; }, 5941},
      {[](ProjectModel& m) { m.OpeningList[1][DirX][0].X1 = 7; }, 10890},
      {[](ProjectModel& m) { m.ExtSheathingList[1][DirX][0].X1 = 7; }, 16546},
      {[](ProjectModel& m) { m.IntSheathingList[1][DirX][0].X1 = 7; }, 19402},
      {[](ProjectModel& m) { m.BraceList[1][DirX][0].X1 = 7; }, 22258},
      {[](ProjectModel& m) { m.CltWallList[1][DirX][0].X1 = 7; }, 25114},
      {[](ProjectModel& m) { m.GableWallList[1][DirX][0].X1 = 7; }, 27970},
      {[](ProjectModel& m) { m.GableWallList[4][DirY][50].Mark = 7; }, 30825},
      {[](ProjectModel& m) { m.ReservedList1[0].X1 = 7; }, 30826},
      {[](ProjectModel& m) { m.ReservedList2[0].X1 = 7; }, 31183},
      {[](ProjectModel& m) { m.ReservedList3[200].Mark = 7; }, 32946},
      {[](ProjectModel& m) { m.SlabRectList[1][1].X1 = 7; }, 32947},
      {[](ProjectModel& m) { m.ShearBlockList[1][1].X1 = 7; }, 34347},
      {[](ProjectModel& m) { m.LiveLoadRectList[1][1].X1 = 7; }, 34907},
      {[](ProjectModel& m) { m.RoofRectList[1][1].X1 = 7; }, 35467},
      {[](ProjectModel& m) { m.RoofRectList[4][20].Spare = 7; }, 36026},
      {[](ProjectModel& m) { m.RoomNames[2][1].XText = "7"; }, 36177},
      {[](ProjectModel& m) { m.RoomNames[2][50].Name = "7"; }, 36326},
      {[](ProjectModel& m) { m.RoomNameCount[1] = 7; }, 351 + 63},
      {[](ProjectModel& m) { m.GableWallCount[1][DirX] = 7; }, 351 + 71},
  };
  for (const auto& c : cases) {
    auto m = EmptyProject("A");
    c.set(*m);
    GatherPlanImages(*m);
    const auto lines = SplitCrLf(ProjectFileBytes(*m));
    ASSERT_EQ(lines.size(), 36626u);
    for (size_t i = 2; i < lines.size(); ++i) {
      if (long(i) + 1 == c.line) continue;
      ASSERT_EQ(lines[i], "0") << "line " << i + 1 << ", case line " << c.line;
    }
    EXPECT_EQ(lines[c.line - 1], "7") << c.line;
  }
}

TEST_F(ProjectFileTest, FullProjectRoundTripsAndResavesByteIdentical) {
  auto source = FullProject();
  const fs::path path = dir_ / "full.vi3";
  WriteProjectFile(*source, path.string());
  const std::string saved = ReadBytes(path);
  EXPECT_PRED_FORMAT2(SameText, saved, ProjectFileBytes(*source));

  auto contents = ReadProjectFile(path.string());
  auto target = NewResetModel();
  LoadProjectFile(*target, std::move(contents));

  for (int s = 1; s <= kEntryCountSlots; ++s) EXPECT_EQ(EntryCountSlot(*target, s), EntryCountSlot(*source, s));
  // Every cell carries a marker of its table, row and column.
  int t = 1, mismatches = 0;
  ForEachPlanTable(*target, [&](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) mismatches += Field(table[r], c) != testing::Marker(t, int(r), c);
    ++t;
  });
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(target->GeneralItems, source->GeneralItems);
  EXPECT_EQ(target->RoomNames, source->RoomNames);
  EXPECT_EQ(target->RoomNames[2][3].Name, "洋室（６帖）");

  // Gathering again and saving over the file gives the same bytes.
  GatherPlanImages(*target);
  WriteProjectFile(*target, path.string());
  EXPECT_PRED_FORMAT2(SameText, ReadBytes(path), saved);
}

TEST(ProjectFile, JapaneseRoomNameIsWrittenInCp932) {
  auto m = EmptyProject("A");
  m->RoomNames[1][1].Name = "居間";
  const auto lines = SplitCrLf(ProjectFileBytes(*m));
  EXPECT_EQ(lines[36027 + 2 - 1], "\x8b\x8f\x8a\xd4");
  auto back = ReadProjectFileBytes(JoinCrLf(lines));
  EXPECT_EQ(back.Texts->RoomNames[1][1].Name, "居間");
}

TEST_F(ProjectFileTest, TextThatCannotBeWrittenIsNamedAndTheOldFileStays) {
  const fs::path path = dir_ / "p.vi3";
  auto good = EmptyProject("A");
  WriteProjectFile(*good, path.string());
  const std::string before = ReadBytes(path);

  struct Case {
    std::function<void(ProjectModel&)> spoil;
    std::string place;
  };
  const Case cases[] = {
      {[](ProjectModel& m) { m.RoomNames[2][3].Name = "한국"; }, "2階 室名 の 3 行目の室名"},
      {[](ProjectModel& m) { m.GeneralItems[4] = "Ω😀"; }, "一般事項の「計画者氏名」"},
      // A line break would shift every later line of the file.
      {[](ProjectModel& m) { m.GeneralItems[3] = "1-2\r\n3"; }, "一般事項の「計画者住所」"},
  };
  for (const auto& c : cases) {
    auto m = EmptyProject("A");
    c.spoil(*m);
    try {
      WriteProjectFile(*m, path.string());
      ADD_FAILURE() << "saved " << c.place;
    } catch (const EEncodingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(path), before);
  }
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, MissingFileAndUnwritableFolderAreIoErrors) {
  auto m = EmptyProject("A");
  EXPECT_THROW(ReadProjectFile((dir_ / "none.vi3").string()), EInOutError);
  EXPECT_THROW(WriteProjectFile(*m, (dir_ / "no" / "such" / "p.vi3").string()), EInOutError);
}

// A journal left by an interrupted save: the open puts its bytes back and
// tells so in Notice; where they are no project either, the refusal starts
// with the same words, so the user learns of the put-back file all the same.
TEST_F(ProjectFileTest, AnInterruptedSaveIsToldWhetherTheOpenSucceedsOrNot) {
  const fs::path path = dir_ / "p.vi3";
  auto told = [&](const fs::path& journal) {
    return "ファイル「" + path.string() + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" +
           journal.string() + "」から元に戻しました。";
  };
  // The old project the longer, so that the killed save leaves a mixture.
  WriteProjectFile(*EmptyProject(std::string(300, 'A')), path.string());
  const fs::path journal = InterruptedSave(path, ProjectFileBytes(*EmptyProject("B")));
  ASSERT_FALSE(journal.empty());
  const ProjectFileContents opened = ReadProjectFile(path.string());
  EXPECT_EQ(opened.Notice, told(journal));
  EXPECT_EQ(opened.Texts->GeneralItems[2], std::string(300, 'A'));
  EXPECT_EQ(ReadProjectFile(path.string()).Notice, "");
  EXPECT_FALSE(fs::exists(journal));

  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(200000, 'x') << "\r\n";
  const fs::path second = InterruptedSave(path, ProjectFileBytes(*EmptyProject("B")));
  ASSERT_FALSE(second.empty());
  try {
    ReadProjectFile(path.string());
    ADD_FAILURE() << "opened";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(told(second) + "\r", 0), 0u) << e.what();
  }
  EXPECT_FALSE(fs::exists(second));
}

struct Damage {
  const char* what;
  long line;        // line changed (0: cut the file)
  const char* text; // new text of that line
  long errorLine;   // line that the error names (0: accepted)
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRejectedBeforeAnythingChanges) {
  const Damage& d = GetParam();
  auto open = FullProject();  // the project that is open while the file is read
  const std::string openBytes = ProjectFileBytes(*open);

  auto lines = SplitCrLf(ProjectFileBytes(*EmptyProject("A")));
  if (d.line == 0)
    lines.resize(std::stoul(d.text));
  else
    lines[d.line - 1] = d.text;
  const std::string bytes = JoinCrLf(lines);

  if (d.errorLine == 0) {
    EXPECT_NO_THROW(ReadProjectFileBytes(bytes));
    return;
  }
  try {
    LoadProjectFile(*open, ReadProjectFileBytes(bytes));  // never reached
    ADD_FAILURE() << "accepted";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(e.Line(), d.errorLine);
    const std::string msg = e.what();
    EXPECT_NE(msg.find(IntToStr(d.errorLine) + " 行目"), std::string::npos) << msg;
    if (d.line != 0) {
      EXPECT_NE(msg.find(d.text), std::string::npos) << msg;
    }
  }
  EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*open), openBytes);
}

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, DamagedFile,
    ::testing::Values(
        Damage{"cut after the images", 0, "36026", 36027}, Damage{"empty file", 0, "0", 1},
        Damage{"count not an integer", 355, "x", 355}, Damage{"count empty", 351, "", 351},
        Damage{"count above its capacity", 355, "101", 355}, Damage{"count negative", 433, "-1", 433},
        Damage{"count with blanks", 360, " 1", 360}, Damage{"count at capacity", 371, "50", 0},
        Damage{"reserved count 3 holds 200", 405, "200", 0}, Damage{"room-name count above 50", 414, "51", 414},
        Damage{"image cell real", 5241, "1.5", 5241}, Damage{"image cell empty", 36026, "", 36026},
        Damage{"image cell beyond 32 bits", 434, "2147483648", 434},
        Damage{"storey-count slot", 37, "two", 37}, Damage{"item-index slot", 147, "", 147},
        Damage{"height slot not a number", 113, "3m", 113}, Damage{"roof-pitch slot not a number", 117, "x", 117},
        Damage{"height slot blank", 110, " ", 0}, Damage{"height slot a number", 115, "2.85", 0},
        Damage{"text slot may hold anything", 36, "", 0}, Damage{"room name may be empty", 36626, "", 0}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Only blank lines may follow the last group: anything else is what a line
// inserted further up pushed out of the format, and every value after that
// line stands in the wrong field.
TEST(ProjectFile, ValuesAfterTheLastGroupAreRefused) {
  auto Repeat = [](const std::string& s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
  };
  const auto project = SplitCrLf(ProjectFileBytes(*EmptyProject("A")));
  struct Case {
    std::vector<std::string> tail;
    long errorLine;  // 0: accepted
    std::string shown = "";
  };
  const Case cases[] = {
      {{""}, 0},
      {{"", "  ", "\t", ""}, 0},
      {{"not a project line"}, 36627, "「not a project line」"},
      {{"", "", "0"}, 36629, "「0」"},
      {{"\x82\xA0"}, 36627, "「あ」"},  // CP932 text is quoted as it reads
      // Past the longest value: its start is shown, escaped and cut short.
      {{std::string(8192, '\0')}, 36627, " 「" + Repeat("\\x00", 40) + "…」 (4096 バイトを超える行) "},
      {{"", std::string(5000, ' ')}, 36628, " (空白だけで4096 バイトを超える行) "},
      {{"x" + std::string(5000, ' ')}, 36627, "「x" + std::string(39, ' ') + "…」"},
  };
  for (const Case& c : cases) {
    auto lines = project;
    lines.insert(lines.end(), c.tail.begin(), c.tail.end());
    if (c.errorLine == 0) {
      EXPECT_EQ(ReadProjectFileBytes(JoinCrLf(lines)).Texts->RoomNames[4][50].Name, "0");
      continue;
    }
    try {
      ReadProjectFileBytes(JoinCrLf(lines));
      ADD_FAILURE() << "accepted " << c.errorLine;
    } catch (const EProjectFileError& e) {
      EXPECT_EQ(e.Line(), c.errorLine);
      const std::string msg = e.what();
      EXPECT_NE(msg.find(IntToStr(c.errorLine) + " 行目にも値"), std::string::npos) << msg;
      EXPECT_NE(msg.find("36626 行で終わります"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.shown), std::string::npos) << msg;
    }
  }
  // A line inserted near the top: the file opens no more.
  auto shifted = project;
  shifted.insert(shifted.begin() + 5, "0");
  EXPECT_THROW(ReadProjectFileBytes(JoinCrLf(shifted)), EProjectFileError);
}

// One rule serves reading and saving: a general-items text that opening
// refuses is refused by saving too, naming the field as the window labels it
// and the character that does not fit.
TEST_F(ProjectFileTest, SavingRefusesWhatOpeningRefuses) {
  const fs::path path = dir_ / "p.vi3";
  WriteProjectFile(*EmptyProject("A"), path.string());
  const std::string before = ReadBytes(path);
  struct Case {
    int slot;
    std::string text, label, shown;
  };
  const Case refused[] = {
      {116, "０．６", "「土台天」", "「０」は使えません"},    // full-width, as an input method types it
      {121, "abc", "「軒の出、けらば」", "「a」は使えません"},
      {116, "1.5 ", "「土台天」", "「 」は使えません"},       // a trailing blank
      {117, "3寸", "「屋根勾配」", "「寸」は使えません"},
      {38, "1.0", "「グリッド」", "「.」は使えません"},
      {147, "", "「耐火・準耐火 床版」", "整数"},
  };
  const auto empty = SplitCrLf(ProjectFileBytes(*EmptyProject("A")));
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    auto m = EmptyProject("A");
    m->GeneralItems[size_t(c.slot)] = c.text;
    try {
      WriteProjectFile(*m, path.string());
      ADD_FAILURE() << "saved";
    } catch (const EProjectFileError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(e.Line(), c.slot);
      for (const std::string& part : {std::string("保存できません"), c.label, c.shown})
        EXPECT_NE(msg.find(part), std::string::npos) << msg;
    }
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(path), before);
    auto lines = empty;
    lines[size_t(c.slot) - 1] = Utf8ToCp932(c.text);
    EXPECT_THROW(ReadProjectFileBytes(JoinCrLf(lines)), EProjectFileError);
  }
  // What opening takes, saving writes.
  for (auto [slot, text] : {std::pair{116, " "}, {121, "0.6"}, {117, "1e1"}, {37, "-3"}}) {
    auto m = EmptyProject("A");
    m->GeneralItems[size_t(slot)] = text;
    EXPECT_NO_THROW(ReadProjectFileBytes(ProjectFileBytes(*m))) << slot;
  }
}

// The radio flags of the plan type (lines 5..7) and the fire-resistance
// class (39..42): the window writes "1" and "0", and the restore selects the
// button of every flag that is not "0". Any integer opens; a flag that is
// not one, and a group with a second flag set, are refused, at open and at
// save, naming the line.
TEST(ProjectFile, RadioFlagsAreIntegersAndAGroupHasOneSetAtMost) {
  const std::string plan5 = "5 行目 (一般事項の「プラン種別 小屋裏2･3階プラン」)";
  const std::string plan6 = "6 行目 (一般事項の「プラン種別 外殻CLTプラン」)";
  const std::string plan7 = "7 行目 (一般事項の「プラン種別 センターコアプラン」)";
  const std::string fire39 = "39 行目 (一般事項の「耐火・準耐火 耐火被覆」)";
  const std::string fire42 = "42 行目 (一般事項の「耐火・準耐火なし」)";
  const std::string onePlan = "です。「0」以外は選択を表し、プラン種別で選択できるのは 1 つだけです。";
  const struct {
    std::vector<std::pair<int, std::string>> flags;  // over the window's reset: 0 1 0 and 0 0 0 1
    long line;                                       // 0: accepted
    std::string said;                                // at open; a save says 保存できません: and 入っています
  } cases[] = {
      {{{5, "NaN"}}, 5, plan5 + " には整数が必要ですが、「NaN」 が書かれています。「N」は使えません。"},
      {{{40, "1.0"}, {42, "0"}}, 40,
       "40 行目 (一般事項の「耐火・準耐火 準耐火被覆」) には整数が必要ですが、「1.0」 が書かれています。「.」は使えません。"},
      {{{6, ""}}, 6, plan6 + " には整数が必要ですが、「」 が書かれています。"},
      {{{6, " 1"}}, 6, plan6 + " には整数が必要ですが、「 1」 が書かれています。「 」は使えません。"},
      {{{5, "1"}}, 6, plan6 + " は「1」ですが、" + plan5 + " も「1」" + onePlan},
      {{{6, "0"}, {5, "1"}, {7, "-1"}}, 7, plan7 + " は「-1」ですが、" + plan5 + " も「1」" + onePlan},
      {{{7, "00"}}, 7, plan7 + " は「00」ですが、" + plan6 + " も「1」" + onePlan},
      {{{39, "2"}}, 42,
       fire42 + " は「1」ですが、" + fire39 + " も「2」です。「0」以外は選択を表し、耐火・準耐火で選択できるのは 1 つだけです。"},
      // Any integer opens as today, and a group may have none set.
      {{{6, "2"}}, 0, ""},
      {{{6, "-2147483648"}, {41, "+1"}, {42, "0"}}, 0, ""},
      {{{6, "0"}, {42, "0"}}, 0, ""},
      {{{5, "1"}, {6, "0"}, {39, "1"}, {42, "0"}}, 0, ""},
  };
  auto base = EmptyProject("A");
  for (int s : {6, 42}) base->GeneralItems[size_t(s)] = "1";
  const auto baseLines = SplitCrLf(ProjectFileBytes(*base));
  const std::string wrote = "書かれています";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    auto m = EmptyProject("A");
    auto lines = baseLines;
    m->GeneralItems = base->GeneralItems;
    for (const auto& [s, text] : c.flags) m->GeneralItems[size_t(s)] = lines[size_t(s) - 1] = text;
    if (c.line == 0) {
      EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*m), JoinCrLf(lines));
      EXPECT_EQ(ReadProjectFileBytes(JoinCrLf(lines)).Texts->GeneralItems, m->GeneralItems);
      continue;
    }
    try {
      ReadProjectFileBytes(JoinCrLf(lines));
      ADD_FAILURE() << "opened";
    } catch (const EProjectFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(std::string(e.what()), c.said);
    }
    std::string said = "保存できません: " + c.said;
    if (const size_t at = said.find(wrote); at != std::string::npos) said.replace(at, wrote.size(), "入っています");
    try {
      ProjectFileBytes(*m);
      ADD_FAILURE() << "saved";
    } catch (const EProjectFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(std::string(e.what()), said);
    }
  }
}

struct BadBytes {
  const char* what;
  long line;
  std::string bytes;  // the line's new bytes
  std::vector<std::string> said;
};

TEST(ProjectFile, BytesThatAreNotCp932AreRefusedNamingTheLine) {
  const BadBytes cases[] = {
      {"invalid double-byte code in a room name", 36029, "\x8b\x8f\x85\x40",
       {"36029 行目", "1階 室名 の 1 行目の室名", "Shift_JIS", "\\x85\\x40"}},
      {"UTF-8 text that CP932 cannot read", 36029, "居間", {"36029 行目", "UTF-8"}},
      {"UTF-8 text that CP932 would read garbled", 2, "日本邸", {"2 行目", "一般事項の「計画名」", "UTF-8"}},
      {"UTF-8 byte-order mark", 1, "\xEF\xBB\xBF" "0", {"BOM", "UTF-8"}},
  };
  const auto lines = SplitCrLf(ProjectFileBytes(*EmptyProject("A")));
  for (const BadBytes& c : cases) {
    SCOPED_TRACE(c.what);
    auto damaged = lines;
    damaged[size_t(c.line) - 1] = c.bytes;
    try {
      ReadProjectFileBytes(JoinCrLf(damaged));
      ADD_FAILURE() << "accepted";
    } catch (const EProjectFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      for (const std::string& part : c.said) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST(ProjectFile, RefusalShowsControlBytesAndQuotesTheOffendingCharacter) {
  auto lines = SplitCrLf(ProjectFileBytes(*EmptyProject("A")));
  struct Case {
    long line;
    std::string text;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      // A NUL does not end the message, and shows as \x00.
      {355, std::string("1\0x", 3), {"「1\\x00x」", "「\\x00」は使えません"}},
      {360, "2\t", {"「2\\x09」"}},
      // A long text is cut around the character that does not fit.
      {5241, std::string(60, '1') + "Ａ" + std::string(30, '2'), {"「…", "1Ａ2", "…」", "「Ａ」は使えません"}},
  };
  for (const Case& c : cases) {
    auto damaged = lines;
    damaged[size_t(c.line) - 1] = Utf8ToCp932(c.text);
    try {
      ReadProjectFileBytes(JoinCrLf(damaged));
      ADD_FAILURE() << "accepted line " << c.line;
    } catch (const EProjectFileError& e) {
      for (const std::string& part : c.said) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

// No window takes a control character but the tab into a text, and the
// sheets would print it as a blank: opening refuses one in every kind of
// text, naming the line and the character, and saving refuses what opening
// would. A tab opens and saves back as it was.
TEST(ProjectFile, ControlCharactersButTheTabInTextsAreRefusedNamingTheLineAndTheCharacter) {
  const auto lines = SplitCrLf(ProjectFileBytes(*FullProject()));
  const struct {
    long line;
    const char* place;
    bool tabOpens = true;  // a position is a coordinate where its room is entered
  } texts[] = {
      {2, "一般事項の「計画名」"},
      {3, "一般事項の「計画者住所」"},
      {4, "一般事項の「計画者氏名」"},
      {22, "一般事項の「計画地」"},
      {24, "一般事項の「用途」"},
      {13, "一般事項の「法定床面積 1F」"},
      {148, "一般事項の「部位自重 外壁(CLT) 外部仕上」"},
      {219, "一般事項の「ユーザー定義要素 1 列 1 行」"},
      {8, "一般事項の「予備欄 (8)」"},
      {36027, "1階 室名 の 1 行目のX 座標", false},
      {36028, "1階 室名 の 1 行目のY 座標", false},
      {36185, "2階 室名 の 3 行目の室名"},
  };
  const struct {
    std::string text;     // as the file reads, in UTF-8
    const char* quoted;   // as the message quotes it
    const char* shown;    // the character named
  } controls[] = {
      {std::string("邸") + '\0', "邸\\x00", "\\x00"},
      {"\x01", "\\x01", "\\x01"},
      {"洋室\x0B６帖", "洋室\\x0B６帖", "\\x0B"},
      {"a\x1B[0m", "a\\x1B[0m", "\\x1B"},
      {"\x1F", "\\x1F", "\\x1F"},
      {"室\x7F", "室\\x7F", "\\x7F"},
  };
  for (const auto& t : texts) {
    if (t.tabOpens) {
      auto tabbed = lines;
      tabbed[size_t(t.line) - 1] = Utf8ToCp932("テスト邸\t2F\t");
      const std::string bytes = JoinCrLf(tabbed);
      auto reopened = NewResetModel();
      LoadProjectFile(*reopened, ReadProjectFileBytes(bytes));
      EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*reopened), bytes) << t.place;
    }
    for (const auto& c : controls) {
      SCOPED_TRACE(std::to_string(t.line) + " " + c.quoted);
      auto damaged = lines;
      damaged[size_t(t.line) - 1] = Utf8ToCp932(c.text);
      const std::string said = std::to_string(t.line) + " 行目 (" + t.place + ") には制御文字のない文字列が必要ですが、「" +
                               c.quoted + "」 が書かれています。「" + c.shown + "」は使えません。";
      try {
        ReadProjectFileBytes(JoinCrLf(damaged));
        ADD_FAILURE() << "accepted";
      } catch (const EProjectFileError& e) {
        EXPECT_EQ(e.Line(), t.line);
        EXPECT_EQ(std::string(e.what()), said);
      }
    }
  }
  // The printable neighbours of the control range are texts like any other.
  auto printable = lines;
  printable[1] = Utf8ToCp932(" ~ 邸");
  EXPECT_EQ(ReadProjectFileBytes(JoinCrLf(printable)).Texts->GeneralItems[2], " ~ 邸");

  auto m = FullProject();
  m->RoomNames[1][2].Name = "居間\x1F";
  try {
    ProjectFileBytes(*m);
    ADD_FAILURE() << "saved";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(e.Line(), 36032);
    EXPECT_EQ(std::string(e.what()), "保存できません: 36032 行目 (1階 室名 の 2 行目の室名) には制御文字のない文字列が必要ですが、"
                                     "「居間\\x1F」 が入っています。「\\x1F」は使えません。");
  }
}

long PeakKilobytes() {
  struct rusage u;
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A file far too long to be a project is refused as soon as that is known,
// without reading it into memory, also when a whole project comes first.
TEST_F(ProjectFileTest, HugeFilesAreRefusedQuicklyWithBoundedMemory) {
  const long before = PeakKilobytes();
  // The time spent opening, not writing the test's files: reading a
  // sparse 2 GB file through would take far longer than the bound.
  std::chrono::steady_clock::duration reading{};
  auto read = [&](const fs::path& p) {
    const auto start = std::chrono::steady_clock::now();
    struct Add {
      std::chrono::steady_clock::duration& to;
      std::chrono::steady_clock::time_point from;
      ~Add() { to += std::chrono::steady_clock::now() - from; }
    } add{reading, start};
    ReadProjectFile(p.string());
  };
  auto sparse = [&](const fs::path& p, const std::string& head, off_t size) {
    {
      std::ofstream(p, std::ios::binary) << head;
    }
    ASSERT_EQ(::truncate(p.c_str(), size), 0);
  };
  const off_t kTwoGb = off_t(2) << 30;

  const fs::path zeros = dir_ / "zeros.vi3";
  sparse(zeros, "", kTwoGb);  // one line of NUL bytes
  try {
    read(zeros);
    ADD_FAILURE() << "accepted";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(e.Line(), 1);
    EXPECT_NE(std::string(e.what()).find("長すぎます"), std::string::npos) << e.what();
  }

  // What follows a whole project is no blank line: refused at its first line.
  const fs::path tail = dir_ / "tail.vi3";
  const std::string project = ProjectFileBytes(*EmptyProject("A"));
  sparse(tail, project, kTwoGb);
  try {
    read(tail);
    ADD_FAILURE() << "accepted";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(e.Line(), kProjectFileLines + 1);
  }

  // Lines within the limit, but more of them than any project holds bytes
  // (after the project's general items, whose radio flags take one set).
  const fs::path wide = dir_ / "wide.vi3";
  {
    std::ofstream out(wide, std::ios::binary);
    const std::string digits = std::string(kMaxProjectValueBytes - 1, '0') + "1\r\n";
    size_t generalItems = 0;
    for (int line = 0; line < kGeneralItemSlots; ++line) generalItems = project.find("\r\n", generalItems) + 2;
    out << project.substr(0, generalItems);
    for (size_t written = 0; written <= kMaxProjectFileBytes; written += digits.size()) out << digits;
  }
  try {
    read(wide);
    ADD_FAILURE() << "accepted";
  } catch (const EProjectFileError& e) {
    EXPECT_NE(std::string(e.what()).find("大きすぎます"), std::string::npos) << e.what();
  }

  EXPECT_LT(reading, std::chrono::seconds(5));
  EXPECT_LT(PeakKilobytes() - before, 200 * 1024);
}

}  // namespace
}  // namespace clt
