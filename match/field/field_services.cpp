// The default field services: the scorebook calls go to the match's
// records, the rest do nothing.
#include "match/field/field_services.h"

#include "match/context.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/running.h"

void FieldServices::PlaySound(MatchContext&, FieldSound) {}
// The scorebook and statistics go to the match's records.
void FieldServices::SetPlayCode(MatchContext& m, int hitType) { m.services.records->SetPlayCode(m, hitType); }
void FieldServices::ClearBatterCell(MatchContext& m) { m.services.records->ClearBatterCell(m); }
void FieldServices::CountRunnerPutOut(MatchContext& m, int tallyIndex) {
  m.services.records->CountRunnerPutOut(m, tallyIndex);
}
void FieldServices::StartHomeRunTrot(MatchContext& m) { Runner_StartHomeRunTrot(m); }
void FieldServices::RechooseChaserAfterPass(MatchContext& m) { Field_ChooseInterceptor(m); }

FieldServices& field::Services(MatchContext& m) {
  static FieldServices none;
  return m.field.services != nullptr ? *m.field.services : none;
}
