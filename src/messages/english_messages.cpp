// The English table, for every user whose language is not German.

#include <array>

#include "base/runtime_stop.h"
#include "messages/messages.h"

namespace kk {
namespace {

// Holds the English wording as constant data: a list of error meanings and the long help text are
// defined first, and the table at the end takes both in beside its short messages. Both main
// functions pick one table at the start with MessagesIn(UserLanguage()) and hand the same object
// to the batch run, the start decision and the lines for a failed start. Nothing here runs or
// changes, so the texts last as long as the program and need no order of calls. Values enter a
// text through its {} pairs, which carry no numbers: their position alone tells one value from
// another.
constexpr std::array<ErrorMeaningText, 23> kMeanings = {{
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
    {err::kUnreadableWord, "unreadable GSI word"},
    {err::kUnitRefused, "unit not converted"},
    {err::kNoColumnLayout, "no columns found"},
}};

// The adjacent literals join into one text without anything between them, so a line that loses its
// \n runs into the next. The single {} stands in the first line; further down there are no braces.
// Option descriptions start after 23 characters, which the longest option sets: 2 blanks, 19
// characters of --every-second-line and 2 blanks. A longer option name means indenting the whole
// block again. Lines are broken by hand to stay below 80 columns.
constexpr std::string_view kHelp =
    "koordkonv {} – converts surveyed points into KOR or ASC point files\n"
    "\n"
    "Usage:   koordkonv\n"
    "         koordkonv FILE\n"
    "         koordkonv < keys.txt\n"
    "         koordkonv --kor|--asc --columns N1-N2,R1-R2,H1-H2[,Z1-Z2]\n"
    "                   [--every-second-line] [--points-only] [--overwrite|--append]\n"
    "                   [--output NEW] [--quiet] FILE...\n"
    "         koordkonv --kor|--asc --columns auto | --gsi | --separator C\n"
    "                   --fields P,R,H[,Z]  [--decimal-comma] ... FILE...\n"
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
    "  --columns auto       find the columns from the file's first 200 lines\n"
    "                       (printed as \"columns 1-10,...\"; a file without them\n"
    "                       is refused with status 82)\n"
    "  --gsi                read Leica GSI-8 and GSI-16 blocks: name from word 11,\n"
    "                       easting, northing, height from words 81, 82, 83 (metres;\n"
    "                       feet are refused with status 81)\n"
    "  --separator C        fields between separators: one character, tab or\n"
    "                       blank (runs of blanks and tabs); \"...\" quotes a field\n"
    "  --fields P,R,H[,Z]   with --separator: the numbers of the point number's,\n"
    "                       easting's, northing's and height's fields, from 1\n"
    "  --decimal-comma      with --columns or --separator: a comma in a number\n"
    "                       is its decimal mark (4512291,449)\n"
    "  --ruler FILE         print the column ruler, the first 21 lines and the\n"
    "                       options suggested for the file\n"
    "A new file that exists is left alone without --overwrite or --append\n"
    "(status 58).\n"
    "\n"
    "Examples:\n"
    "  koordkonv --kor --columns 1-10,11-24,25-38,39-48 PUNKTE.TXT\n"
    "  koordkonv --asc --points-only --columns 1-8,10-21,23-34,36-43 TACHY*.TXT\n"
    "  koordkonv --kor --gsi MESSUNG.GSI\n"
    "  koordkonv --kor --separator ';' --fields 1,2,3,4 --decimal-comma EXPORT.CSV\n"
    "  koordkonv --asc --columns auto PUNKTE.TXT\n"
    "\n"
    "Exit status:\n"
    "    0  normal end; also Esc at the format menu, and a key other than\n"
    "       Ü or A when the new file exists already\n"
    "    1  the keys from a file or pipe ended before the dialogue did; or\n"
    "       this text could not be written\n"
    "    2  bad usage, or TERM=dumb\n"
    "   53  \"Datei nicht da!\": the input file does not exist\n"
    "   58  batch mode: the new file exists already\n"
    "   80  batch mode: a GSI word cut short, or a coordinate not digits\n"
    "   81  batch mode: a GSI coordinate in feet or an unknown unit\n"
    "   82  batch mode: --columns auto found no columns\n"
    "    n  stop message \"Error n at pgm-ctr: p\", e.g. 61 disk full,\n"
    "       75 input file named as the new file; in batch mode the error\n"
    "       number of the first file that failed\n"
    "  130  Ctrl+C\n"
    "128+N  ended by signal N\n"
    "\n"
    "The dialogue's screens are German in every language.\n"
    "Auf Deutsch: LANG=de_DE.UTF-8 koordkonv --help\n";

}  // namespace

// Designated initialisers must follow the order in which Messages declares its members, or the
// table does not compile. A member left out is no error in itself: it takes its default, so a
// forgotten text can go unnoticed until it is printed. A new message therefore needs an entry in
// both language tables, with the same number of {} pairs in the same meaning and order.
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
    .standardInputTwice = "- (standard input) can be read only once",
    .readerMissing = "--columns, --gsi or --separator is missing",
    .appliesOnlyWith = "{} applies only with {}",
    .doesNotApplyWith = "{} does not apply with {}",
    .commaSeparatesFields = "{} does not apply with {} , (the comma separates the fields)",
    .separatorMalformed = "{} expects one character (no digit, no \"), tab or blank: {}",
    .fieldNumbersMalformed =
        "{} expects three or four field numbers from 1, separated by commas: {}",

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
    .causeInUse = "the new file is in use by another program or run",
    .closing = "files converted: {}, points written: {}, files failed: {}",
    .outputExists = "{} → {}: error {} ({}; --overwrite replaces it, --append appends)",
    .writtenBefore = "{} → {}: error {} ({}; just written from {}, --append appends)",
    .incomplete = "; {} incomplete: {}",
    .pointsAppended = "{} appended",
    .interrupted = "{}: interrupted",
    .interruptedAfter = "{} → {}: interrupted after {}",
    .interruptedAppending = "{} → {}: interrupted, {}",
    .afterOnePoint = "{} point",
    .afterManyPoints = "{} points",
    .progress = "{} %, {} points",
    .progressWithoutShare = "{} points",
    .wordCutShort = "the word from column {} is cut short",
    .notSignAndDigits = "the coordinate from column {} is not a sign and digits",
    .unitInFeet =
        "the coordinate from column {} is in unit {}, {}; whether international or US survey "
        "feet, the file does not say: record in metres",
    .thousandthFoot = "1/1000 ft",
    .tenThousandthFoot = "1/10000 ft",
    .unknownUnit = "the coordinate from column {} has the unit {}, neither metres nor feet",
    .columnsFound = "{}: columns {}",
    .noColumns =
        "{}: error {} ({}: no columns blank on every point line among the first {} lines "
        "separate point number, easting and northing; give --columns or --separator, "
        "koordkonv --ruler shows the file)",
    .noColumnsInStream =
        "{}: error {} ({}: a pipe or device can be read only once, but the columns are found "
        "from the first lines; give --columns or --separator)",
    .decimalCommaWarning =
        "{}: warning: {} a comma between digits in a number field, the first line {}; the "
        "number ends at the comma. If it is a decimal comma, --decimal-comma reads it",
    .zeroPointsWarning =
        "{}: warning: {} of {} points have easting and northing 0 while their fields hold text; "
        "are the columns right?",
    .nulBytesWarning = "{}: warning: {} NUL bytes; is it a text file?",
    .oneLineHas = "{} line has",
    .manyLinesHave = "{} lines have",
    .suggestion = "Suggestion: {}",
    .noSuggestion =
        "No suggestion: neither GSI blocks nor a shared separator nor shared columns found",
    .errorMeanings = kMeanings,
    .unknownError = "unknown error",
};

}  // namespace kk
