// The fixture of the events' own tests: a new season game of the rich club
// (four managers, all of them girls), the plug-in context bound over the
// game's records. Each test's Cast() then sets up the people its pickers
// read; CountBox, given to an outcome as its error box, counts into Boxes().
#pragma once

#include "data/game_state.h"
#include "plugin/support/context.h"
#include "tests/plugin/record_differ.h"
#include "tests/season/event_test_util.h"
#include "tests/season/season_world_fixture.h"

namespace evltest {

class RichClubTest : public evttest::EventTest {
 public:
  void SetUp() override {
    EventTest::SetUp();
    seasontest::SeasonWorld w;
    w.own_managers = 4;
    w.female_managers = 4;
    seasontest::NewSeasonGame(w);
    ctx_ = GameContext(Game_State());
    Boxes() = 0;
    Cast();
  }

  static int& Boxes() {
    static int boxes = 0;
    return boxes;
  }
  static void CountBox() { ++Boxes(); }

  EvlContext ctx_;

 protected:
  virtual void Cast() = 0;
};

}  // namespace evltest
