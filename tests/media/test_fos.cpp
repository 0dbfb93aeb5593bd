// The FOS1 archive: building, unpacking, lookups and damaged archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/memory.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "tests/media/media_test_util.h"

namespace {

using media_test::Bytes;
using media_test::MakeArchive;
using media_test::Str;
using media_test::TFile;
using media_test::TFolder;
namespace fs = std::filesystem;

// Lookups come back as plain strings, with the two failure states as marker texts, so a test can
// check status and content in one compare.
class FosTest : public media_test::TempFolder {
 protected:
  // Reads a member; the bytes, or "<not found>" / "<read error>".
  std::string Get(FosArchive& fos, const std::string& path) {
    FosMember m = Fos_Extract(fos, path.c_str());
    if (m.status == FosStatus::NotFound) return "<not found>";
    if (m.status == FosStatus::ReadError) return "<read error>";
    std::string s(reinterpret_cast<const char*>(m.data), m.size);
    // The caller owns the data of a successful extract and frees it with Mem_Free once it is
    // copied. The two failure returns above free nothing, so they rely on a failed extract handing
    // out no memory.
    Mem_Free(m.data);
    return s;
  }

  void Put(const std::string& name, const Bytes& bytes) { WriteHost(name, bytes); }

  // Every file below a host folder: relative path -> bytes.
  std::map<std::string, Bytes> Tree(const std::string& rel) {
    std::map<std::string, Bytes> out;
    for (auto& e : fs::recursive_directory_iterator(Host(rel))) {
      const std::string r = fs::relative(e.path(), Host(rel)).string();
      // Folders get a trailing slash and no bytes, so an empty folder still counts in a compare of
      // two trees and cannot be mistaken for an empty file of the same name.
      out[r + (e.is_directory() ? "/" : "")] = e.is_directory() ? Bytes{} : ReadHost(rel + "/" + r);
    }
    return out;
  }
};

TEST_F(FosTest, SmallestExampleArchive) {
  Put("src/V12/A.V12", Str("0123456789"));  // LZSS would make it 12 bytes
  // The total is 8 bytes of header, 36 of directory and 10 of data. The directory is the root
  // record of 12 bytes plus the name "V12", then one entry of 16 bytes plus the name "A.V12": 15 +
  // 21 = 36.
  EXPECT_EQ(Fos_Build("src\\V12\\", "out.fos"), 54u);
  Bytes want = Str("FOS1");
  // After the directory size 36 come the root's name length 3, its files area of 21 bytes and its
  // folder area of 0. The entry then has name length 5, flag 0 for stored, 10 bytes unpacked, 10
  // stored, and the data offset 44, counted from the start of the file: 8 + 36.
  want.insert(want.end(), {36, 0, 0, 0, 3, 0, 0, 0, 21, 0, 0, 0, 0, 0, 0, 0, 'V', '1', '2',  //
                           5, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 44, 0, 0, 0, 'A', '.', 'V', '1', '2'});
  const Bytes data = Str("0123456789");
  want.insert(want.end(), data.begin(), data.end());
  EXPECT_EQ(ReadHost("out.fos"), want);
}

TEST_F(FosTest, PackThenExtractGivesTheSameTree) {
  std::mt19937 rng(3);
  // Random bytes give the packer nothing to shorten, so this member has to end up stored. The
  // fixed seed keeps the test the same on each run.
  Bytes noise(300);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  Bytes picture;
  // Thirty of every fifty bytes are 0x10, and such runs make the packed form smaller than the
  // original.
  for (int i = 0; i < 2000; ++i) picture.push_back(static_cast<std::uint8_t>(i % 50 < 30 ? 0x10 : i & 0xFF));
  const std::string kanji = cp932::ToUtf8(Sj("野球表.v12"));  // the 表 holds a 0x5C trail byte
  Put("src/V12/a.v12", picture);
  Put("src/V12/SE01.WAV", Bytes(500, 0));
  Put("src/V12/empty.bin", {});
  Put("src/V12/noise.dat", noise);
  Put("src/V12/" + kanji, picture);
  Put("src/V12/System/Sysbtn_Close.v12", picture);
  Put("src/V12/System/deep/x/y.z", Str("deep"));
  fs::create_directories(Host("src/V12/emptyfolder"));
  Put("src/V12/.hidden", Str("never packed"));
  Put("src/V12/System/.cache/junk", Str("never packed"));

  const std::uint32_t size = Fos_Build("src\\V12\\", "one.fos");
  ASSERT_GT(size, 0u);
  EXPECT_EQ(fs::file_size(Host("one.fos")), size);
  ASSERT_EQ(Fos_Build("src\\V12\\", "two.fos"), size);
  EXPECT_EQ(ReadHost("one.fos"), ReadHost("two.fos")) << "two builds give the same archive";

  ASSERT_EQ(Fos_ExtractAll("one.fos", "out\\"), 0);
  // The dot names were left out of the archive, so they are removed from the source before the two
  // trees are compared.
  fs::remove(Host("src/V12/.hidden"));
  fs::remove_all(Host("src/V12/System/.cache"));
  EXPECT_EQ(Tree("out/V12"), Tree("src/V12"));

  // WAV members are stored as they are, others packed when that is smaller.
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, "one.fos"), 0);
  std::map<std::string, int> flags;
  const std::uint8_t* d = fos.directory;
  // The root's entries begin after its 12 fixed bytes and its name, at 15 for "V12", and fill the
  // length held at d + 4. Each takes 16 bytes plus its name. The loop stops at the end of that
  // area, so members of subfolders are not in the map.
  for (std::uint32_t p = 12 + d[0]; p < 12u + d[0] + Le32(d + 4); p += 16 + d[p])
    flags[std::string(reinterpret_cast<const char*>(d + p + 16), d[p])] = d[p + 1];
  EXPECT_EQ(flags["SE01.WAV"], 0);
  EXPECT_EQ(flags["a.v12"], 1);
  EXPECT_EQ(flags["noise.dat"], 0);
  // An empty member cannot get smaller by packing, so it is stored.
  EXPECT_EQ(flags["empty.bin"], 0);
  EXPECT_EQ(flags.count(".hidden"), 0u);
  EXPECT_EQ(Get(fos, std::string("V12\\") + Sj("野球表.v12")), std::string(picture.begin(), picture.end()));
  EXPECT_EQ(Get(fos, "v12\\system\\DEEP\\X\\Y.Z"), "deep");
}

