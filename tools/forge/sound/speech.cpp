#include "tools/forge/sound/speech.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifdef ZRN_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace forge::sound {

namespace {

// The announcer and the name voices share one voice so that a joined
// announcement sounds like one speaker; the umpire has his own.
constexpr const char* kAnnouncerVoice = "ja+f3";
constexpr const char* kUmpireVoice = "ja";
constexpr int kAnnouncerRate = 150;  // words per minute
constexpr int kUmpireRate = 185;
constexpr int kAnnouncerPitch = 55;
constexpr int kUmpirePitch = 38;
constexpr double kAnnouncerPeak = -4.0;
constexpr double kUmpirePeak = -3.0;

// Code points of UTF-8 text (well-formed input only).
std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

[[maybe_unused]] Pcm16 Levelled(const Pcm16& pcm, double peak_dbfs) {
  Samples s(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) s[i] = static_cast<float>(pcm[i] / 32768.0);
  return Pcm_Finish(s, peak_dbfs);
}

#ifdef ZRN_HAVE_ESPEAK
Pcm16* g_collect = nullptr;

int Collect(short* wav, int samples, espeak_EVENT*) {
  if (wav && samples > 0 && g_collect) g_collect->insert(g_collect->end(), wav, wav + samples);
  return 0;
}

int g_engine_rate = 0;

// The engine draws the breath noise of its voices from the C library's
// generator, a state every library in the process shares: one more draw
// anywhere before a text changes its samples. Each text starts the
// generator from this seed so that what it sounds like depends on nothing
// else. srandom seeds the generator the library's rand reads; srand here
// would reach the program's own rand (platform/crt.cpp) instead.
constexpr unsigned kNoiseSeed = 1;

// The engine's data as installed with the library (the build found it), so
// that neither ESPEAK_DATA_PATH nor a data folder in the home folder can
// lend it other voices or dictionaries.
const char* DataPath() {
#ifdef ZRN_ESPEAK_DATA_PARENT
  return ZRN_ESPEAK_DATA_PARENT;
#else
  return nullptr;
#endif
}

// A hash of the data files the two voices read (phonemes, intonation, the
// Japanese dictionary and language, the announcer's variant): a data update
// that keeps the library's version still changes the cache key.
std::string DataHash() {
  if (!DataPath()) return "installed";
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const char* file :
       {"phontab", "phonindex", "phondata", "intonations", "ja_dict", "lang/jpx/ja", "voices/!v/f3"}) {
    std::ifstream in(std::string(DataPath()) + "/espeak-ng-data/" + file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (unsigned char c : std::string(file) + '\0' + std::to_string(bytes.size()) + '\0' + bytes) {
      h ^= c;
      h *= 0x100000001B3ull;
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}
#endif

}  // namespace

const std::vector<Phrase>& Phrases() {
  static const std::vector<Phrase> phrases = {
      {"S00.wav", "プレイボール", true},
      {"S01.wav", "ストライク", true},
      {"S02.wav", "ストライク、バッターアウト", true},
      {"S03.wav", "ボール", true},
      {"S04.wav", "フォアボール", true},
      {"S05.wav", "チェンジ", true},
      {"S06.wav", "タイム", true},
      {"S07.wav", "プレイ", true},
      {"S08.wav", "ゲームセット", true},
      {"S09.wav", "アウト", true},
      {"S10.wav", "セーフ", true},
      {"S11.wav", "フェア", true},
      {"S12.wav", "ファウル", true},
      {"S13.wav", "ボーク", true},
      {"S14.wav", "デッドボール", true},
      {"A01.wav", "イチバン", false},
      {"A02.wav", "ニバン", false},
      {"A03.wav", "サンバン", false},
      {"A04.wav", "ヨバン", false},
      {"A05.wav", "ゴバン", false},
      {"A06.wav", "ロクバン", false},
      {"A07.wav", "ナナバン", false},
      {"A08.wav", "ハチバン", false},
      {"A09.wav", "キュウバン", false},
      {"B01.wav", "ピッチャー", false},
      {"B02.wav", "キャッチャー", false},
      {"B03.wav", "ファースト", false},
      {"B04.wav", "セカンド", false},
      {"B05.wav", "サード", false},
      {"B06.wav", "ショート", false},
      {"B07.wav", "レフト", false},
      {"B08.wav", "センター", false},
      {"B09.wav", "ライト", false},
      {"C01.wav", "ピンチヒッター", false},
      {"C02.wav", "ピンチランナー", false},
      {"C03.wav", "シュビノ コウタイヲ オシラセ イタシマス", false},
      {"C04.wav", "ピッチャーノ コウタイヲ オシラセ イタシマス", false},
      {"C05.wav", "シアイ カイシデス", false},
      {"D01.wav", "イッカイ", false},
      {"D02.wav", "ニカイ", false},
      {"D03.wav", "サンカイ", false},
      {"D04.wav", "ヨンカイ", false},
      {"D05.wav", "ゴカイ", false},
      {"D06.wav", "ロッカイ", false},
      {"D07.wav", "ナナカイ", false},
      {"D08.wav", "ハチカイ", false},
      {"D09.wav", "キュウカイ", false},
      {"D10.wav", "ジュッカイ", false},
      {"D11.wav", "ジュウイッカイ", false},
      {"D12.wav", "ジュウニカイ", false},
      {"D13.wav", "オモテ", false},
      {"D14.wav", "ウラ", false},
      {"D15.wav", "エンチョウセン", false},
      {"D16.wav", "シアイ シュウリョウ", false},
  };
  return phrases;
}

Pcm16 Speech_Tones(std::string_view kana) {
  Samples s;
  double phase = 0;
  for (char32_t cp : CodePoints(kana)) {
    const bool pause = cp == U' ' || cp == U'、' || cp == U'ー';
    const double f = 220.0 + 18.0 * static_cast<double>(cp % 13);
    const std::size_t n = static_cast<std::size_t>(kRate * (pause ? 0.06 : 0.11));
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n);
      phase += 2 * 3.14159265358979323846 * f / kRate;
      const double env = pause ? 0.0 : std::sin(3.14159265358979323846 * t);
      s.push_back(static_cast<float>(std::sin(phase) * env * 0.5));
    }
  }
  if (s.empty()) s.resize(kRate / 10, 0.0f);
  return Pcm_Finish(s, -9.0);
}

