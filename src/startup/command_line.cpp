#include "startup/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kk {
namespace {

bool AsksForHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool AsksForVersion(std::string_view argument) {
  return argument == "--version" || argument == "-V";
}

// What a UTF-8 lead byte promises: the length of its character, the bits
// of the code point it carries and the least code point of that length
// (below it the form is overlong). Length 0: the byte starts no character.
struct Utf8Lead {
  std::size_t length = 0;
  std::uint32_t bits = 0;
  std::uint32_t least = 0;
};

Utf8Lead LeadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, byte & 0x0Fu, 0x800};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, byte & 0x07u, 0x10000};
  return {};
}

// The length of the well-formed UTF-8 character `text` starts with, or 0;
// `codePoint` receives its code point.
std::size_t DecodeOne(std::string_view text, std::uint32_t& codePoint) {
  const Utf8Lead lead = LeadOf(static_cast<std::uint8_t>(text[0]));
  if (lead.length == 0 || text.size() < lead.length) return 0;
  codePoint = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lead.least || codePoint > 0x10FFFF || surrogate) return 0;
  return lead.length;
}

// The argument as it may be echoed to a terminal: control characters (C0,
// DEL, C1) and bytes that are no UTF-8 become '?', so that an argument cannot
// move the cursor or change the terminal.
std::string Printable(std::string_view argument) {
  std::string out;
  while (!argument.empty()) {
    const auto byte = static_cast<std::uint8_t>(argument[0]);
    if (byte < 0x80) {
      out += byte >= 0x20 && byte != 0x7F ? static_cast<char>(byte) : '?';
      argument.remove_prefix(1);
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = DecodeOne(argument, codePoint);
    if (length == 0 || codePoint < 0xA0) {
      out += '?';
      argument.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    out += argument.substr(0, length);
    argument.remove_prefix(length);
  }
  return out;
}

StartDecision Print(std::string text) { return {false, 0, std::move(text), {}}; }

StartDecision Refuse(std::string line) { return {false, kBadUsageStatus, {}, std::move(line)}; }

StartDecision RefuseArgument(std::string_view argument) {
  return Refuse("koordkonv: unbekanntes Argument / unknown argument: " + Printable(argument) +
                " (koordkonv --help)\n");
}

}  // namespace

StartDecision DecideStart(std::span<const std::string_view> arguments,
                          std::optional<std::string_view> term, std::string_view version) {
  if (!arguments.empty()) {
    // The refusal names the first argument out of place.
    const std::string_view first = arguments[0];
    if (!AsksForHelp(first) && !AsksForVersion(first)) return RefuseArgument(first);
    if (arguments.size() > 1) return RefuseArgument(arguments[1]);
    if (AsksForHelp(first)) return Print(HelpText(version));
    return Print("koordkonv " + std::string(version) + "\n");
  }
  if (term == "dumb") {
    return Refuse(
        "koordkonv: braucht ein Terminal, das den Cursor setzen kann, nicht TERM=dumb / "
        "needs a terminal that can place the cursor, not TERM=dumb\n");
  }
  return {true, 0, {}, {}};
}

std::string HelpText(std::string_view version) {
  const std::string v(version);
  return "koordkonv " + v +
         " – vermessene Punkte in KOR- oder ASC-Punktdateien umwandeln\n"
         "\n"
         "Aufruf:  koordkonv\n"
         "         koordkonv < tasten.txt\n"
         "         koordkonv -h | --help | -V | --version\n"
         "\n"
         "koordkonv liest eine Textdatei mit einem Punkt je Zeile (Punktnummer,\n"
         "Rechtswert, Hochwert und Höhe in festen Spalten) und schreibt eine KOR- oder\n"
         "ASC-Punktdatei. Weitere Optionen gibt es nicht: Das Programm fragt alles im\n"
         "Dialog ab (Eingabedatei, Format, neue Datei, Spalten der Felder) und braucht\n"
         "dafür ein Terminal von mindestens 80 Spalten und 25 Zeilen.\n"
         "\n"
         "Die Tasten können auch aus einer Datei kommen: koordkonv < tasten.txt nimmt\n"
         "jedes Zeichen als eine Taste und ein Zeilenende als Enter.\n"
         "\n"
         "Exit-Status:\n"
         "    0  normales Ende; ebenso Esc im Formatmenü und eine andere Taste als\n"
         "       Ü oder A, wenn die neue Datei schon da ist\n"
         "    1  die Tasten aus Datei oder Pipe endeten vor dem Ende des Dialogs;\n"
         "       oder dieser Text ließ sich nicht schreiben\n"
         "    2  falscher Aufruf, oder TERM=dumb\n"
         "   53  „Datei nicht da!“: die Eingabedatei gibt es nicht\n"
         "    n  Haltemeldung „Error n at pgm-ctr: p“, etwa 61 Datenträger voll,\n"
         "       75 Eingabedatei als neue Datei genannt\n"
         "  130  Strg+C\n"
         "128+N  beendet durch Signal N\n"
         "\n"
         "koordkonv " +
         v +
         " – converts surveyed points into KOR or ASC point files\n"
         "\n"
         "Usage:   koordkonv\n"
         "         koordkonv < keys.txt\n"
         "         koordkonv -h | --help | -V | --version\n"
         "\n"
         "koordkonv reads a text file with one point to a line (point number, easting,\n"
         "northing and height in fixed columns) and writes a KOR or ASC point file. It\n"
         "has no other options: it asks for everything in its dialogue (input file,\n"
         "format, new file, columns of the fields) and needs a terminal of at least\n"
         "80 columns and 25 rows for that.\n"
         "\n"
         "The keys can come from a file as well: koordkonv < keys.txt takes every\n"
         "character as one key and a line end as Enter.\n"
         "\n"
         "Exit status:\n"
         "    0  normal end; also Esc at the format menu, and a key other than\n"
         "       Ü or A when the new file exists already\n"
         "    1  the keys from a file or pipe ended before the dialogue did; or\n"
         "       this text could not be written\n"
         "    2  bad usage, or TERM=dumb\n"
         "   53  \"Datei nicht da!\": the input file does not exist\n"
         "    n  stop message \"Error n at pgm-ctr: p\", e.g. 61 disk full,\n"
         "       75 input file named as the new file\n"
         "  130  Ctrl+C\n"
         "128+N  ended by signal N\n";
}

std::string UnwrittenTextLine(std::string_view reason) {
  return "koordkonv: Ausgabe nicht geschrieben / output not written: " + Printable(reason) + "\n";
}

std::optional<std::string_view> TerminalTypeFromEnvironment() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace kk
