#pragma once

#include <string>
#include <variant>
#include <vector>

namespace QVBaseCore {

// A replayable input script: plain text, one action per line,
//   <seconds> down|move|up <x> <y>     pointer in pixels of the 540 x 960 window
//   <seconds> key <name>               a key press, by SDL's key name ("Space", "Left", ...)
//   <seconds> keydown|keyup <name>     a key going down (held) or coming up
//   <seconds> pad <button>             a pad button's press, by SDL's name ("a", "start", ...)
//   <seconds> paddown|padup <button>   a pad button going down (held) or coming up
//   <seconds> axis <axis> <value>      a pad stick or trigger ("leftx", ...) at -1..1
//   <seconds> focus lost|gained
//   <seconds> quit
//   0 ads by-hand                      advertisements wait for a press on their close mark,
//                                      as in a window (a person's recorded run replays so)
// with seconds counted from the start on the real (virtual) clock; '#' starts a comment.
class InputScript {
  public:
    struct Action {
        enum class Kind {
            Down,
            Move,
            Up,
            Key,
            KeyDown,
            KeyUp,
            PadPress,
            PadDown,
            PadUp,
            Axis,
            FocusLost,
            FocusGained,
            Quit
        };
        double time = 0;
        Kind kind = Kind::Down;
        float x = 0, y = 0;
        std::string key;  // Kind::Key, KeyDown, KeyUp; the pad button or axis of the Pad kinds
        float value = 0;  // Kind::Axis
        int line = 0;
    };

    // Longer scripts are refused: a script is typed or generated, never this big.
    static constexpr size_t kMaxBytes = 1 << 20;

    // The actions in time order (stable for equal times), or an error naming the line.
    static std::variant<InputScript, std::string> Parse(const std::string& text);
    // Parse of a regular file's text of at most kMaxBytes; errors name the file.
    static std::variant<InputScript, std::string> Load(const std::string& path);

    // Actions due at or before `now` that have not been handed out yet.
    std::vector<Action> Due(double now);
    bool Finished() const { return next_ >= actions_.size(); }
    const std::vector<Action>& actions() const { return actions_; }
    // The script holds "0 ads by-hand": its run's advertisements close only when pressed.
    bool adsClosedByHand() const { return adsClosedByHand_; }

  private:
    std::vector<Action> actions_;
    size_t next_ = 0;
    bool adsClosedByHand_ = false;
};

}  // namespace QVBaseCore