Speaker::Speaker() {
#ifdef ZRN_HAVE_ESPEAK
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, DataPath(), espeakINITIALIZE_DONT_EXIT);
  if (rate > 0 && espeak_SetVoiceByName(kAnnouncerVoice) == EE_OK) {
    g_engine_rate = rate;
    espeak_SetSynthCallback(Collect);
    real_ = true;
  }
#endif
}

std::string Speech_Signature(int code_version) {
#ifdef ZRN_HAVE_ESPEAK
  const char* version = espeak_Info(nullptr);
  char sig[200];
  std::snprintf(sig, sizeof sig, "speech %d espeak-ng %s data %s %s/%d/%d %s/%d/%d", code_version,
                version ? version : "?", DataHash().c_str(), kAnnouncerVoice, kAnnouncerRate, kAnnouncerPitch,
                kUmpireVoice, kUmpireRate, kUmpirePitch);
  return sig;
#else
  return "tones " + std::to_string(code_version);
#endif
}

bool Speech_Built() {
#ifdef ZRN_HAVE_ESPEAK
  return true;
#else
  return false;
#endif
}

Speaker::~Speaker() {
#ifdef ZRN_HAVE_ESPEAK
  if (real_) espeak_Terminate();
#endif
}

Pcm16 Speaker::Say(std::string_view kana, bool umpire) {
#ifdef ZRN_HAVE_ESPEAK
  if (real_) {
    const double peak = umpire ? kUmpirePeak : kAnnouncerPeak;
    espeak_SetVoiceByName(umpire ? kUmpireVoice : kAnnouncerVoice);
    espeak_SetParameter(espeakRATE, umpire ? kUmpireRate : kAnnouncerRate, 0);
    espeak_SetParameter(espeakPITCH, umpire ? kUmpirePitch : kAnnouncerPitch, 0);
    Pcm16 raw;
    g_collect = &raw;
    const std::string text(kana);
    srandom(kNoiseSeed);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    g_collect = nullptr;
    raw = Pcm_Resample(raw, g_engine_rate, kRate);
    Pcm16 trimmed = Pcm_Trim(raw, 300, kRate * 30 / 1000, kRate * 60 / 1000);
    if (!trimmed.empty()) return Levelled(trimmed, peak);
  }
#endif
  (void)umpire;
  return Speech_Tones(kana);
}

}  // namespace forge::sound
