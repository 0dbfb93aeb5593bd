// Frozen trigonometry of the match.
//
// The field works in whole degrees and turns them into radians with fixed
// constants. Every sine, cosine and tangent the match needs is read from
// tables of correctly rounded doubles (generated once by gen_trig_tables.py),
// so no maths library takes part and two machines compute the same match.
#pragma once

// Polar helpers: sin / cos of (k x 0.017444444444444446), k = 0..89.
double Trig_FieldSin(int k);
double Trig_FieldCos(int k);

// Ball flight: sin / cos of (a / 360 x 3.14159 x 2) for a whole angle a in
// -360..360 (negative angles by symmetry, which is exact).
double Trig_FlightSin(int a);
double Trig_FlightCos(int a);

// Batted-ball direction: sin / cos of (k x 3.14159 / 180), k = 0..89.
double Trig_DirSin(int k);
double Trig_DirCos(int k);

// tan of k whole degrees, k = 0..89 (tan 0 = 0, tan 45 = 1).
double Trig_TanDegree(int k);
