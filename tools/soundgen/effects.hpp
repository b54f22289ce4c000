// The short sound effects. Each returns a mono buffer that starts and ends silent;
// loudness is set afterwards by the clip catalogue.
#pragma once

#include "soundgen/synth.hpp"

namespace soundgen {

[[nodiscard]] Buffer renderButtonClick();
[[nodiscard]] Buffer renderLoginButtonClick();
[[nodiscard]] Buffer renderCloseBlip();
[[nodiscard]] Buffer renderLineChime();
[[nodiscard]] Buffer renderBigLineChime();
[[nodiscard]] Buffer renderLightningZap();
[[nodiscard]] Buffer renderBombBoom();
[[nodiscard]] Buffer renderGoldBallCoins();
[[nodiscard]] Buffer renderCannotGoOn();
[[nodiscard]] Buffer renderLevelUpFanfare();
[[nodiscard]] Buffer renderHammerKnock();
[[nodiscard]] Buffer renderMoveWhoosh();
[[nodiscard]] Buffer renderMoveBackRewind();
[[nodiscard]] Buffer renderCoinReceived();
// The special balls (special_effects.cpp).
[[nodiscard]] Buffer renderScoreBallSparkle();
[[nodiscard]] Buffer renderFreezeBallShimmer();
[[nodiscard]] Buffer renderDestroyBallSweep();
[[nodiscard]] Buffer renderArmourBallClank();
[[nodiscard]] Buffer renderDevilBallCackle();
[[nodiscard]] Buffer renderDiscolorBallSweep();
[[nodiscard]] Buffer renderJumpBallBoing();
[[nodiscard]] Buffer renderFrostBallCrackle();
[[nodiscard]] Buffer renderCobwebBallStretch();
[[nodiscard]] Buffer renderSplitBallPop();

} // namespace soundgen