// Packing on several threads writes the one-thread archive byte for byte,
// with more members than the threads read ahead and members of every kind.
TEST_F(FosTest, BuildOnSeveralThreadsGivesTheOneThreadBytes) {
  std::mt19937 rng(7);
  for (int i = 0; i < 40; ++i) {
    Bytes b(static_cast<std::size_t>(50 + 97 * i));
    // Every third member is noise that will not shrink; the others repeat with a period of i + 5
    // bytes and pack well. The threads so finish members at different speeds and with both kinds
    // of result.
    for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<std::uint8_t>(i % 3 == 0 ? rng() : k % (i + 5));
    const char* folder[] = {"Sub/", "Sub/Deeper/", "", ""};
    Put("src/V12/" + std::string(folder[i % 4]) + "F" + std::to_string(i) + ".v12", b);
  }
  Put("src/V12/SE01.WAV", Bytes(3000, 0));
  Put("src/V12/Sub/empty.bin", {});
  fs::create_directories(Host("src/V12/Sub/Hollow"));

  const std::uint32_t size = Fos_Build("src\\V12\\", "one.fos");
  ASSERT_GT(size, 0u);
  const Bytes want = ReadHost("one.fos");
  // The last count, 64, is more than the 42 members, so some threads can find no work.
  for (const int jobs : {2, 3, 8, 64}) {
    EXPECT_EQ(Fos_Build("src\\V12\\", "many.fos", jobs), size) << jobs;
    EXPECT_EQ(ReadHost("many.fos"), want) << jobs << " threads";
  }
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, "one.fos"), 0);
  EXPECT_EQ(Get(fos, "V12\\SE01.WAV"), std::string(3000, '\0'));
  // F1 falls into "Sub/Deeper/" because 1 % 4 picks the second folder, and its size is 50 + 97 * 1
  // = 147 bytes.
  EXPECT_EQ(Get(fos, "V12\\Sub\\Deeper\\F1.v12").size(), 147u);
  Fos_Close(fos);

  // A member too large to pack fails the build on any number of threads.
  Put("src/V12/Sub/F20.v12x", {});
  // The file is stretched to one byte above the limit without writing its content. The build must
  // give up with 0 instead of leaving the member out.
  fs::resize_file(Host("src/V12/Sub/F20.v12x"), FOS_MAX_MEMBER_SIZE + 1);
  EXPECT_EQ(Fos_Build("src\\V12\\", "one.fos"), 0u);
  EXPECT_EQ(Fos_Build("src\\V12\\", "many.fos", 4), 0u);
}

