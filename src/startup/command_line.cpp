/*
 * Turns the arguments and the terminal type into a StartDecision: either the dialogue runs, or a
 * text goes to one of the two output streams with an exit status. DecideStart picks the outcome
 * and small helpers build it. Nothing is printed here, and only TerminalTypeFromEnvironment reads
 * process state.
 */
#include "startup/command_line.h"

#include <cstdlib>
#include <utility>

#include "base/call_words.h"
#include "base/printable_text.h"

namespace kk {
namespace {

// The empty test comes first because argument[0] needs a character to read.
bool IsFileName(std::string_view argument) { return !argument.empty() && argument[0] != '-'; }

StartDecision Print(std::string text) { return {false, 0, std::move(text), {}, {}}; }

StartDecision Refuse(std::string line) { return {false, kBadUsageStatus, {}, std::move(line), {}}; }

StartDecision RefuseArgument(const Messages& texts, std::string_view argument) {
  return Refuse("koordkonv: " + Fill(texts.unknownArgument, {PrintableText(argument)}) + "\n");
}

}  // namespace

StartDecision DecideStart(std::span<const std::string_view> arguments,
                          std::optional<std::string_view> term, std::string_view version,
                          const Messages& texts) {
  const bool startFile = arguments.size() == 1 && IsFileName(arguments[0]);
  if (!arguments.empty() && !startFile) {
    // The refusal names the first argument out of place.
    const std::string_view first = arguments[0];
    // For `a b` this names a; `--help b` passes here and the next check names b.
    if (!AsksForHelp(first) && !AsksForVersion(first)) return RefuseArgument(texts, first);
    if (arguments.size() > 1) return RefuseArgument(texts, arguments[1]);
    if (AsksForHelp(first)) return Print(HelpText(texts, version));
    return Print("koordkonv " + std::string(version) + "\n" + std::string(texts.licenceLine));
  }
  // Help and version have returned by now, so they work on a dumb terminal too. An unset TERM
  // compares unequal and the dialogue runs.
  if (term == "dumb") {
    return Refuse("koordkonv: " + std::string(texts.dumbTerminal) + "\n");
  }
  return {true, 0, {}, {}, startFile ? std::string(arguments[0]) : std::string()};
}

std::string HelpText(const Messages& texts, std::string_view version) {
  return Fill(texts.help, {version});
}

std::string UnwrittenTextLine(const Messages& texts, std::string_view reason) {
  return "koordkonv: " + Fill(texts.outputNotWritten, {PrintableText(reason)}) + "\n";
}

std::optional<std::string_view> TerminalTypeFromEnvironment() {
  const char* term = std::getenv("TERM");
  // A string_view must not be built from a null pointer.
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace kk
