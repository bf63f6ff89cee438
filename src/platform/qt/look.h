#pragma once
// The program's own colours. Its windows paint their backgrounds in fixed colours (pale green, yellow,
// cyan), so the text on them must keep the dark colours of a light palette: a dark desktop scheme would
// give white lettering on pale ground. The standard palette of the style is pinned at start-up.

namespace pelvane {

// Sets the application palette to the style's standard (light) palette, every role of it, so that
// neither the desktop's scheme nor a later change of it reaches the windows.
void pinStandardPalette();

}  // namespace pelvane