// The order matters for lookups, which take the first entry whose name begins the request. With
// "AB" ahead of "ABC", a request for ABC would return the bytes of AB.
TEST_F(FosTest, BuildSortsNamesLongerFirst) {
  Put("src/R/AB", Str("ab"));
  Put("src/R/ABC", Str("abc"));
  Put("src/R/b", Str("b"));
  Put("src/R/a_", Str("a_"));
  fs::create_directories(Host("src/R/ABD"));
  Put("src/R/ABD/q", Str("q"));
  ASSERT_GT(Fos_Build("src\\R\\", "r.fos"), 0u);
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, "r.fos"), 0);
  std::vector<std::string> order;
  const std::uint8_t* d = fos.directory;
  for (std::uint32_t p = 12 + d[0]; p < 12u + d[0] + Le32(d + 4); p += 16 + d[p])
    order.emplace_back(reinterpret_cast<const char*>(d + p + 16), d[p]);
  EXPECT_EQ(order, (std::vector<std::string>{"ABC", "AB", "a_", "b"}));
  EXPECT_EQ(Get(fos, "R\\ABC"), "abc");
  EXPECT_EQ(Get(fos, "R\\ab"), "ab");
  // The file AB also begins "ABD", but file names are matched only against the last part of a
  // path, so the folder is still reached.
  EXPECT_EQ(Get(fos, "R\\ABD\\Q"), "q");
}

TEST_F(FosTest, BuildFailsOnMissingSource) {
  EXPECT_EQ(Fos_Build("nothing\\here\\", "x.fos"), 0u);
}

