// The animation counter: one step per repaint of the school map's practice
// scene and of the ending's panorama. One counter for both (only one of
// them runs at a time); each restarts it when it starts.
#pragma once

#include <cstdint>

std::uint32_t& Anim_Tick();
