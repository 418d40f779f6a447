#pragma once

#include <QImage>
#include <QSize>

namespace orbitdeck {

// The backdrop's picture as the shader path draws it, made on the CPU for a scene that runs no
// shaders: `picture` scaled to cover `size` (in points), enlarged by `enlargement` about its
// centre, its saturation raised by a tenth, and blurred as Qt's FastBlur of `radius` points blurs
// it (halved copies of the picture mixed by the radius), so that both renderers show the same
// colours. Above FastBlur's 64 a reduced copy is blurred at 64, as the shader path does. The
// result has `pixels` (the size in device pixels) and is read from the blurred copies as a
// texture stretched over them would be. Opaque when the picture is. Null for a null picture or
// an empty size.
QImage blurWallpaper(const QImage& picture, QSize size, qreal enlargement, qreal radius,
                     QSize pixels);

} // namespace orbitdeck
