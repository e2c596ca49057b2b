#pragma once
// Align: how UiSaveAreaAnchor keeps an element inside the safe area and below the banner.

namespace cellbreak::screen {

enum class Align { None = 0, Top = 1, Bottom = 2, Full = 3, FullScreen = 4 };

}  // namespace cellbreak::screen
