// The ending's authored texts (ending_texts.texts) cut into the lists the
// career choices index.
#pragma once

#include "screens/ending/career.h"

const EndingTexts& Ending_Texts();
