// The default field services (the scorebook calls go to the match's
// records, the rest do nothing) and the message-box notice.
#include "match/field/field_services.h"

#include <string>

#include "match/context.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/running.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

void FieldServices::PlaySound(MatchContext&, FieldSound) {}
// The scorebook and statistics go to the match's records.
void FieldServices::SetPlayCode(MatchContext& m, int hitType) { m.services.records->SetPlayCode(m, hitType); }
void FieldServices::ClearBatterCell(MatchContext& m) { m.services.records->ClearBatterCell(m); }
void FieldServices::CountRunnerPutOut(MatchContext& m, int tallyIndex) {
  m.services.records->CountRunnerPutOut(m, tallyIndex);
}
void FieldServices::StartHomeRunTrot(MatchContext& m) { Runner_StartHomeRunTrot(m); }
void FieldServices::RechooseChaserAfterPass(MatchContext& m) { Field_ChooseInterceptor(m); }

void FieldServices::Notice(MatchContext&, const char* caption, const char* text) {
  std::string line = caption;
  if (text != nullptr && text[0] != '\0') {
    line += ": ";
    line += text;
  }
  line += '\n';
  OutputDebugStringA(line.c_str());
}

void FieldServicesWithBox::Notice(MatchContext&, const char* caption, const char* text) {
  MessageBoxA(nullptr, text, caption, MB_OK);
}

FieldServices& field::Services(MatchContext& m) {
  static FieldServices none;
  return m.field.services != nullptr ? *m.field.services : none;
}