TEST_F(FosTest, LookupIgnoresCaseAndMatchesStoredNamesAsPrefixes) {
  TFolder icon{"icon", {{"Ic02_18.v12", Str("icon data")}}, {}};
  // AB stands ahead of ABC on purpose, an order that Fos_Build does not write, to show that the
  // first fitting entry wins even when a later one fits exactly.
  TFolder x{"X", {{"AB", Str("ab")}, {"ABC", Str("abc"), true}}, {}};
  TFolder empty{"E", {}, {}};
  Put("t.fos", MakeArchive(TFolder{"V12", {}, {icon, x, empty}}));
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, "t.fos"), 0);
  struct Case {
    const char* path;
    const char* want;
  };
  // Folder names must match in full, so both V1 and V123 miss V12. A file's stored name only has
  // to begin the request: AB answers ABC and ABD, while the request "A" is shorter than each
  // stored name and finds nothing.
  const Case cases[] = {
      {"V12\\ICON\\IC02_18.V12", "icon data"},
      {"v12\\icon\\ic02_18.v12", "icon data"},
      {"v12\\Icon\\iC02_18.V12", "icon data"},
      {"V1\\ICON\\IC02_18.V12", "<not found>"},
      {"V123\\ICON\\IC02_18.V12", "<not found>"},
      {"V12\\X\\ABC", "ab"},  // the first entry whose name begins the request wins
      {"V12\\X\\ABD", "ab"},
      {"V12\\X\\A", "<not found>"},
      {"V12\\X\\SUB\\AB", "<not found>"},
      {"V12\\E\\ANY", "<not found>"},
      {"V12\\ICON", "<not found>"},
      {"", "<not found>"},
  };
  // The walk over every member hands on the bytes each entry holds, and
  // the lookup without reading finds the entry whose bytes Fos_Extract reads.
  std::map<std::uint32_t, std::string> walked;
  Fos_ReadEveryMember(fos, [&](const FosWalkEntry& m) {
    ASSERT_EQ(m.status, FosStatus::Ok) << m.path;
    // The key is the entry's offset within the directory, the same number that Fos_Locate reports,
    // so the two can be matched below without comparing names.
    walked[static_cast<std::uint32_t>(m.entry - fos.directory)] =
        std::string(reinterpret_cast<const char*>(m.data), m.size);
  });
  // The three are the icon, AB and ABC. The walk reaches ABC although no lookup can, as AB hides
  // it.
  EXPECT_EQ(walked.size(), 3u);
  for (const Case& c : cases) {
    EXPECT_EQ(Get(fos, c.path), c.want) << c.path;
    std::uint32_t entry = 0;
    const bool located = Fos_Locate(fos, c.path, &entry);
    EXPECT_EQ(located, std::string(c.want) != "<not found>") << c.path;
    if (located) {
      EXPECT_EQ(walked[entry], c.want) << c.path;
    }
  }
  // 259 characters still look up; a longer path is not cut short to match.
  EXPECT_EQ(Get(fos, "V12\\X\\AB" + std::string(259 - 8, 'Z')), "ab");
  // This path has 8 + 300 = 308 characters. Cut down to 259 it would still begin with AB and
  // match, so "<not found>" shows that it is refused whole.
  EXPECT_EQ(Get(fos, "V12\\X\\AB" + std::string(300, 'Z')), "<not found>");
  Fos_Close(fos);
  EXPECT_EQ(fos.directory, nullptr);
  // A closed archive answers with a read error and not with "not found", so a caller can tell a
  // lost archive from an absent member.
  EXPECT_EQ(Get(fos, "V12\\X\\AB"), "<read error>") << "a closed archive reads nothing";
}

// Patches applied to a sound archive; offsets are into the whole file.
struct DirDamage {
  const char* name;
  // The lambdas in the tables capture nothing and so convert to a plain function pointer. Each
  // edits the bytes in place and may also change their number.
  void (*apply)(Bytes&);
};

// The archive the damage cases start from:
//   8: root "R" (F = 2 entries, S = 1 folder); 21: entry "a" packed;
//   38: entry "b"; 55: folder "S" with entry "c".
Bytes SoundArchive() {
  // Entry "a" is packed so that its stored and unpacked sizes can be damaged separately. Member
  // "c" in folder "S" is left alone by the member cases, which use it to check that the rest stays
  // readable.
  TFolder s{"S", {{"c", Str("ccc")}}, {}};
  return MakeArchive(TFolder{"R", {{"a", Bytes(100, 'a'), true}, {"b", Str("bb")}}, {s}});
}

