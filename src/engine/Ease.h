#pragma once

namespace eng {

// The standard Penner easing set (Back overshoots by 1.70158; Elastic has period 0.3,
// 0.45 for InOut). Names read "how it starts / how it ends".
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]; exactly 0 at t <= 0 and exactly 1 at t >= 1,
// so a tween always lands on its end value. Back and Elastic leave [0, 1] in between.
float EaseEvaluate(Ease ease, float t);

}  // namespace eng
