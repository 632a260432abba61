// The English table, for every user whose language is not German.

#include <array>

#include "base/runtime_stop.h"
#include "messages/messages.h"

namespace kk {
namespace {

constexpr std::array<ErrorMeaningText, 20> kMeanings = {{
    {err::kIllegalFunctionCall, "illegal function call"},
    {err::kOutOfMemory, "out of memory"},
    {err::kStringTooLong, "string too long"},
    {err::kInternalError, "internal error"},
    {err::kBadFileNumber, "bad file number"},
    {err::kFileNotFound, "file not found"},
    {err::kBadFileMode, "bad file mode"},
    {err::kFileAlreadyOpen, "file already open"},
    {err::kDeviceIoError, "device I/O error"},
    {err::kFileAlreadyExists, "file already exists"},
    {err::kDiskFull, "disk full"},
    {err::kInputPastEnd, "input past end"},
    {err::kBadFileName, "bad file name"},
    {err::kTooManyFiles, "too many files"},
    {err::kDeviceUnavailable, "device unavailable"},
    {err::kPermissionDenied, "permission denied"},
    {err::kDiskNotReady, "disk not ready"},
    {err::kDiskMediaError, "disk media error"},
    {err::kPathFileAccessError, "path/file access error"},
    {err::kPathNotFound, "path not found"},
}};

constexpr std::string_view kHelp =
    "koordkonv {} – converts surveyed points into KOR or ASC point files\n"
    "\n"
    "Usage:   koordkonv\n"
    "         koordkonv FILE\n"
    "         koordkonv < keys.txt\n"
    "         koordkonv --kor|--asc --columns N1-N2,R1-R2,H1-H2[,Z1-Z2]\n"
    "                   [--every-second-line] [--points-only] [--overwrite|--append]\n"
    "                   [--output NEW] [--quiet] FILE...\n"
    "         koordkonv --ruler FILE\n"
    "         koordkonv -h | --help | -V | --version\n"
    "\n"
    "koordkonv reads a text file with one point to a line (point number, easting,\n"
    "northing and height in fixed columns) and writes a KOR or ASC point file.\n"
    "Without arguments it asks for everything in its dialogue (input file,\n"
    "format, new file, columns of the fields) and needs a terminal of at least\n"
    "80 columns and 25 rows for that. With one file name the dialogue starts in\n"
    "that file's folder, with its name already typed.\n"
    "\n"
    "The keys can come from a file as well: koordkonv < keys.txt takes every\n"
    "character as one key and a line end as Enter.\n"
    "\n"
    "Batch mode: the dialogue's conversion for every file named, without a\n"
    "terminal, one line per file on standard error.\n"
    "  --kor, --asc         the format of the new files (one of the two)\n"
    "  --columns RANGES     first and last column of the point number, easting,\n"
    "                       northing and (optionally) height, read as typed in\n"
    "                       the dialogue\n"
    "  --every-second-line  drop every second line (J in the dialogue)\n"
    "  --points-only        pass over lines without a digit in easting and\n"
    "                       northing (header and empty lines, stations, END lines)\n"
    "  --overwrite          replace a new file that exists (Ü in the dialogue)\n"
    "  --append             append to a new file that exists (A in the dialogue)\n"
    "  --output NEW         the new file, for exactly one input file; else FILE\n"
    "                       with .KOR or .ASC in place of its last extension\n"
    "  --quiet              report failures only\n"
    "  --ruler FILE         print the column ruler and the first 21 lines\n"
    "A new file that exists is left alone without --overwrite or --append\n"
    "(status 58).\n"
    "\n"
    "Examples:\n"
    "  koordkonv --kor --columns 1-10,11-24,25-38,39-48 PUNKTE.TXT\n"
    "  koordkonv --asc --points-only --columns 1-8,10-21,23-34,36-43 TACHY*.TXT\n"
    "\n"
    "Exit status:\n"
    "    0  normal end; also Esc at the format menu, and a key other than\n"
    "       Ü or A when the new file exists already\n"
    "    1  the keys from a file or pipe ended before the dialogue did; or\n"
    "       this text could not be written\n"
    "    2  bad usage, or TERM=dumb\n"
    "   53  \"Datei nicht da!\": the input file does not exist\n"
    "   58  batch mode: the new file exists already\n"
    "    n  stop message \"Error n at pgm-ctr: p\", e.g. 61 disk full,\n"
    "       75 input file named as the new file; in batch mode the error\n"
    "       number of the first file that failed\n"
    "  130  Ctrl+C\n"
    "128+N  ended by signal N\n"
    "\n"
    "The dialogue's screens are German in every language.\n"
    "Auf Deutsch: LANG=de_DE.UTF-8 koordkonv --help\n";

}  // namespace

constexpr Messages kEnglishMessages = {
    .help = kHelp,
    .licenceLine = "Copyright (c) 2026 the koordkonv authors; MIT licence\n",
    .unknownArgument = "unknown argument: {} (koordkonv --help)",
    .dumbTerminal = "needs a terminal that can place the cursor, not TERM=dumb",
    .noControlSequences =
        "this console cannot show the program's screen: Windows 10 1809 or later, with \"Use "
        "legacy console\" unticked in the window's Properties; batch mode works here too "
        "(koordkonv --help)",
    .pressAKey = "Press a key to go on …",
    .startFileUnnameable =
        "the dialogue cannot show this name; batch mode takes it (koordkonv --help)",
    .windowTooSmall =
        "This program needs a window of at least 80 columns and 25 rows. Quit with Ctrl+C.",
    .outputNotWritten = "output not written: {}",

    .unknownOption = "unknown option: {} (koordkonv --help)",
    .givenTwice = "{} given twice",
    .withoutValue = "{} without a value",
    .excludeEachOther = "{} and {} exclude each other",
    .oneOfTwoMissing = "{} or {} is missing",
    .optionMissing = "{} is missing",
    .columnsMalformed = "{} expects three or four ranges first-last, separated by commas: {}",
    .lastColumnTooSmall = "{}: {}: last column not greater than the first: {}",
    .pointNumberField = "point number",
    .eastingField = "easting",
    .northingField = "northing",
    .heightField = "height",
    .columnNotANumber = "{}: {} {}: {} is not a column number",
    .columnBeforeFirst = "{}: {} {}: {} is no column; the columns count from 1",
    .columnBeyondLast = "{}: {} {}: {} is beyond the last column {}",
    .takesNoOtherOption = "{} takes no other option: {}",
    .needsOneInput = "{} needs exactly one input file",
    .needsOneInputNotMore = "{} needs exactly one input file, not {}",
    .noInput = "no input file",

    .converted = "{} → {}: {}",
    .onePoint = "{} point",
    .manyPoints = "{} points",
    .skippedOne = "{} line without coordinates passed over",
    .skippedMany = "{} lines without coordinates passed over",
    .failed = "{}: error {} ({})",
    .meaningAndCause = "{}: {}",
    .onLine = "{} on line {}",
    .causeFolder = "a folder, not a file",
    .causeNoMatch = "no file matches this pattern",
    .causeSameFile = "the input file is the new file",
    .causeUnreadable = "the file may not be read",
    .causeFolderClosed = "no new file may be made in its folder",
    .causeUnwritable = "the new file may not be written",
    .causeNoReader = "nobody reads this pipe",
    .closing = "files converted: {}, points written: {}, files failed: {}",
    .outputExists = "{} → {}: error {} ({}; --overwrite replaces it, --append appends)",
    .progress = "{} %, {} points",
    .progressWithoutShare = "{} points",
    .errorMeanings = kMeanings,
    .unknownError = "unknown error",
};

}  // namespace kk
