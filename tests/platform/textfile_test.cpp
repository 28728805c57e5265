/*
 * Exercises the CP932 text layer and the save path from the outside. It covers conversion between
 * UTF-8 and CP932 in a strict and a replacing form, a reader that splits lines at CR, LF or CR LF
 * and streams long files, and a writer that gathers CR LF lines in memory and commits them to a
 * path in one step. The TempDir fixture gives each test a fresh folder from mkdtemp, removes it
 * afterwards, and lists its entries so a test can check that a commit, failed or not, leaves
 * nothing beside the target. The commit tests cover mode keeping, the umask, symbolic links,
 * read-only targets, a write cut short, and refusing FIFOs, sockets, devices and folders.
 */
#include "platform/files/FileSave.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileSizeLimit.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "clt_textfile_XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the writable buffer from data() ends up holding the
    // real folder name that dir_ then takes.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  // remove_all also takes the FIFO, socket and links that some tests leave inside.
  void TearDown() override { fs::remove_all(dir_); }
  // Every entry of the folder, to spot temporary files left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST(Cp932, RoundTripsJapaneseTexts) {
  // The texts cover kanji, half-width katakana, symbols and the empty text; each must come back
  // unchanged after a trip through CP932.
  for (const char* text : {"居間・食堂", "ﾗｽﾎﾞｰﾄﾞ", "～", "①", "㈱髙", "外壁(1)-2F下", "面積(㎡)",
                           "abc 123", ""})
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(text)), text) << text;
  // Byte forms that other programs reading the file expect.
  EXPECT_EQ(Utf8ToCp932("居ｱ～①"), "\x8B\x8F\xB1\x81\x60\x87\x40");
}