TEST_F(FosTest, DamagedDirectoriesAreRefused) {
  {
    // The patches write to fixed offsets, so the layout is checked first; a changed MakeArchive
    // would otherwise make them hit other fields. The files area is two entries of 16 + 1 bytes,
    // 34, and the folder follows at 8 + 12 + 1 + 34 = 55.
    const Bytes good = SoundArchive();
    ASSERT_EQ(Le32(good.data() + 8 + 4), 34u);
    ASSERT_EQ(good[55], 1);
    ASSERT_EQ(good[55 + 12], 'S');
  }
  // Several cases miss by very little. A files area of 33 ends one byte inside entry "b", which
  // needs bytes 17 to 33. Folder "S" is given 30 bytes of entries although its whole record, with
  // 12 fixed bytes and a name, is 30 long. A directory size equal to the file size runs over the
  // end by the 8 bytes of the header.
  const DirDamage cases[] = {
      {"DirectoryPastFileEnd", [](Bytes& b) { PutLe32(b.data() + 4, static_cast<std::uint32_t>(b.size())); }},
      {"FileShorterThanHeader", [](Bytes& b) { b.resize(6); }},
      {"FilesAreaPastRecord", [](Bytes& b) { PutLe32(b.data() + 8 + 4, 200); }},
      {"FolderAreaPastRecord", [](Bytes& b) { PutLe32(b.data() + 8 + 8, Le32(b.data() + 8 + 8) + 1); }},
      {"EntryCrossesFilesArea", [](Bytes& b) { PutLe32(b.data() + 8 + 4, 33); }},
      {"EntryNamePastFilesArea", [](Bytes& b) { b[38] = 40; }},
      {"SubfolderLongerThanArea", [](Bytes& b) { PutLe32(b.data() + 55 + 4, 30); }},
      {"RootNameLongerThanDirectory", [](Bytes& b) { b[8] = 200; }},
      {"DirectoryCutInsideRecord", [](Bytes& b) { PutLe32(b.data() + 4, 10); }},
  };
  for (const DirDamage& c : cases) {
    // Every case damages a fresh copy, so a refusal can come only from its own patch.
    Bytes b = SoundArchive();
    c.apply(b);
    Put("bad.fos", b);
    FosArchive fos;
    EXPECT_EQ(Fos_Open(fos, "bad.fos"), -1) << c.name;
    // A refused open must leave neither the directory nor the file handle behind, since the caller
    // sees only -1 and has nothing to close.
    EXPECT_EQ(fos.directory, nullptr) << c.name;
    EXPECT_EQ(fos.file.handle, nullptr) << c.name;
  }
  // Damage inside the directory is refused without a message; the box is shown only for a wrong
  // file mark, as checked next.
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());

  Bytes b = SoundArchive();
  // This turns the mark "FOS1" into "FOS2" and leaves the rest of the archive sound.
  b[3] = '2';
  Put("magic.fos", b);
  FosArchive fos;
  EXPECT_EQ(Fos_Open(fos, "magic.fos"), -1);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, "Box");
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, std::string(Sj("ファイル形式が違います！")));
}

TEST_F(FosTest, FolderDepthIsCapped) {
  for (int depth : {FOS_MAX_DEPTH, FOS_MAX_DEPTH + 1}) {
    TFolder f{"F", {{"leaf", Str("leaf")}}, {}};
    // The folder with the leaf is wrapped depth - 1 times, so the archive has exactly depth nested
    // folders and the path below needs "F\" as many times.
    for (int i = 1; i < depth; ++i) f = TFolder{"F", {}, {f}};
    Put("deep.fos", MakeArchive(f));
    FosArchive fos;
    std::string path;
    for (int i = 0; i < depth; ++i) path += "F\\";
    if (depth <= FOS_MAX_DEPTH) {
      ASSERT_EQ(Fos_Open(fos, "deep.fos"), 0);
      EXPECT_EQ(Get(fos, path + "LEAF"), "leaf");
    } else {
      // One level too many is refused when the archive is opened, before any lookup walks down the
      // folders.
      EXPECT_EQ(Fos_Open(fos, "deep.fos"), -1);
    }
  }
}

