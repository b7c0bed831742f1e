#pragma once

#include <vector>

#include "engine/ui/EnabledRegistry.h"

namespace eng {

class GameObject;
class UIPainter;

// Something drawn as a layer of its own among the canvas layers, at its own sorting order (a
// particle system under a canvas). The canvas drawer paints it in the space of its object,
// placed by the root canvas above that object, and needs to know nothing else of it.
//
// An implementation is listed while enabled: ListInCanvas(true) in OnEnable, false in
// OnDisable; destruction unlists it.
class CanvasLayer {
  public:
    // The listed layers, in the order they were listed.
    static const std::vector<CanvasLayer*>& Listed() {
        return EnabledRegistry<CanvasLayer>::List();
    }

    // True when it has something to draw under a canvas now; the drawer skips it otherwise.
    virtual bool DrawsInCanvas() const = 0;
    // Its place among the canvas layers (as Canvas::sortingOrder).
    virtual int canvasSortingOrder() const = 0;
    // The object it is drawn at: under a canvas whenever DrawsInCanvas() is true.
    virtual GameObject& canvasObject() = 0;
    // Paints it; the painter maps the object's local space to the output.
    virtual void PaintInCanvas(UIPainter& painter) = 0;

  protected:
    CanvasLayer() = default;
    ~CanvasLayer() { entry_.Remove(this); }
    void ListInCanvas(bool listed) {
        if (listed)
            entry_.Add(this);
        else
            entry_.Remove(this);
    }

  private:
    EnabledRegistry<CanvasLayer> entry_;
};

}  // namespace eng