TEST(Cp932, RefusesCharactersItLacksNamingTheWholeText) {
  // Each text holds something CP932 cannot carry: a character outside the Basic Multilingual
  // Plane, an accented Latin letter, a byte that is not UTF-8, or a sequence cut short.
  for (const char* text : {"居間😀", "𠮷野家", "café", "bad \xFF byte", "cut \xE5\xB1"}) {
    EXPECT_FALSE(IsCp932Representable(text)) << text;
    try {
      Utf8ToCp932(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const EEncodingError& e) {
      // The message must quote the whole input between single quotes, not just the offending
      // character.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(IsCp932Representable("居間・食堂ﾗｽﾎﾞｰﾄﾞ"));
}

TEST(Cp932, DecodesUndecodableBytesAsReplacementCharacters) {
  // The literal is split because a hex escape takes every following hex digit, so "\x40b" would be
  // one escape. Only the bad lead byte becomes U+FFFD, and the byte after it is read again as a
  // character of its own, here "@".
  EXPECT_EQ(Cp932ToUtf8("a\x85\x40" "b"), "a\uFFFD@b");  // unassigned double-byte code
  EXPECT_EQ(Cp932ToUtf8("\xA0x"), "\uFFFDx");
  EXPECT_EQ(Cp932ToUtf8("ok\x81"), "ok\uFFFD");  // lead byte cut off at the end
}

TEST(Cp932Reader, SplitsLinesAtEveryLineEnd) {
  struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"x\r\r\ny", {"x", "", "y"}},  // a lone CR ends a line of its own
      {"\x8b\x8f\x8a\xd4\r\n0\r\n", {"居間", "0"}},
  };
  // LineCount is checked before any read, so the reader knows its line count up front. A final
  // line without a line end still counts, and a trailing line end adds no empty line.
  for (auto& c : cases) {
    auto r = Cp932Reader::FromBytes(c.bytes);
    EXPECT_EQ(r.LineCount(), c.lines.size()) << testing::PrintToString(c.bytes);
    for (auto& expected : c.lines) {
      EXPECT_FALSE(r.Eof());
      EXPECT_EQ(r.ReadLine(), expected);
    }
    EXPECT_TRUE(r.Eof());
    // Past the end: empty texts, no error.
    EXPECT_EQ(r.ReadLine(), "");
    EXPECT_EQ(r.ReadLine(), "");
    EXPECT_TRUE(r.Eof());
  }
}

TEST_F(TempDir, ReaderReportsAMissingOrUnreadableFile) {
  // Both a path that does not exist and a folder must throw EInOutError, and the message must name
  // the path.
  for (fs::path p : {dir_ / "missing.vi3", dir_}) {
    try {
      Cp932Reader r(p.string());
      ADD_FAILURE() << "no error for " << p;
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
    }
  }
}

// Neither read (at once, without waiting for a writer) nor replaced.
TEST_F(TempDir, OnlyRegularFilesAreReadOrReplaced) {
  const fs::path fifo = dir_ / "pipe.vi3";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink("pipe.vi3", dir_ / "link-to-pipe.vi3");
  const fs::path socketPath = dir_ / "socket.vi3";
  // The bound socket leaves a socket file at socketPath; it stays open until the loop is done.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The strict less-than leaves room in sun_path for the terminating NUL that strcpy writes.
  ASSERT_LT(socketPath.string().size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    fs::path path;
    const char* reason;
    bool save;  // also try to save there (not onto a system device)
  };
  const Case cases[] = {
      {fifo, "名前付きパイプ", true},
      {dir_ / "link-to-pipe.vi3", "名前付きパイプ", true},
      {socketPath, "ソケット", true},
      {"/dev/null", "デバイスファイル", false},
      {dir_, "フォルダー", true},
  };
  for (const Case& c : cases) {
    // The open runs on its own thread because opening a FIFO for reading blocks until a writer
    // appears. A reader that waits would otherwise hang the whole test run.
    auto opened = std::async(std::launch::async, [&] {
      try {
        Cp932Reader r(c.path.string());
        return std::string("opened");
      } catch (const EInOutError& e) {
        return std::string(e.what());
      }
    });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the open of " << c.path << " waits";
      // A writer releases an open that waits for one.
      const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (w >= 0) ::close(w);
    }
    const std::string msg = opened.get();
    EXPECT_NE(msg.find("「" + c.path.string() + "」を開けません"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    if (!c.save) continue;
    try {
      // The cases marked for saving must also be refused, with the same reason as the read.
      CommitFileBytes("new\r\n", c.path.string());
      ADD_FAILURE() << "saved onto " << c.path;
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  ::close(sock);
  struct stat st;
  // lstat, not stat, so the check is on the FIFO itself. Together with the socket check, this
  // shows that no refused save replaced either one with a regular file.
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat(socketPath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link-to-pipe.vi3", "pipe.vi3", "socket.vi3"}));
}

// Each WriteLine adds a CR LF and nothing reaches the disk before CommitTo; the empty line still
// gets its own CR LF.
TEST_F(TempDir, WriterCommitsCrLfLinesAndReadsBack) {
  Cp932Writer w;
  w.WriteLine("0");
  w.WriteLine("居間・食堂");
  w.WriteLine("");
  w.WriteLine("ﾗｽﾎﾞｰﾄﾞ");
  fs::path target = dir_ / "plan.vi3";
  w.CommitTo(target.string());

  EXPECT_EQ(ReadBytes(target), "0\r\n\x8b\x8f\x8a\xd4\x81\x45\x90\x48\x93\xb0\r\n\r\n\xd7\xbd\xce\xde\xb0\xc4\xde\r\n");
  Cp932Reader r(target.string());
  EXPECT_EQ(r.LineCount(), 4u);
  for (const char* expected : {"0", "居間・食堂", "", "ﾗｽﾎﾞｰﾄﾞ"}) EXPECT_EQ(r.ReadLine(), expected);
  // Only the target is left, so no temporary file from the commit remains.
  EXPECT_EQ(Entries(), std::vector<std::string>{"plan.vi3"});
}

TEST_F(TempDir, WriterRefusesAnUnrepresentableLineAndKeepsItsLines) {
  Cp932Writer w;
  w.WriteLine("a");
  EXPECT_THROW(w.WriteLine("室😀"), EEncodingError);
  // A refused line leaves the bytes of the earlier lines as they were.
  EXPECT_EQ(w.Bytes(), "a\r\n");
}

TEST_F(TempDir, CommitReplacesTheOldFileKeepingItsMode) {
  fs::path target = dir_ / "plan.vi3";
  WriteBytes(target, "old contents that are longer\r\n");
  ::chmod(target.c_str(), 0640);
  Cp932Writer w;
  w.WriteLine("new");
  w.CommitTo(target.string());
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // Replacing the file keeps the old mode of 0640 rather than giving the new content a mode of its
  // own.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A new file gets what a plain create gives under the umask, not the
  // private mode of a temporary file.
  for (const mode_t mask : {022u, 077u, 002u}) {
    const fs::path fresh = dir_ / ("fresh" + std::to_string(mask) + ".vi3");
    const mode_t old = ::umask(mask);
    w.CommitTo(fresh.string());
    ::umask(old);
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    // For example, mask 022 gives 0644, 077 gives 0600 and 002 gives 0664.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

TEST_F(TempDir, FailedCommitNamesThePathAndLeavesNoTrace) {
  Cp932Writer w;
  w.WriteLine("x");
  fs::path occupied = dir_ / "folder.vi3";
  fs::create_directory(occupied);
  WriteBytes(occupied / "inside", "keep");
  // The two failing targets are a path under a folder that does not exist and a name already taken
  // by a folder that has a file inside.
  for (fs::path p : {dir_ / "no_such_folder" / "plan.vi3", occupied}) {
    try {
      w.CommitTo(p.string());
      ADD_FAILURE() << "no error for " << p;
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadBytes(occupied / "inside"), "keep");
  EXPECT_EQ(Entries(), std::vector<std::string>{"folder.vi3"});
}

// A device is refused: neither written into nor replaced by a file of its own name.
TEST(CommitFileBytes, ADeviceIsRefusedAndStaysADevice) {
  for (const char* device : {"/dev/null", "/dev/full"}) {
    struct stat st;
    // A device the system lacks is skipped, not failed.
    if (::stat(device, &st) != 0) continue;
    std::string error;
    try {
      CommitFileBytes("bytes", device);
    } catch (const EInOutError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "ファイル「" + std::string(device) + "」に保存できません: 通常のファイルではなくデバイスファイルです。");
    ASSERT_EQ(::stat(device, &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
  }
}

TEST_F(TempDir, WriteFailureMidwayKeepsTheOldFileWhole) {
  fs::path target = dir_ / "plan.vi3";
  std::string old = "old\r\n";
  WriteBytes(target, old);
  Cp932Writer w;
  // 20000 lines come to far more than the 4096-byte limit below, so the commit must fail part-way.
  for (int i = 0; i < 20000; ++i) w.WriteLine("居間・食堂 " + std::to_string(i));

  bool threw = false;
  {
    // The write fails part-way, as on a full disk.
    FileSizeLimit limit(4096);
    // The braces end the lifetime of limit before the checks below run.
    ASSERT_TRUE(limit.Set());
    try {
      w.CommitTo(target.string());
    } catch (const EInOutError& e) {
      threw = true;
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos);
    }
  }

  EXPECT_TRUE(threw);
  // The old file keeps its exact old bytes, and the entry list shows that no partial temporary
  // file is left.
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"plan.vi3"});
}

TEST(Cp932, StrictDecodingNamesTheFirstByteThatIsNotCp932) {
  struct Case {
    std::string bytes;
    size_t badAt;  // npos: decodes
  };
  const Case cases[] = {
      {"abc", std::string::npos},
      {"\x8b\x8f\x8a\xd4", std::string::npos},   // 居間
      {"ab\x85\x40", 2},                         // unassigned double-byte code
      {"\x8b\x8f\xA0", 2},                       // not a character
      {"ok\x81", 2},                             // lead byte cut off at the end
  };
  for (const Case& c : cases) {
    std::string out;
    size_t badAt = std::string::npos;
    // On failure, badAt is the byte offset where decoding stopped. In "\x8b\x8f\xA0" that is 2,
    // just after a valid two-byte character.
    const bool ok = TryCp932ToUtf8(c.bytes, out, badAt);
    EXPECT_EQ(ok, c.badAt == std::string::npos) << testing::PrintToString(c.bytes);
    if (!ok) {
      EXPECT_EQ(badAt, c.badAt) << testing::PrintToString(c.bytes);
    }
  }
  EXPECT_TRUE(IsValidUtf8("居間 abc"));
  EXPECT_FALSE(IsValidUtf8("\x8b\x8f\x8a\xd4"));
  EXPECT_FALSE(IsValidUtf8("\xE5\xB1"));          // cut
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
}

TEST_F(TempDir, ReaderStreamsLongFilesAndRefusesOverlongLines) {
  // Lines across many buffer fills, a CR LF split between two fills.
  std::string bytes;
  // Lines whose number is a multiple of 3 end in a bare LF and the rest in CR LF, so both endings
  // are streamed.
  for (int i = 0; i < 30000; ++i) bytes += std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  // The CR of the next line ends one buffer, its LF starts the next.
  const size_t xs = 65536 - bytes.size() % 65536 - 1;
  bytes += std::string(xs, 'x') + "\r\nlast";
  const fs::path p = dir_ / "long.txt";
  WriteBytes(p, bytes);
  Cp932Reader r(p.string());
  for (int i = 0; i < 30000; ++i) ASSERT_EQ(r.ReadLine(), std::to_string(i));
  EXPECT_EQ(r.ReadLine(), std::string(xs, 'x'));
  EXPECT_EQ(r.ReadLine(), "last");
  EXPECT_TRUE(r.Eof());
  // That is 30000 numbered lines plus the line of x's plus "last".
  EXPECT_EQ(r.LineCount(), 30002u);

  Cp932Reader limited(p.string());
  limited.SetMaxLineBytes(100);
  std::string_view raw;
  for (int i = 0; i < 30000; ++i) ASSERT_TRUE(limited.NextRaw(raw));
  try {
    limited.NextRaw(raw);
    ADD_FAILURE() << "no error";
  } catch (const ELineTooLong& e) {
    // Line numbers count from 1, so the line after the 30000 numbered lines, the one of x's, is
    // number 30001.
    EXPECT_EQ(e.Line(), 30001);
  }
}

TEST_F(TempDir, CommitRefusesAReadOnlyFileAndKeepsIt) {
  fs::path target = dir_ / "plan.vi3";
  WriteBytes(target, "old\r\n");
  ::chmod(target.c_str(), 0444);
  Cp932Writer w;
  w.WriteLine("new");
  try {
    w.CommitTo(target.string());
    ADD_FAILURE() << "overwrote a read-only file";
  } catch (const EInOutError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find(target.string()), std::string::npos) << msg;
    // The message names the target and says the file is read-only.
    EXPECT_NE(msg.find("読み取り専用"), std::string::npos) << msg;
  }
  EXPECT_EQ(ReadBytes(target), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plan.vi3"});
}

TEST_F(TempDir, CommitWritesThroughASymbolicLinkToItsTarget) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "plan.vi3";
  WriteBytes(target, "old\r\n");
  ::chmod(target.c_str(), 0640);
  const fs::path link = dir_ / "link.vi3";
  fs::create_symlink("real/plan.vi3", link);
  Cp932Writer w;
  w.WriteLine("new");
  w.CommitTo(link.string());
  // The link itself stays a link, and the file it points at gets the new bytes while keeping its
  // mode of 0640.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.vi3", "real"}));

  // A link to a file not there yet creates that file.
  const fs::path dangling = dir_ / "new.vi3";
  // The link is dangling: its target in real does not exist yet.
  fs::create_symlink("real/fresh.vi3", dangling);
  w.CommitTo(dangling.string());
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadBytes(dir_ / "real" / "fresh.vi3"), "new\r\n");
}

TEST_F(TempDir, CommitSavesUnderTheLongestLegalName) {
  // The loop stops at 83 three-byte characters, 249 bytes, because one more plus the 4 bytes of
  // ".vi3" would pass 255. The full name is therefore 253 bytes.
  std::string name;
  while (name.size() + 3 + 4 <= 255) name += "邸";  // 3 bytes each
  name += ".vi3";
  ASSERT_GE(name.size(), 250u);
  Cp932Writer w;
  w.WriteLine("x");
  w.CommitTo((dir_ / name).string());
  EXPECT_EQ(ReadBytes(dir_ / name), "x\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

}  // namespace
}  // namespace clt
