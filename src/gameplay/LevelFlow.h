#pragma once

#include <cstdint>

namespace QVBaseCore {

// Where a level stands, and every change of it: the one owner of SceneManager's flags. Each
// transition is named after what happened and is called by SceneManager where it happens; the
// flags are read-only everywhere else (SceneManager shows them under their own names).
//
// The state has independent parts, because the game lets them overlap:
//   placed views  top and bottom, each placed or not: cleared together when a level is
//                 requested, set one by one as they arrive in either order;
//   side          the view being played, top or bottom: kept while the next level loads;
//   moving down   the camera's tween to the bottom view runs: it ends on its own, even when the
//                 level ends and the next one rises to the top meanwhile;
//   drop asked    the player asked the current view's cup to drop (also between levels, when
//                 there is no cup; the next level's views clear it);
//   begun         both views were placed and the level hasn't ended.
//
// Transitions (each line: event -> effect):
//   OnLoadLevel      views requested           -> no view placed
//   OnViewPlaced     a view arrived            -> that view placed
//   OnLevelReady     both views placed         -> begun; drop not asked
//   OnRiseToTop      camera rises to the top   -> side top
//   OnDropAsked      tap or drag on the field  -> drop asked, once per view (false if it was)
//   OnMoveDown       top phase collected       -> side bottom; drop not asked; moving down
//   OnCameraDown     the move down is over     -> not moving down
//   OnBeginGame      (by hand)                 -> begun
//   OnLevelEnd       level ended               -> not begun; drop not asked
//
// Stage() reads the whole as the step of a level's life it is in. After the pour the bottom
// count and the screens carry the level on (star show, result or failure): those steps are
// theirs, and here the level stays in BottomDropping until it ends.
class LevelFlow {
  public:
    enum class Stage : uint8_t {
        Loading,         // a view is still missing
        TopWaiting,      // top view in place, waiting for the drop
        TopDropping,     // the shooting cup tips and fires; the collecting cup collects
        MovingDown,      // the camera moves down to the bottom view
        BottomWaiting,   // bottom view, waiting for the drop
        BottomDropping,  // the collecting cup pours; the bottom counts
    };

    // A read-only view of one flag, read like a field (`if (scene->isOnDrop)`).
    class Flag {
      public:
        using Reader = bool (LevelFlow::*)() const;
        Flag(const LevelFlow& flow, Reader read) : flow_(&flow), read_(read) {}
        Flag(const Flag&) = delete;
        Flag& operator=(const Flag&) = delete;
        operator bool() const { return (flow_->*read_)(); }

      private:
        const LevelFlow* flow_;
        Reader read_;
    };

    bool isTopLoadSuccess() const { return topPlaced_; }
    bool isBottomLoadSuccess() const { return bottomPlaced_; }
    bool isLevelReady() const { return topPlaced_ && bottomPlaced_; }
    bool CurrentIsTop() const { return top_; }
    bool isOnMoveAnimation() const { return movingDown_; }
    bool isOnDrop() const { return dropAsked_; }
    bool isBegin() const { return begun_; }

    Stage stage() const {
        if (!isLevelReady()) return Stage::Loading;
        if (movingDown_) return Stage::MovingDown;
        if (top_) return dropAsked_ ? Stage::TopDropping : Stage::TopWaiting;
        return dropAsked_ ? Stage::BottomDropping : Stage::BottomWaiting;
    }

    void OnLoadLevel() { topPlaced_ = bottomPlaced_ = false; }
    void OnViewPlaced(bool top) { (top ? topPlaced_ : bottomPlaced_) = true; }
    void OnLevelReady() {
        begun_ = true;
        // A tap while the views were loading asked for a drop with no cup to tip; the new
        // level's first view must still take its drop.
        dropAsked_ = false;
    }
    void OnRiseToTop() { top_ = true; }
    // True when this asks for the drop; false when the current view's drop was asked already.
    bool OnDropAsked() {
        if (dropAsked_) return false;
        dropAsked_ = true;
        return true;
    }
    void OnMoveDown() {
        top_ = false;
        dropAsked_ = false;
        movingDown_ = true;
    }
    void OnCameraDown() { movingDown_ = false; }
    void OnBeginGame() { begun_ = true; }
    void OnLevelEnd() {
        begun_ = false;
        dropAsked_ = false;
    }

  private:
    bool topPlaced_ = false;
    bool bottomPlaced_ = false;
    bool top_ = true;
    bool movingDown_ = false;
    bool dropAsked_ = false;
    bool begun_ = false;
};

}  // namespace QVBaseCore
