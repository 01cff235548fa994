#pragma once

class QPainter;
class QPalette;
class QRect;
class QStyle;

namespace tavrel::platform {

// The application's style, but a line edit's panel (its background and frame, and the outline
// of FieldOutline) is drawn from a picture kept per size, state, palette and pixel ratio. The
// style's own drawing of the rounded, antialiased frame costs more than everything else in
// repainting a field whose text changed; fields rewritten on most changes of the value
// (kLiveText) take it. The same style for every caller; null when the application's style
// cannot be made again by its name.
QStyle* PanelCacheStyle();

// Such a style over base, which it takes.
QStyle* MakePanelCacheStyle(QStyle* base);

// Whether style draws the outline of FieldOutline with a line edit's panel.
bool DrawsFieldOutline(const QStyle* style);

// Styles draw a field's frame a shade darker than the window; in a dark palette that is as dark
// as the field and the field's bounds vanish. This outline, drawn over the frame of an unfocused
// framed field in such a palette, keeps them in sight.
bool NeedsFieldOutline(const QPalette& palette, bool framed, bool focused);
void FieldOutline(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace tavrel::platform
