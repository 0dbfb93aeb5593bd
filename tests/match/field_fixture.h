// A match context for the field tests, a recording double of the field
// services and helpers to launch the ball.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/context.h"
#include "match/field/field.h"

namespace fieldtest {

// Records every call of the field services, and of the match services the
// field uses, as a line of text in one list.
class RecordingServices : public FieldServices {
 public:
  std::vector<std::string> calls;

  void PlaySound(MatchContext&, FieldSound s) override { calls.push_back("sound " + std::to_string(static_cast<int>(s))); }
  void SetPlayCode(MatchContext&, int hit) override { calls.push_back("play code " + std::to_string(hit)); }
  void ClearBatterCell(MatchContext&) override { calls.push_back("clear cell"); }
  void StartHomeRunTrot(MatchContext& m) override {
    calls.push_back("trot");
    FieldServices::StartHomeRunTrot(m);
  }
  void RechooseChaserAfterPass(MatchContext&) override { calls.push_back("rechoose"); }

  class Sound : public MatchSoundService {
   public:
    explicit Sound(std::vector<std::string>& log) : log_(log) {}
    void Play(MatchSound s) override { log_.push_back("match sound " + std::to_string(static_cast<int>(s))); }
    void PlayMusic(int music, bool loop) override {
      log_.push_back("music " + std::to_string(music) + (loop ? " loop" : " once"));
    }
    void StopMusic() override { log_.push_back("stop music"); }

   private:
    std::vector<std::string>& log_;
  };
  class Screen : public MatchScreen {
   public:
    explicit Screen(std::vector<std::string>& log) : log_(log) {}
    void StartRunnerPlay(MatchContext&) override { log_.push_back("runner play"); }
    void StartWalkPlay(MatchContext&) override { log_.push_back("walk play"); }
    void RefreshInfoWindows(MatchContext&, unsigned w) override { log_.push_back("refresh " + std::to_string(w)); }
    void EndPlateAppearance(MatchContext&) override { log_.push_back("end plate appearance"); }
    void CountPitcherOut(MatchContext&) override { log_.push_back("pitcher out"); }
    void UpdatePitchersOfRecord(MatchContext&, int p) override { log_.push_back("pitchers of record " + std::to_string(p)); }
    void SwitchSides(MatchContext&) override { log_.push_back("switch sides"); }
    void PlaceFielders(MatchContext&) override { log_.push_back("place fielders"); }
    void OpenDefensiveChange(MatchContext&, int side) override {
      log_.push_back("defensive change " + std::to_string(side));
    }

   private:
    std::vector<std::string>& log_;
  };
  class Records : public MatchRecords {
   public:
    explicit Records(std::vector<std::string>& log) : log_(log) {}
    void MarkSpecial(MatchContext&, int d) override { log_.push_back("mark " + std::to_string(d)); }
    void AddEarnedRuns(MatchContext&, int p) override { log_.push_back("earned run " + std::to_string(p)); }
    void AddRunsAllowed(MatchContext&, int p) override { log_.push_back("run allowed " + std::to_string(p)); }
    void AddRunsScored(MatchContext&, int p) override { log_.push_back("run scored " + std::to_string(p)); }

   private:
    std::vector<std::string>& log_;
  };

  Sound sound{calls};
  Screen screen{calls};
  Records records{calls};

  void Install(MatchContext& m) {
    m.field.services = this;
    m.services.sound = &sound;
    m.services.screen = &screen;
    m.services.records = &records;
  }
};

class FieldTest : public ::testing::Test {
 protected:
  FieldTest() : ctx_(std::make_unique<MatchContext>()), m(*ctx_) { services.Install(m); }

  // Flight set-up as the play start makes it: the ball's start point, the
  // flight target and its copy preloaded with it, then Ball_Trajectory.
  void Launch(int angle, int speed, int direction, int mode, double x = 830, double y = 1524, double height = 24,
              int flag = 1) {
    MatchActor& ball = m.actors[kActorBall];
    ball.startX = x;
    ball.startY = y;
    ball.x = x;
    ball.y = y;
    ball.z = height;
    BallFlight& f = m.field.flight;
    f.launchAngle = static_cast<std::int16_t>(angle);
    f.speed = static_cast<std::int16_t>(speed);
    f.direction = static_cast<std::int16_t>(direction);
    f.startHeight = height;
    f.targetX = f.targetCopyX = x;
    f.targetY = f.targetCopyY = y;
    f.passX = -1000;
    f.passY = -1000;
    Ball_Trajectory(m, mode, flag);
  }

  // Steps the live ball until the flight reports something; the frames.
  int FlyLive(std::uint8_t& result, int limit = 2000) {
    MatchActor& ball = m.actors[kActorBall];
    for (int frame = 1; frame <= limit; ++frame) {
      result = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);
      if (result != kFlightInAir) return frame;
    }
    return -1;
  }

  // Fills the whole grid with one code.
  void FillGround(std::uint8_t code) { m.field.ground.bytes.fill(code); }
  // Sets the cells covering field units [x0, x1) x [y0, y1).
  void PaintGround(int x0, int y0, int x1, int y1, std::uint8_t code) {
    for (int cy = y0 / 4; cy < (y1 + 3) / 4; ++cy)
      for (int cx = x0 / 4; cx < (x1 + 3) / 4; ++cx) m.field.ground.bytes[cy * kGroundColumns + cx] = code;
  }

  std::unique_ptr<MatchContext> ctx_;
  RecordingServices services;

 public:
  MatchContext& m;
};

}  // namespace fieldtest
