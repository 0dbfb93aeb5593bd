// The names of the special skills, the one list of them: the detail
// screen's icon captions, the skill plates and the reports that name a
// skill all read it. Skill 0 is "なし" (a free slot).
#pragma once

constexpr int SKILL_NAME_COUNT = 54;  // 0 and the skills 1..53

// The name in UTF-8 (for tools and tests); null outside 0..53.
const char* Skill_NameUtf8(int skill);
// The name as the program shows it (CP932); null outside 0..53.
const char* Skill_Name(int skill);
