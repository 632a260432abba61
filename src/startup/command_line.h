#pragma once
// What the command line asks for before the dialogue starts. Pure: it is
// given the arguments and the terminal type and says what to print and how
// to end; the caller does the printing, before anything touches the terminal.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/call_words.h"
#include "messages/messages.h"

namespace kk {

struct StartDecision {
  bool runDialogue = false;  // true: no argument or one file name, a usable terminal type
  int exitStatus = 0;        // the status to end with when not running the dialogue
  std::string standardOutput;
  std::string standardError;
  // The one file name the dialogue was started with (UTF-8, as given): a
  // file dropped on the program, "Open with", `koordkonv PUNKTE.TXT`; a
  // folder is the folder to start in.
  std::string startFile;
};

// Decides from the arguments after the program name and the value of TERM
// (nullopt when unset). `--help` and `--version`, or `-h` and `-V`, each
// alone, print to standard output and end with 0, also on a dumb terminal;
// one argument that is no option (does not begin with "-") is a file name
// that the dialogue starts with; any other argument is one line on standard
// error and status 2; with no argument or a file name, TERM=dumb is one line
// on standard error and status 2, and anything else runs the dialogue.
// `version` is the program's version number ("1.0.0"). Every text is in the
// language of `texts`.
StartDecision DecideStart(std::span<const std::string_view> arguments,
                          std::optional<std::string_view> term, std::string_view version,
                          const Messages& texts);

// The status of a run whose help or version text could not be written (a
// full disk, a closed pipe).
inline constexpr int kUnwrittenTextStatus = 1;

// The line for standard error when standard output refused the text;
// `reason` is the system's word for why.
std::string UnwrittenTextLine(const Messages& texts, std::string_view reason);

// The value of TERM in this process's environment; nullopt when unset.
std::optional<std::string_view> TerminalTypeFromEnvironment();

// The usage text `--help` prints, in the language of `texts`.
std::string HelpText(const Messages& texts, std::string_view version);

}  // namespace kk
