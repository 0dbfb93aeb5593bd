/*
 * Makes the sounds of a game folder, from the family-name list to the finished archive and tunes.
 * Sound_Forge has Sound_BuildEntries gather name voices, phrases and effects as WAVE files in
 * memory, then writes the results through temporary files. Speech is made in forked children,
 * which hand their samples back as packed part files; the voice cache uses the same packed form.
 * Failures travel up as false, with a reason where the function takes an error string.
 */
#include "tools/forge/sound/sound_forge.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "data/names.h"
#include "media/wave.h"
#include "platform/cp932.h"
#include "tools/forge/sound/effects.h"
#include "tools/forge/sound/speech.h"
#include "tools/forge/sound/tunes.h"
#include "tools/forge/sound/wave_archive.h"

namespace forge::sound {

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchiveFile = "d_wave.pac";
// Must stay eight characters long: packing copies and unpacking compares exactly eight bytes.
constexpr const char* kCacheMagic = "ZRNVOIC1";

// Takes the running hash and returns the next, so that several strings can be chained into one
// key.
std::uint64_t Fnv(std::uint64_t h, std::string_view s) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  return h;
}

void SoundForgePut32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
bool SoundForgeGet32(const Bytes& b, std::size_t& at, std::uint32_t* v) {
  // The size is tested first so that the subtraction cannot wrap; a failed read leaves the offset
  // where it was.
  if (b.size() < 4 || at > b.size() - 4) return false;
  *v = 0;
  for (int i = 0; i < 4; ++i) *v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  at += 4;
  return true;
}

// Voices as a flat file: magic, whether speech was real, count, then
// (index, samples, data) per voice.
Bytes PackVoices(const std::vector<std::pair<std::uint32_t, Pcm16>>& voices, bool real) {
  Bytes b(kCacheMagic, kCacheMagic + 8);
  SoundForgePut32(b, real ? 1 : 0);
  SoundForgePut32(b, static_cast<std::uint32_t>(voices.size()));
  for (const auto& [index, pcm] : voices) {
    SoundForgePut32(b, index);
    SoundForgePut32(b, static_cast<std::uint32_t>(pcm.size()));
    // Samples are copied in the host's own byte order, unlike the numbers around them, so a packed
    // file suits only hosts of the same order.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(pcm.data());
    b.insert(b.end(), raw, raw + pcm.size() * 2);
  }
  return b;
}

// The caller sizes voices beforehand, and each record lands at its own index. Several part files
// can therefore fill one vector. On false, some entries may already have been overwritten.
bool UnpackVoices(const Bytes& b, std::vector<Pcm16>* voices, bool* real) {
  if (b.size() < 16 || std::memcmp(b.data(), kCacheMagic, 8) != 0) return false;
  std::size_t at = 8;
  std::uint32_t count = 0, real_flag = 0;
  if (!SoundForgeGet32(b, at, &real_flag) || !SoundForgeGet32(b, at, &count)) return false;
  *real = real_flag != 0;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint32_t index = 0, samples = 0;
    // The sample count is held against the bytes left before resizing, so a damaged count cannot
    // demand a huge buffer.
    if (!SoundForgeGet32(b, at, &index) || !SoundForgeGet32(b, at, &samples) || index >= voices->size() ||
        samples > (b.size() - at) / 2) {
      return false;
    }
    Pcm16& pcm = (*voices)[index];
    pcm.resize(samples);
    std::memcpy(pcm.data(), b.data() + at, static_cast<std::size_t>(samples) * 2);
    at += static_cast<std::size_t>(samples) * 2;
  }
  return at == b.size();
}

}  // namespace

