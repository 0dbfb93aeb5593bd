// Tactical tendencies of the directors' match copies: lowered once when a
// match starts, raised by every order a human director gives, so that the
// copy comes to describe how that director manages.
#pragma once

#include "match/context.h"

// Lowers each of the director's 22 tendency fields by 10, modulo the
// field's width.
void Siai_ResetDirectorMatchFields(DirectorRecord& director);

// Raises the tendencies behind the orders of this pitch for the sides that
// humans manage (both sides in an internet match), then caps every
// tendency of a raised copy at 100.
void Siai_LearnOrderTendencies(MatchContext& m);

// The 22 tendency fields of a DirectorRecord, in record order.
enum DirectorTendency : int {
  TEND_TAKE,
  TEND_BUNT_RECORD,
  TEND_HIT_AND_RUN,
  TEND_BUNT,
  TEND_SQUEEZE,
  TEND_AIM_RIGHT,
  TEND_CONTACT_SWING,
  TEND_POWER_SWING,
  TEND_SIT_STRAIGHT,
  TEND_SIT_BREAKING,
  TEND_SPARE_64,
  TEND_PITCH_OUT,
  TEND_WALK,
  TEND_STEAL_ALERT,
  TEND_LONG_HIT_ALERT,
  TEND_MANY_STRAIGHT,
  TEND_MANY_BREAKING,
  TEND_SHIFT,
  TEND_PINCH_HITTER,
  TEND_PINCH_RUNNER,
  TEND_PITCHER_CHANGE,
  TEND_SPARE_72,
  TEND_COUNT,
};

unsigned Director_Tendency(const DirectorRecord& d, DirectorTendency t);
void Director_SetTendency(DirectorRecord& d, DirectorTendency t, unsigned value);
