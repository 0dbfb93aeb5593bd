#include "screens/commands/meeting_rules.h"