bool Sound_Speak(const std::vector<SpeechItem>& items, int jobs, const std::string& scratch,
                 std::vector<Pcm16>* out, bool* real) {
  // At least one job is needed: with 0 the first pass would wait for a child in an empty list.
  jobs = std::clamp(jobs, 1, 16);
  out->assign(items.size(), Pcm16());
  *real = false;
  // The batches write their parts into a folder of this call's own, so that
  // no other forge or test sharing the scratch folder can ever meet a part
  // of the same name (process ids repeat across containers sharing /tmp).
  std::string folder = (fs::path(scratch) / "speech-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself and creates the folder; scratch must already
  // exist.
  if (!mkdtemp(folder.data())) return false;
  // Rounded up: 2,001 items make 21 batches, the last with a single item.
  const std::size_t batches = (items.size() + kSpeechBatch - 1) / kSpeechBatch;
  auto part_path = [&](std::size_t b) { return folder + "/" + std::to_string(b); };
  // Emptied before forking, so that no child inherits buffered output that could then appear
  // twice.
  std::fflush(nullptr);
  bool ok = true;
  std::vector<pid_t> running;  // oldest first
  auto wait_oldest = [&] {
    int status = 0;
    // Waits for this one process id, leaving other children of the program alone. A child ended by
    // a signal counts as failed, just like a nonzero exit code.
    if (waitpid(running.front(), &status, 0) != running.front() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ok = false;
    }
    running.erase(running.begin());
  };
  // After a failure no further batch starts, but those running are still awaited before their
  // folder is removed.
  for (std::size_t b = 0; b < batches && ok; ++b) {
    if (static_cast<int>(running.size()) == jobs) wait_oldest();
    const pid_t pid = fork();
    if (pid < 0) {
      ok = false;
      break;
    }
    // The child works on a copy of the parent's memory, so filling out here would be lost; its
    // samples go back through the part file. The synthesizer is started here and not in the
    // parent, which gives each batch a fresh one.
    if (pid == 0) {
      std::vector<std::pair<std::uint32_t, Pcm16>> part;
      Speaker speaker;
      for (std::size_t i = b * kSpeechBatch; i < std::min(items.size(), (b + 1) * kSpeechBatch); ++i) {
        // The index is that of the whole list, not of the batch, so the parent can unpack every
        // part into the same vector.
        part.emplace_back(static_cast<std::uint32_t>(i), speaker.Say(items[i].kana, items[i].umpire));
      }
      // _exit leaves without running the exit handlers and static destructors inherited from the
      // parent.
      _exit(File_Write(part_path(b), PackVoices(part, speaker.Real())) ? 0 : 1);
    }
    running.push_back(pid);
  }
  while (!running.empty()) wait_oldest();
  bool all_real = true;
  for (std::size_t b = 0; b < batches && ok; ++b) {
    Bytes part;
    bool spoken = false;
    ok = File_Read(part_path(b), &part) && UnpackVoices(part, out, &spoken);
    all_real = all_real && spoken;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  // One empty voice fails the whole call. An empty item list succeeds, with real set to true.
  ok = ok && std::none_of(out->begin(), out->end(), [](const Pcm16& p) { return p.empty(); });
  *real = ok && all_real;
  return ok;
}

namespace {

std::string Scratch(const SoundOptions& options) {
  // Without a cache folder the part files go to the system's temporary folder.
  return options.cache_folder.empty() ? fs::temp_directory_path().string() : options.cache_folder;
}

}  // namespace

std::string Sound_VoiceCacheName(std::string_view signature, const std::vector<std::string>& readings) {
  std::uint64_t key = Fnv(0xCBF29CE484222325ull, signature);
  // The newline closes each reading, so that "AB", "C" and "A", "BC" give different keys.
  for (const std::string& r : readings) key = Fnv(Fnv(key, r), "\n");
  char name[40];
  std::snprintf(name, sizeof name, "voices-%016llx.bin", static_cast<unsigned long long>(key));
  return name;
}

bool Sound_MakeVoices(const SoundOptions& options, const std::vector<std::string>& readings,
                      std::vector<Pcm16>* voices, SoundReport* report) {
  voices->assign(readings.size(), Pcm16());
  std::string cache;
  if (!options.cache_folder.empty()) {
    std::error_code ec;
    fs::create_directories(options.cache_folder, ec);
    cache = (fs::path(options.cache_folder) / Sound_VoiceCacheName(Speech_Signature(), readings)).string();
    Bytes cached;
    bool real = false;
    // A cache file counts only when it fills every voice; one that is damaged or incomplete leads
    // to new synthesis.
    if (File_Read(cache, &cached) && UnpackVoices(cached, voices, &real) &&
        std::none_of(voices->begin(), voices->end(), [](const Pcm16& p) { return p.empty(); })) {
      report->voices_cached = true;
      report->real_speech = real;
      return true;
    }
    // Clears whatever a rejected cache file left behind.
    voices->assign(readings.size(), Pcm16());
  }
  bool real = false;
  std::vector<SpeechItem> items;
  // Names are spoken with the announcer's voice, never the umpire's.
  for (const std::string& r : readings) items.push_back({r, false});
  if (!Sound_Speak(items, options.jobs, Scratch(options), voices, &real)) return false;
  report->voices_cached = false;
  report->real_speech = real;
  // Tones are not kept under the synthesizer's key: once the synthesizer
  // works again the voices are spoken.
  if (!cache.empty() && real == Speech_Built()) {
    std::vector<std::pair<std::uint32_t, Pcm16>> all;
    for (std::size_t i = 0; i < voices->size(); ++i) all.emplace_back(static_cast<std::uint32_t>(i), (*voices)[i]);
    // The process id keeps two forges from writing the same temporary file, and the rename shows
    // readers a complete cache or none. A cache that cannot be stored does not fail the call, as
    // the voices are already in memory.
    const std::string tmp = cache + "." + std::to_string(getpid()) + ".tmp";
    std::error_code ec;
    if (File_Write(tmp, PackVoices(all, real))) fs::rename(tmp, cache, ec);
    if (ec) fs::remove(tmp, ec);
  }
  return true;
}

namespace {

bool WriteAtomically(const fs::path& path, const Bytes& bytes, std::string* error) {
  // The temporary file lies beside its target, hence on the same file system, where a rename
  // replaces the old file in one step.
  const fs::path tmp = path.string() + ".tmp";
  std::error_code ec;
  if (!File_Write(tmp.string(), bytes)) {
    *error = "cannot write " + tmp.string();
    return false;
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    *error = "cannot rename " + tmp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// The game folder's music folder: an existing one of any case, else "MIDI".
fs::path MusicFolder(const fs::path& game) {
  std::error_code ec;
  // A folder that cannot be opened yields no entries, and the default name below is used.
  for (const auto& entry : fs::directory_iterator(game, ec)) {
    std::string n = entry.path().filename().string();
    // Read as unsigned char because toupper is undefined for negative values, which bytes above
    // 0x7F can be.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (n == "MIDI" && entry.is_directory(ec)) return entry.path();
  }
  return game / "MIDI";
}

}  // namespace

bool Sound_ReadNameReadings(const std::string& game_folder, std::vector<std::string>* out, std::string* error) {
  const fs::path path = fs::path(game_folder) / "MasterEX" / "Mname0.zrd";
  Bytes image;
  if (!File_Read(path.string(), &image)) {
    *error = "cannot read " + path.string();
    return false;
  }
  std::int32_t size = 0, count = 0;
  const auto rows = Names_ReadRows(image.data(), image.size(), kFamilyNameRowSize, &size, &count);
  // Row 0 is not used, so names 1 to 2,001 need at least 2,002 rows.
  if (!rows || count <= kNameVoices) {
    *error = path.string() + " holds fewer than 2,002 family names";
    return false;
  }
  out->clear();
  for (int n = 1; n <= kNameVoices; ++n) {
    const char* reading = reinterpret_cast<const char*>(rows.get() + n * kFamilyNameRowSize + 12);
    // The reading takes up to 14 bytes from byte 12 of its row and may fill them without a closing
    // zero, hence strnlen. It is then converted from code page 932 to the UTF-8 that the speech
    // items hold.
    const std::string cp(reading, strnlen(reading, 14));
    out->push_back(cp932::ToUtf8(cp));
  }
  return true;
}

bool Sound_BuildEntries(const SoundOptions& options, std::vector<Bytes>* out, SoundReport* report,
                        std::string* error) {
  std::vector<std::string> readings;
  if (!Sound_ReadNameReadings(options.game_folder, &readings, error)) return false;

  std::vector<Pcm16> voices;
  if (!Sound_MakeVoices(options, readings, &voices, report)) {
    *error = "the name voices could not be synthesised";
    return false;
  }

  // The phrases in one fresh synthesizer process, in their order.
  std::vector<SpeechItem> items;
  for (const Phrase& p : Phrases()) items.push_back({p.kana, p.umpire});
  std::vector<Pcm16> spoken;
  bool real = false;
  // The 54 phrases fit into one batch of 100, so a single child speaks them all.
  if (!Sound_Speak(items, 1, Scratch(options), &spoken, &real)) {
    *error = "the phrases could not be synthesised";
    return false;
  }
  out->assign(kArchiveEntries, Bytes());
  for (int i = 0; i < kWaveArchiveNamed; ++i) {
    const std::string name = Wav_ArchiveName(i);
    Pcm16 pcm = Effect_Make(name);
    // An effect of that name comes first; the phrases are searched only when none was made. Phrase
    // k and spoken[k] belong together, since the items were listed in phrase order.
    for (std::size_t k = 0; pcm.empty() && k < Phrases().size(); ++k) {
      if (name == Phrases()[k].name) pcm = spoken[k];
    }
    if (pcm.empty()) {
      *error = "no sound is made for " + name;
      return false;
    }
    (*out)[static_cast<std::size_t>(i)] = Wav_Bytes(pcm);
  }
  // Family name 1 takes the first entry after the named ones, and the rest follow in order.
  for (int n = 0; n < kNameVoices; ++n) {
    (*out)[static_cast<std::size_t>(kWaveArchiveNamed + n)] = Wav_Bytes(voices[static_cast<std::size_t>(n)]);
  }
  return true;
}

bool Sound_Forge(const SoundOptions& options, SoundReport* report, std::string* error) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Bytes> entries;
  // Everything is built in memory first, so failed synthesis leaves the folder's earlier archive
  // and tunes as they were.
  if (!Sound_BuildEntries(options, &entries, report, error)) return false;
  const Bytes archive = WaveArchive_Build(entries);
  if (archive.empty()) {
    *error = "the wave archive could not be assembled";
    return false;
  }
  const fs::path game(options.game_folder);
  const fs::path music = MusicFolder(game);
  std::error_code ec;
  // The error is not looked at here; a folder that could not be made shows up when a tune is
  // written into it.
  fs::create_directories(music, ec);
  for (const Tune& t : Tunes_Compose()) {
    if (!WriteAtomically(music / t.file, t.smf, error)) return false;
  }
  // The archive last: the build takes it as the sign that everything is written.
  if (!WriteAtomically(game / kArchiveFile, archive, error)) return false;
  // Set only on success, from a clock that changes of the system time do not move.
  report->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

}  // namespace forge::sound
