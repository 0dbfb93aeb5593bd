/*
 * Defines both opponent pointers, null until a school is bound.
 */
#include "season/message.h"

const SchoolRecord* MsgText_OpponentSchool = nullptr;
const PlayerRecord* MsgText_OpponentPlayers = nullptr;
