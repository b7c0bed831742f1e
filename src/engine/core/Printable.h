#pragma once

#include <string>
#include <string_view>

namespace eng {

// `text` safe to put on one line of a log, a report or a message on the terminal: a newline or
// carriage return becomes \n or \r, a backslash stays as it is, and every other control
// character (escape sequences included) becomes \xNN. Tabs and UTF-8 pass through, so a
// readable path reads the same.
std::string Printable(std::string_view text);

}  // namespace eng
