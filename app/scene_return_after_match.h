// The way back from a match to the season, run once by the sequencer's
// after-match step.
#pragma once

// Rebuilds the season's menus and shortcut bar, opens the screen the season
// goes on with (the school screen after a practice match, the tournament
// table after a tournament game), asks for the scene that follows and
// lets the open information screens redraw themselves.
void Scene_ReturnAfterMatch();
