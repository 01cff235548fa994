#pragma once

class QStyle;

namespace tavrel::platform {

// The application's style, but a line edit's panel (its background and frame) is drawn from a
// picture kept per size, state, palette and pixel ratio. The style's own drawing of the
// rounded, antialiased frame costs more than everything else in repainting a field whose text
// changed; fields rewritten on most changes of the value (kLiveText) take it. The same style
// for every caller; null when the application's style cannot be made again by its name.
QStyle* PanelCacheStyle();

// Such a style over base, which it takes.
QStyle* MakePanelCacheStyle(QStyle* base);

}  // namespace tavrel::platform
