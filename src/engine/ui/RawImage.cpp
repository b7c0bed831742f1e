/*
 * Draws one texture over the whole rectangle, using the greyscale copy when the material is grey.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIPainter.h"

namespace eng {

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("texture", texture);
}

void RawImage::Paint(UIPainter& painter) {
    const UIRect r = rectTransform().rect();
    const Color c = ShadedColor();
    if (texture) {
        const bool grey = material() && material()->grey;
        const Texture* t = grey ? painter.renderer().LoadGreyImage(texture->file())
                                : painter.renderer().LoadImage(texture->file());
        // When the renderer returns no texture, control falls through to the plain fill, so the
        // element still shows its colour.
        if (t) return painter.DrawTexture(*t, r, c);
    }
    painter.FillRect(r, c);
}

}  // namespace eng
