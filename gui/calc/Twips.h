#pragma once
// Window positions described in twips (1/1440 inch) at the screen's 96 dots per inch.

namespace lathpad {

constexpr int TwipsToPixels(int twips) { return twips * 96 / 1440; }

}  // namespace lathpad
