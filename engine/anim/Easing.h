#pragma once
// Easing curves: pure functions of t in [0, 1] returning the eased fraction.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, OutElastic, OutBounce };

float Evaluate(Ease ease, float t);

namespace easing {
float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float OutBack(float t);
float OutElastic(float t);
float OutBounce(float t);
}  // namespace easing

}  // namespace engine
