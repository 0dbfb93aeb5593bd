// The voice synthesis of the sound forge: the same texts give the same
// bytes in every fresh process, and the voice cache never hands back voices
// made under another synthesis.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/forge/sound/pcm.h"
#include "tools/forge/sound/sound_forge.h"
#include "tools/forge/sound/speech.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using forge::sound::Bytes;
using forge::sound::Pcm16;

const std::string kGame = ZRN_GAME_DIR;

// A folder of its own under the temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string p = (fs::temp_directory_path() / "zrn-speech-XXXXXX").string();
    if (mkdtemp(p.data())) path_ = p;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs speak_batch with the given extra environment and arguments; its
// output file's bytes, empty when it failed.
Bytes SpeakBatch(const fs::path& out, const std::vector<std::string>& env_extra,
                 const std::vector<std::string>& args_extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    bool replaced = false;
    for (const std::string& x : env_extra) replaced |= kv.substr(0, kv.find('=')) == x.substr(0, x.find('='));
    if (!replaced) env.push_back(kv);
  }
  env.insert(env.end(), env_extra.begin(), env_extra.end());
  std::vector<std::string> args = {ZRN_SPEAK_BATCH, kGame, "12", out.string()};
  args.insert(args.end(), args_extra.begin(), args_extra.end());
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return {};
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  Bytes bytes;
  forge::sound::File_Read(out.string(), &bytes);
  return bytes;
}

// One batch of names and umpire calls spoken in fresh processes comes out byte
// for byte the same, whatever the heap held before and however far the C
// library's shared random generator has been drawn (the synthesizer takes
// its breath noise from it).
TEST(SpeechBatch, FreshProcessesSpeakTheSameBytes) {
  TempFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const Bytes plain = SpeakBatch(scratch.path() / "plain", {}, {});
  ASSERT_FALSE(plain.empty()) << "speak_batch failed";

  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string heap_fill = std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                ":malloc_fill_byte=165:max_malloc_fill_size=268435456";
  struct Case {
    const char* what;
    std::vector<std::string> env;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"heap pre-filled with a pattern", {"MALLOC_PERTURB_=165", heap_fill}, {}},
      {"shared random generator drawn from", {}, {"--stir", "1000"}},
  };
  for (const Case& c : cases) {
    const Bytes again = SpeakBatch(scratch.path() / "again", c.env, c.args);
    ASSERT_FALSE(again.empty()) << c.what << ": speak_batch failed";
    ASSERT_EQ(again.size(), plain.size()) << c.what;
    std::size_t first = 0;
    while (first < plain.size() && plain[first] == again[first]) ++first;
    EXPECT_EQ(first, plain.size()) << c.what << ": the bytes differ from byte " << first;
  }
}

// Whatever the synthesis depends on names another cache file: the code's
// version, the engine's signature and every reading in its place.
TEST(VoiceCache, TheKeyCoversTheCodeVersionTheEngineAndTheReadings) {
  const std::vector<std::string> readings = {"アイカ", "アイカワ", "イシイ"};
  const std::string signature = forge::sound::Speech_Signature();
  const std::string name = forge::sound::Sound_VoiceCacheName(signature, readings);
  EXPECT_EQ(forge::sound::Sound_VoiceCacheName(signature, readings), name);
  struct Case {
    const char* what;
    std::string signature;
    std::vector<std::string> readings;
  };
  const Case cases[] = {
      {"older synthesis code", forge::sound::Speech_Signature(forge::sound::kSpeechVersion - 1), readings},
      {"another engine", signature + " 1.52", readings},
      {"one reading changed", signature, {"アイカ", "アイガワ", "イシイ"}},
      {"readings reordered", signature, {"アイカワ", "アイカ", "イシイ"}},
      {"a reading more", signature, {"アイカ", "アイカワ", "イシイ", "ウエダ"}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(forge::sound::Sound_VoiceCacheName(c.signature, c.readings), name) << c.what;
  }
}

// A cache entry is trusted only under its own key: the entry of the older
// synthesis code, however wrong, is never read; the voices are spoken again
// and kept under the current key.
TEST(VoiceCache, AnEntryOfOlderSynthesisCodeIsSpokenAgain) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::vector<std::string> readings = {"アイカ", "ウエダ"};
  forge::sound::SoundOptions options;
  options.cache_folder = (folder.path() / "cache").string();
  std::vector<Pcm16> fresh;
  forge::sound::SoundReport report;
  ASSERT_TRUE(forge::sound::Sound_MakeVoices(options, readings, &fresh, &report));
  EXPECT_FALSE(report.voices_cached);
  const fs::path current =
      fs::path(options.cache_folder) / forge::sound::Sound_VoiceCacheName(forge::sound::Speech_Signature(), readings);
  Bytes entry;
  ASSERT_TRUE(forge::sound::File_Read(current.string(), &entry)) << "the voices are kept under the current key";

  // A bad entry: the same layout, one sample of the last voice changed.
  Bytes bad = entry;
  bad[bad.size() - 2] ^= 0x40;

  // Under the current key the cache is believed...
  ASSERT_TRUE(forge::sound::File_Write(current.string(), bad));
  std::vector<Pcm16> voices;
  report = {};
  ASSERT_TRUE(forge::sound::Sound_MakeVoices(options, readings, &voices, &report));
  EXPECT_TRUE(report.voices_cached);
  EXPECT_NE(voices, fresh);

  // ...under the key of the older code it is not.
  fs::remove(current);
  const fs::path stale = fs::path(options.cache_folder) /
                         forge::sound::Sound_VoiceCacheName(
                             forge::sound::Speech_Signature(forge::sound::kSpeechVersion - 1), readings);
  ASSERT_TRUE(forge::sound::File_Write(stale.string(), bad));
  report = {};
  ASSERT_TRUE(forge::sound::Sound_MakeVoices(options, readings, &voices, &report));
  EXPECT_FALSE(report.voices_cached);
  EXPECT_EQ(voices, fresh);
  Bytes rewritten;
  ASSERT_TRUE(forge::sound::File_Read(current.string(), &rewritten));
  EXPECT_EQ(rewritten, entry);
}

}  // namespace