TEST_F(FosTest, DamagedMembersAreReadErrors) {
  // Entry "a" (packed, 100 bytes) at 21, entry "b" (2 bytes) at 38.
  const DirDamage cases[] = {
      {"OffsetPastEnd", [](Bytes& b) { PutLe32(b.data() + 38 + 12, static_cast<std::uint32_t>(b.size() - 1)); }},
      {"StoredPastEnd", [](Bytes& b) { PutLe32(b.data() + 21 + 8, 1000); }},
      {"UnknownFlag", [](Bytes& b) { b[38 + 1] = 2; }},
      {"HugeUnpackedSize", [](Bytes& b) { PutLe32(b.data() + 38 + 4, FOS_MAX_MEMBER_SIZE + 1); }},
      {"UnpackedAboveStreamLimit", [](Bytes& b) { PutLe32(b.data() + 21 + 4, 9 * Le32(b.data() + 21 + 8) + 1); }},
      {"StreamGivesFewer", [](Bytes& b) { PutLe32(b.data() + 21 + 4, 101); }},
      {"StreamGivesMore", [](Bytes& b) { PutLe32(b.data() + 21 + 4, 99); }},
  };
  for (const DirDamage& c : cases) {
    Bytes b = SoundArchive();
    c.apply(b);
    Put("member.fos", b);
    FosArchive fos;
    // The open has to succeed: the damaged fields describe member data, not the shape of the
    // directory, and are checked only when the member is read.
    ASSERT_EQ(Fos_Open(fos, "member.fos"), 0) << c.name;
    const std::string a = Get(fos, "R\\A");
    const std::string bb = Get(fos, "R\\B");
    // Each patch hits just one of the two entries, so one read error is enough. The sizes are
    // tested close to the truth: "a" unpacks to 100 bytes and is declared as 101 or 99, and an
    // offset one byte before the end leaves one byte for the two of "b".
    EXPECT_TRUE(a == "<read error>" || bb == "<read error>") << c.name << ": " << a << " / " << bb;
    // A damaged neighbour must not spoil the other members of the archive.
    EXPECT_EQ(Get(fos, "R\\S\\C"), "ccc") << c.name;
  }
}

TEST_F(FosTest, ShortReadOfMemberIsReadError) {
  Put("cut.fos", SoundArchive());
  FosArchive fos;
  ASSERT_EQ(Fos_Open(fos, "cut.fos"), 0);
  // The first read shows that the member is whole. The second one fails after the cut, so the
  // bytes have to come from the file on each extract and not from an earlier read.
  EXPECT_EQ(Get(fos, "R\\S\\C"), "ccc");
  fs::resize_file(Host("cut.fos"), fs::file_size(Host("cut.fos")) - 1);  // the file shrinks while open
  EXPECT_EQ(Get(fos, "R\\S\\C"), "<read error>");
}

TEST_F(FosTest, ExtractAllRefusesNamesThatLeaveTheFolder) {
  // 0x95 is the first half of a double-byte character. At the end of a name it would pair with the
  // byte that follows, and 0x95 0x5C is a valid character, so a separator added after it would be
  // swallowed.
  const std::string trailing_lead = std::string("x") + static_cast<char>(0x95);
  // The names are tried as file, subfolder and root folder, because each of them becomes part of
  // the path written on the host.
  const std::vector<TFolder> cases = {
      TFolder{"R", {{"..", Str("up")}}, {}},
      TFolder{"R", {{"a/b", Str("slash")}}, {}},
      TFolder{"R", {{"a\\b", Str("backslash")}}, {}},
      TFolder{"R", {{"c:x", Str("drive")}}, {}},
      TFolder{"R", {{trailing_lead, Str("lead")}}, {}},
      TFolder{"R", {}, {TFolder{"..", {{"f", Str("up")}}, {}}}},
      TFolder{"..", {{"f", Str("up")}}, {}},
      TFolder{"R", {{"", Str("empty")}}, {}},
  };
  // The destination lies one level down in "box", so that a name such as ".." would land in a
  // folder the test can list.
  fs::create_directories(Host("box/dest"));
  int n = 0;
  for (const TFolder& c : cases) {
    Put("evil.fos", MakeArchive(c));
    EXPECT_EQ(Fos_ExtractAll("evil.fos", "box\\dest\\"), -1) << "case " << n++;
  }
  // Nothing landed beside the destination.
  std::vector<std::string> beside;
  for (auto& e : fs::directory_iterator(Host("box"))) beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"dest"});
  // A double-byte name whose second byte is 0x5C is fine.
  Put("ok.fos", MakeArchive(TFolder{"R", {{Sj("表"), Str("hyou")}}, {}}));
  EXPECT_EQ(Fos_ExtractAll("ok.fos", "box\\dest\\"), 0);
  // Names are cp932 in the archive but UTF-8 on the host, so the name is converted before the file
  // is read back.
  EXPECT_EQ(ReadHost("box/dest/R/" + cp932::ToUtf8(Sj("表"))), Str("hyou"));
  EXPECT_EQ(Fos_ExtractAll("missing.fos", "box\\dest\\"), -1);
}

}  // namespace
