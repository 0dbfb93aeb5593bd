// Entry points of the network mode that are not built yet.
#pragma once

int Net_CreateSocketWindow(int create);
int Net_ExchangeTeamData();
