// Where "［ チーム情報 ］" draws, shared by the screen and the forge that
// paints the labels of its backgrounds ("team_i\Tm_bgl", "team_i\Tm_bgr").
// Constants only, so that the art kit can include it without the screens.
#pragma once

namespace team_layout {

// The left half, "team_i\Tm_bgl" (320 x 423) at (0, 0). Labels stand at
// x = kLabelX, the figures from kValueX.
constexpr int kLeftWidth = 320, kLeftHeight = 423;
constexpr int kLabelX = 10;
constexpr int kValueX = 84;
constexpr int kNameY = 10;               // the school name, 196 x 14 from x 12
constexpr int kRegionX = 214, kRegionY = 9;       // "pvlist\Pfscse03" 24 x 16
constexpr int kPrefectureX = 242, kPrefectureY = 9;  // "team_i\Gs_TDFK" 64 x 16
constexpr int kHeadY = 38;        // "部長": the name from the master lists
constexpr int kDirectorY = 58;    // "監督"
constexpr int kReputationY = 84;  // "評判": grade letter, then a 3-digit field at + 22
constexpr int kBudgetY = 104;     // "部費": a 4-digit field
constexpr int kMembersY = 130;    // "部員": 3rd, 2nd, 1st year and the sum, 16 px apart
constexpr int kMemberStep = 16;
constexpr int kMemberLabelX = 84, kMemberValueX = 116;
constexpr int kManagersLabelX = 160, kManagersValueX = 252;  // "マネージャー", row of the third years
constexpr int kCountsY = 202;                                 // "部の記録": four 3-digit fields
constexpr int kCountsX[4] = {84, 140, 196, 252};
constexpr int kSpringY = 228, kSummerY = 248;  // "春" / "夏": "出場" and "優勝" with "%d(%d)"
constexpr int kAppearLabelX = 84, kAppearX = 112, kTitleLabelX = 184, kTitleX = 212, kResultWidth = 56;
constexpr int kMatchHeadY = 276;  // "試合" "勝" "敗" "分" over the columns
constexpr int kMatchY[4] = {296, 316, 336, 356};  // "今年", "今年２", "通算", "ネット"
constexpr int kMatchX[4] = {100, 152, 204, 256};  // 4-digit fields, 32 px wide

// The right half: "team_i\Tm_bgr" (316 x 399, one frame per page kind) at
// (320, 24) under the tabs.
constexpr int kRightX = 320, kRightY = 24, kRightWidth = 316, kRightHeight = 399;
// Page 0: the chart frame and the totals in two columns of five and four.
constexpr int kChartX = 332, kChartY = 30;
constexpr int kTotalsY = 268, kTotalsStep = 22;
constexpr int kTotalsLabelX[2] = {334, 484};
constexpr int kTotalsValueRight[2] = {470, 622};  // right edge of the figures
// Pages 2 and 3: ten years in two rows of five.
constexpr int kYearX = 334, kYearStepX = 58, kYearY[2] = {96, 236}, kYearMarkDy = 20;
constexpr int kSummerHeadingX = 334, kSummerHeadingY = 36;  // "team_i\Gs_bar4"
// Page 4: five rows 64 px apart from y 79.
constexpr int kItemY = 79, kItemStep = 64;
constexpr int kItemPictureX = 326, kItemNameX = 392, kItemDateX = 506;

}  // namespace team_layout
