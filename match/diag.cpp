/*
 * Files each pitch by ball-strike count and control rating, and again in the zone tables when it
 * was in the zone, then merges such totals cell by cell. Pitches of one plate appearance must come
 * in order, because a flag carries over between calls.
 */
#include "match/diag.h"

#include <algorithm>

namespace {

template <typename T, std::size_t N>
void AddArray(T (&a)[N], const T (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) a[i] += b[i];
}

template <typename T, std::size_t N, std::size_t M>
void AddArray(T (&a)[N][M], const T (&b)[N][M]) {
  for (std::size_t i = 0; i < N; ++i) AddArray(a[i], b[i]);
}

}  // namespace

// threeBallsSeen is not merged: it follows the plate appearance under way and is no total.
void MatchDiagnostics::Add(const MatchDiagnostics& o) {
  AddArray(pitches, o.pitches);
  AddArray(inZone, o.inZone);
  AddArray(controlPitches, o.controlPitches);
  AddArray(controlInZone, o.controlInZone);
  hitByPitch += o.hitByPitch;
  plateAppearances += o.plateAppearances;
  threeBalls += o.threeBalls;
  AddArray(unlooked, o.unlooked);
  AddArray(orderSwings, o.orderSwings);
  AddArray(read, o.read);
  AddArray(misread, o.misread);
  AddArray(intentional, o.intentional);
  AddArray(swings, o.swings);
  AddArray(contact, o.contact);
  AddArray(muffDraws, o.muffDraws);
  AddArray(muffs, o.muffs);
  zeroDefenceDraws += o.zeroDefenceDraws;
  muffsLoose += o.muffsLoose;
  muffsChargedOnFly += o.muffsChargedOnFly;
  muffsChargedAfterBounce += o.muffsChargedAfterBounce;
  muffsOutfieldNotCharged += o.muffsOutfieldNotCharged;
  muffsDeflected += o.muffsDeflected;
}

void Diag_Pitch(MatchDiagnostics& d, int balls, int strikes, int control, bool inZone, bool hitByPitch) {
  const int b = std::clamp(balls, 0, 3);
  const int s = std::clamp(strikes, 0, 2);
  // A control of 18 lands in cell 15, a negative one in cell 0.
  const int c = std::clamp(control, 0, MatchDiagnostics::kControls - 1);
  ++d.pitches[b][s];
  ++d.controlPitches[c];
  if (inZone) {
    ++d.inZone[b][s];
    ++d.controlInZone[c];
  }
  if (hitByPitch) ++d.hitByPitch;
  if (b == 0 && s == 0) {
    ++d.plateAppearances;
    d.threeBallsSeen = false;
  }
  // Fouls can repeat a 3-2 count, so the flag lets only the first pitch at three balls count.
  if (b == 3 && !d.threeBallsSeen) {
    d.threeBallsSeen = true;
    ++d.threeBalls;
  }
}
