// The walk of a point in unit steps to the edge of the field picture, as
// repeated floating-point additions, with long runs of those additions
// taken at once where every one of them rounds alike.
#pragma once

#include <cstdint>

// Adds (ux, uy) to (x, y) until the point lies outside 0..kFieldWidth by
// 0..kFieldHeight (tested before each addition), at most maxSteps times.
// Gives exactly what the plain loop of additions gives.
void Field_WalkToEdge(double& x, double& y, double ux, double uy, std::int64_t maxSteps);

// The plain loop, for comparison.
void Field_WalkToEdgeStepwise(double& x, double& y, double ux, double uy, std::int64_t maxSteps);
