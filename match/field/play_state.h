// State of the frame tick and of a live play beyond the field model's own
// marks: the tick's clock and scenes (opening line-up, mound visit), the
// defence set-up's choices, the end-of-play captions and the per-frame
// counters of the field view (effect sprites, score panel, board blink).
// FieldState holds one FieldTickState and one LivePlayState.
#pragma once

#include <cstdint>
#include <optional>

class FieldPlayHooks;
class FieldViewDrawing;

// Frame periods of the tick by speed setting (0..2); speed 3 runs a frame
// on every call.
constexpr std::uint32_t kFramePeriodMs[3] = {50, 33, 16};
constexpr std::uint32_t kInternetFramePeriodMs = 16;

// The opening line-up scene: the view scrolls 4 units a frame up to this
// point, then five closing frames run before the scene ends.
constexpr std::int32_t kOpeningScrollEnd = 2028;
constexpr std::int32_t kOpeningWalkersStart = 1184;
constexpr std::int32_t kOpeningFieldViewFrom = 1162;

struct FieldTickState {
  // Frame clock in milliseconds.
  std::uint32_t now = 0;
  std::uint32_t lastFrame = 0;
  std::uint32_t elapsed = 0;

  std::uint8_t openingStage = 0;   // 0 none, 1 walking, 2..6 closing frames
  std::int32_t openingScroll = 0;  // +4 per frame; the view's y early in the scene
  std::uint32_t matchSeed = 0;     // handed to the generator when the opening scene ends

  std::uint8_t fieldColoursFlag = 0;  // 1 = sprite colours arranged for the pitching view

  // Mound visit.
  std::uint8_t moundVisitFrames = 0;  // frames since the messenger arrived
  std::uint8_t moundTalkFrames = 0;
  std::uint8_t moundTalkShown = 0;
  std::uint8_t moundTalkRow = 0;  // 0..2, chosen by the match window
};

// One effect sprite of the field view (the ball's after-images): it counts
// its timer up each frame and goes out when the timer reaches its end.
struct EffectSprite {
  std::uint8_t active = 0;
  double x = 0, y = 0;
  std::int16_t timer = 0;
  std::int16_t end = 0;
};
constexpr int kEffectSprites = 20;

// Captions are shown for 70 frames before a play may end; the field view
// counts their frames up to 70 while drawing, straight to 71 otherwise.
constexpr std::int16_t kCaptionFrames = 70;

// Fielder numbers that may be absent are kept in bytes with a sentinel;
// code reading them goes through these so that 0 / 255 never index the
// actors.
inline bool Field_IsFielder(int f) { return f >= 1 && f <= 9; }
inline std::optional<int> Field_Fielder(int v) { return Field_IsFielder(v) ? std::optional<int>(v) : std::nullopt; }

struct LivePlayState {
  // Choices of the defence set-up.
  std::uint8_t chosenFielder = 0;     // fielder chosen for the batted ball; 2 for hand-ball plays
  std::uint8_t secondChaser = 0;      // second outfielder sent to the landing point; 0 none
  std::uint8_t cutoffMan = 255;       // 4 or 6; 255 none
  std::uint8_t runnersOnAtPlayStart = 0;
  std::uint8_t runnerPlayReceiver = 0;  // receiver of the first throw of a hand-ball play
  std::uint8_t interceptRechosen = 0;
  std::int16_t meetEntryIndex = 0;  // path entry the fielder choice stopped at

  // Marks the runner starts read and write for the base running: the extra
  // base taken by base number (3 third, 4 home), and a first contact on
  // foul ground.
  std::uint8_t extraBase[5] = {};
  std::uint8_t firstContactFoul = 0;
  std::uint8_t infieldFly = 0;  // 0 not decided, 1 called, 255 not possible

  // End-of-play captions.
  std::uint8_t errorCaption = 0;  // fielder 1..9 shown; 0 none
  std::uint8_t errorCaptionShown = 0;
  std::int16_t errorCaptionFrames = 0;
  std::uint8_t throwCaptionMark = 0;
  std::uint8_t throwCaptionShown = 0;
  std::int16_t throwCaptionFrames = 0;
  std::uint8_t firstBounceMark = 0;
  std::uint8_t hitCaptionShown = 0;
  std::int16_t hitCaptionFrames = 0;
  std::uint8_t finalBookedFlag = 0;  // the match's last plate appearance has been booked

  // Per-frame counters of the field view.
  EffectSprite effects[kEffectSprites];
  std::uint8_t scorePanelFlag = 0;
  std::int16_t scorePanelFrames = 0;
  std::int16_t boardBlink = 0;  // 0..199 while the change-over panel shows
};
