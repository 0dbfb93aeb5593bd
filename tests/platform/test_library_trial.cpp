// Trying a library out in a process of its own: the digest that tells an
// unchanged file, the record of the libraries that loaded, and how the
// child's end decides (status, signal, time limit), with the path passed as
// one argument and no shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/library_trial.h"
#include "platform/sha256.h"
#include "tests/platform/test_kernel_support.h"

namespace {

std::string Digest(const std::string& bytes) {
  platform::Sha256 sha;
  sha.Add(bytes.data(), bytes.size());
  return platform::Sha256_Hex(sha.Finish());
}

TEST(Sha256Test, KnownDigestsWholeAndInPieces) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // 55, 56 and 64 bytes: the length just fits, spills into a second
      // block, fills a block exactly.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(Digest(c.bytes), c.digest);
    platform::Sha256 pieces;
    for (std::size_t at = 0, step = 1; at < c.bytes.size(); at += step, step = step % 97 + 7)
      pieces.Add(c.bytes.data() + at, std::min(step, c.bytes.size() - at));
    EXPECT_EQ(platform::Sha256_Hex(pieces.Finish()), c.digest);
  }
}

class LibraryTrialTest : public TempFolderTest {};

TEST_F(LibraryTrialTest, AFileIsHashedWholeAndAMissingOneGivesNothing) {
  WriteHost("lib.pli", std::string(70000, 'x') + "end");
  EXPECT_EQ(platform::Sha256_OfFile(Host("lib.pli")), Digest(std::string(70000, 'x') + "end"));
  EXPECT_EQ(platform::Sha256_OfFile(Host("missing.pli")), "");
}

TEST_F(LibraryTrialTest, TheRecordReadsWhatItWroteAndSkipsWhatDoesNotParse) {
  const std::string a(64, 'a');
  const std::string b = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  const std::vector<platform::CheckedLibrary> written = {
      {"/game/plugin/hap001.pli", 120336, 1765900000123456789, 1765900000123456790, a},
      {"/a game/plugin/hap 002.pli", 0, -5, 0, b},
  };
  const std::string text = platform::CheckedLibraries_Format(written);
  EXPECT_EQ(platform::CheckedLibraries_Parse(text), written);

  const struct {
    std::string line;
    bool read;
  } cases[] = {
      {a + " 1 2 3 /x.pli", true},
      {a + " 1 2 3 /x y.pli", true},                      // the path runs to the end of the line
      {std::string(64, 'A') + " 1 2 3 /x.pli", false},     // upper-case digest
      {a.substr(1) + " 1 2 3 /x.pli", false},              // short digest
      {a + " -1 2 3 /x.pli", false},                       // negative size
      {a + " 18446744073709551616 2 3 /x.pli", false},     // size past 64 bits
      {a + " 1 9223372036854775808 3 /x.pli", false},      // time past 63 bits
      {a + " 1 2 3", false},                               // no path
      {a + " 1 2 3 x.pli", false},                         // relative path
      {a + " 1 2 3 /x.pli\r", false},                      // a carriage return in the path
      {a + " 1  2 3 /x.pli", false},                       // an empty field
      {a + " 1 +2 3 /x.pli", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::CheckedLibraries_Parse(c.line + "\n").size(), c.read ? 1u : 0u);
  }
  // A path met again replaces the earlier entry; a line that cannot be
  // written is left out.
  const auto twice = platform::CheckedLibraries_Parse(a + " 1 2 3 /x.pli\n" + b + " 4 5 6 /x.pli\n");
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(twice[0].size, 4u);
  EXPECT_EQ(platform::CheckedLibraries_Format({{"/x\ny.pli", 1, 2, 3, a}}), "");
  // The number of entries read is bounded.
  std::string many;
  for (std::size_t i = 0; i < platform::kCheckedLibrariesMax + 10; ++i) many += a + " 1 2 3 /" + std::to_string(i) + "\n";
  EXPECT_EQ(platform::CheckedLibraries_Parse(many).size(), platform::kCheckedLibrariesMax);
}

// A stand-in for the program: a shell script that speaks the child's part
// (a line before and after each library) and notes its arguments; a
// library's name tells it how to end.
TEST_F(LibraryTrialTest, EachLibraryHasItsVerdictAndANewChildGoesOnAfterOneThatDies) {
  const std::string script = Host("child.sh");
  WriteHost("child.sh", "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> " + Host("calls") + "\n"
                        "echo >> " + Host("calls") + "\n"
                        "shift\n"
                        "i=0\n"
                        "for lib in \"$@\"; do\n"
                        "  printf '\\001trial trying %d\\n' $i\n"
                        "  case \"$lib\" in\n"
                        "    *crash*) echo 'Inconsistency detected by ld.so: dl-lookup.c: 111' >&2; kill -SEGV $$;;\n"
                        "    *abort*) kill -ABRT $$;;\n"
                        "    *status*) echo 'could not' >&2; exit 3;;\n"
                        "    *hang*) exec sleep 30;;\n"
                        "  esac\n"
                        "  printf '\\001trial done %d\\n' $i\n"
                        "  i=$((i+1))\n"
                        "done\n");
  chmod(script.c_str(), 0700);
  // Spaces, quotes and a command substitution stay one argument's bytes.
  const std::string odd = Host("a b;$(touch pwned) 'q\".pli");
  const std::vector<std::string> libraries = {odd,         Host("crash.pli"), Host("good.pli"), Host("hang.pli"),
                                              Host("abort.pli"), Host("status.pli"), Host("last.pli")};
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> verdicts = platform::LibraryTrial_Run(script, libraries, 300);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_EQ(verdicts.size(), libraries.size());
  const std::vector<std::vector<std::string>> words = {
      {},
      {"the library killed a trial load (signal 11", ": Inconsistency detected by ld.so: dl-lookup.c: 111"},
      {},
      {"did not end within 300 ms"},
      {"(signal 6"},
      {"ended with status 3: could not"},
      {},
  };
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    SCOPED_TRACE(libraries[i]);
    if (words[i].empty()) {
      EXPECT_EQ(verdicts[i], "");
    } else {
      EXPECT_EQ(verdicts[i].rfind(libraries[i] + ": ", 0), 0u) << verdicts[i];
      for (const std::string& w : words[i]) EXPECT_NE(verdicts[i].find(w), std::string::npos) << verdicts[i];
    }
  }
  // One child from the start, and one after each library that ended one.
  const std::string option = platform::kLibraryTrialOption;
  std::string calls;
  for (const std::size_t from : {0, 2, 4, 5, 6}) {
    calls += option + "\n";
    for (std::size_t i = from; i < libraries.size(); ++i) calls += libraries[i] + "\n";
    calls += "\n";
  }
  EXPECT_EQ(ReadHost("calls"), calls);
  EXPECT_FALSE(std::filesystem::exists(Host("pwned")));
  // A program that cannot be started refuses every library.
  const auto none = platform::LibraryTrial_Run(Host("no-such-program"), {odd, Host("good.pli")}, 300);
  ASSERT_EQ(none.size(), 2u);
  for (const std::string& v : none) EXPECT_NE(v.find("no trial load could be started"), std::string::npos) << v;
}

}  // namespace
