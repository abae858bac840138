/*
 * Turns the text of a play script into a list of commands, stopping at the first bad line. Load
 * reads the file within the size limit and hands the bytes to Parse, which cuts them into lines
 * and checks each one before Tokenize splits it and ParseLine fills a command from the tokens.
 * Problems travel upwards as plain text, and Parse puts the origin and line number in front. The
 * commands gather in a local script that replaces the caller's at the very end, so a failed parse
 * leaves the caller's object as it was.
 */
#include "platform/script/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/script/Utf8Check.h"

namespace pw {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Token {
    std::string text;
    // Tells "5" from 5: ParseNumber and ParseBool refuse quoted tokens, while names and texts take
    // either form.
    bool quoted = false;
};

// Splits one line without its newline. A '#' or a quote has its special meaning just at the start
// of a token, so `tap Item#2` keeps the whole name and `tap A #note` drops the note. On failure
// `out` may already hold the tokens before the bad one.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Parse cuts at '\n', so a file with CRLF line ends leaves a '\r' here; it counts as a
        // space.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes just a quote or another backslash; before other characters
                // it stays in the text. So "a\"b" gives a"b, while "a\nb" keeps its backslash and
                // the n.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) token.text += line[i++];
                else token.text += d;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // An empty pair of quotes still yields a token, which lets `expect text Label ""` ask
            // for an empty label.
            out.push_back(std::move(token));
        } else {
            Token token;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
            out.push_back(std::move(token));
        }
    }
    return true;
}

// Accepts a token when strtod consumes it to its end. "12px" stops at the p and is refused,
// "1e999" is refused through errno, and "inf" or "nan" by the finite check. `out` is written on
// success alone.
bool ParseNumber(const Token& token, double& out) {
    if (token.quoted || token.text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // be taken for this one's.
    errno = 0;
    const double v = std::strtod(token.text.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseBool(const Token& token, bool& out) {
    if (token.text == "true") out = true;
    else if (token.text == "false") out = false;
    else return false;
    return !token.quoted;
}

// Parses the arguments of one line into `cmd`; returns an empty string or what is wrong.
std::string ParseLine(const std::vector<Token>& t, ScriptCommand& cmd) {
    const std::string& verb = t[0].text;
    // The number of arguments without the verb, so they sit at t[1] to t[n]. The caller passes at
    // least one token.
    const std::size_t n = t.size() - 1;
    auto number = [&](std::size_t i, double& out, const char* what) -> std::string {
        if (!ParseNumber(t[i], out)) return std::string(what) + " must be a number, not '" + t[i].text + "'";
        return "";
    };
    // Stores straight into the command, unlike `number`, which writes wherever it is told.
    auto seconds = [&](std::size_t i) -> std::string {
        if (!ParseNumber(t[i], cmd.seconds) || cmd.seconds < 0.0) return "SECONDS must be a number of 0 or more, not '" + t[i].text + "'";
        return "";
    };
    // NAME, or X Y when the two arguments are numbers.
    auto target = [&](std::size_t first, std::size_t count) -> std::string {
        if (count == 1) {
            // An empty name is how ScriptTarget marks a point, so it is refused here; otherwise
            // the command would act on the point instead of reporting the mistake.
            cmd.target.name = t[first].text;
            return cmd.target.name.empty() ? "NAME must not be empty" : "";
        }
        double x = 0, y = 0;
        if (std::string e = number(first, x, "X"); !e.empty()) return e;
        if (std::string e = number(first + 1, y, "Y"); !e.empty()) return e;
        cmd.target.point = {static_cast<float>(x), static_cast<float>(y)};
        return "";
    };
    if (verb == "tap" || verb == "press") {
        cmd.op = verb == "tap" ? ScriptOp::Tap : ScriptOp::Press;
        if (n != 1 && n != 2) return "use: " + verb + " NAME or " + verb + " X Y";
        return target(1, n);
    }
    if (verb == "release") {
        cmd.op = ScriptOp::Release;
        return n == 0 ? "" : "use: release";
    }
    if (verb == "hold") {
        cmd.op = ScriptOp::Hold;
        if (n != 2 && n != 3) return "use: hold NAME SECONDS or hold X Y SECONDS";
        // The seconds come last, and what stands before them is the target: `hold Play 2` gives
        // target(1, 1) and seconds(2), `hold 10 20 2` gives target(1, 2) and seconds(3).
        if (std::string e = target(1, n - 1); !e.empty()) return e;
        return seconds(n);
    }
    if (verb == "drag") {
        cmd.op = ScriptOp::Drag;
        if (n != 5) return "use: drag X1 Y1 X2 Y2 SECONDS";
        double v[4];
        const char* names[4] = {"X1", "Y1", "X2", "Y2"};
        for (int i = 0; i < 4; ++i) {
            if (std::string e = number(1 + i, v[i], names[i]); !e.empty()) return e;
        }
        cmd.target.point = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        cmd.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        return seconds(5);
    }
    if (verb == "wait") {
        cmd.op = ScriptOp::Wait;
        return n == 1 ? seconds(1) : "use: wait SECONDS";
    }
    if (verb == "frames") {
        cmd.op = ScriptOp::Frames;
        double v = 0;
        // The range is checked before the cast below, since casting a double that does not fit the
        // integer type is undefined. 2.5 fails because its floor is 2; 0 is allowed.
        if (n != 1 || !ParseNumber(t[1], v) || v < 0 || v > 1e9 || v != std::floor(v)) return "use: frames N (a whole number of 0 or more)";
        cmd.count = static_cast<long long>(v);
        return "";
    }
    if (verb == "key") {
        cmd.op = ScriptOp::KeyBack;
        return n == 1 && t[1].text == "back" ? "" : "use: key back";
    }
    if (verb == "focus") {
        if (n == 1 && t[1].text == "lose") cmd.op = ScriptOp::FocusLose;
        else if (n == 1 && t[1].text == "gain") cmd.op = ScriptOp::FocusGain;
        else return "use: focus lose or focus gain";
        return "";
    }
    if (verb == "screenshot") {
        cmd.op = ScriptOp::Screenshot;
        if (n != 1 || t[1].text.empty()) return "use: screenshot PATH";
        cmd.text = t[1].text;
        return "";
    }
    if (verb == "quit") {
        cmd.op = ScriptOp::Quit;
        return n == 0 ? "" : "use: quit";
    }
    if (verb == "expect") {
        // A bare `expect` has no t[1], so it gets an empty word here and ends at the usage message
        // below.
        const std::string what = n >= 1 ? t[1].text : "";
        // These two look at lists of what has happened and name no object, so they take one
        // argument and must be handled before the check for three.
        if (what == "event" || what == "opened") {
            cmd.op = what == "event" ? ScriptOp::ExpectEvent : ScriptOp::ExpectOpened;
            if (n != 2) return "use: expect " + what + (what == "event" ? " NAME" : " URL");
            cmd.text = t[2].text;
            return "";
        }
        if (n != 3) return "use: expect text|active|interactable|value NAME VALUE, or expect event NAME, or expect opened URL";
        cmd.target.name = t[2].text;
        if (what == "text") {
            cmd.op = ScriptOp::ExpectText;
            cmd.text = t[3].text;
            return "";
        }
        if (what == "active" || what == "interactable") {
            cmd.op = what == "active" ? ScriptOp::ExpectActive : ScriptOp::ExpectInteractable;
            return ParseBool(t[3], cmd.flag) ? "" : "expected true or false, not '" + t[3].text + "'";
        }
        if (what == "value") {
            cmd.op = ScriptOp::ExpectValue;
            // A quoted number is refused here too, as ParseNumber looks at the token's flag.
            return number(3, cmd.number, "NUMBER");
        }
        return "unknown expectation '" + what + "' (text, active, interactable, value, event, opened)";
    }
    return "unknown command '" + verb + "'";
}

} // namespace

bool Script::Parse(std::string_view text, const std::string& origin, Script& out, std::string* error) {
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Script script;
    script.origin_ = origin;
    std::size_t start = 0;
    int lineNumber = 0;
    // Holds lineNumber by reference, so the message carries the line being read at the time of the
    // call. `error` may be null.
    const auto fail = [&](const std::string& problem) {
        if (error) *error = origin + ":" + std::to_string(lineNumber) + ": " + problem;
        return false;
    };
    // `<=` lets a start equal to the size through: empty text, or the rest after a final newline,
    // is read as one blank line, which gives no command.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        ++lineNumber;
        if (line.size() > kMaxLineBytes) return fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // Tokens are later read through c_str(), where a NUL would end a number early and hide
        // what follows it.
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
        if (!Utf8Check::IsValid(line)) return fail("the line is not UTF-8 text");
        std::vector<Token> tokens;
        std::string problem;
        if (!Tokenize(line, tokens, problem)) return fail(problem);
        if (!tokens.empty()) {
            ScriptCommand cmd;
            cmd.line = lineNumber;
            // The line is kept for failure messages, without the '\r' or spaces at its end that
            // would show up in front of the colon.
            cmd.source = std::string(line);
            while (!cmd.source.empty() && (cmd.source.back() == '\r' || cmd.source.back() == ' ')) cmd.source.pop_back();
            problem = ParseLine(tokens, cmd);
            if (!problem.empty()) return fail(problem);
            script.commands_.push_back(std::move(cmd));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    out = std::move(script);
    return true;
}

bool Script::Load(const std::string& path, Script& out, std::string* error) {
    const auto fail = [&](const std::string& problem) {
        if (error) *error = "the script " + path + " " + problem;
        return false;
    };
    // A folder opens like a file on Linux and reads as nothing, which would pass for an empty script.
    std::error_code ec;
    // With the error code a failed lookup does not throw; it counts as "not a folder", and opening
    // the file below reports the problem.
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    // One byte more than allowed tells a script at the limit from a larger one without reading on.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer sets the fail and end-of-file bits, which is the
    // normal case here. So just bad() is tested, and gcount() tells how much arrived.
    if (in.bad()) return fail("cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) return fail("is larger than " + std::to_string(kMaxBytes) + " bytes");
    return Parse(text, path, out, error);
}

// One string literal, so the caller must not free it. Nothing ties it to ParseLine; a change to a
// command's form has to be made in both places.
const char* Script::Reference() {
    return "  tap NAME | tap X Y           press and release on an object or a canvas point\n"
           "  press NAME | press X Y       press and keep the pointer down\n"
           "  release                      release the pressed pointer\n"
           "  hold NAME|X Y SECONDS        press, keep down for SECONDS, release\n"
           "  drag X1 Y1 X2 Y2 SECONDS     press at X1 Y1, move to X2 Y2 over SECONDS, release\n"
           "  wait SECONDS | frames N      let the game run\n"
           "  key back                     the back key (Backspace, Escape)\n"
           "  focus lose | focus gain      the app loses or regains focus\n"
           "  expect text NAME \"TEXT\"       the object's text label\n"
           "  expect active NAME true|false\n"
           "  expect interactable NAME true|false\n"
           "  expect value NAME NUMBER     a slider's or progress bar's value, or an image's fill\n"
           "  expect event NAME            sent on the UI event bus (after the previous expected one)\n"
           "  expect opened URL            the next address the browser was asked to open\n"
           "  screenshot PATH              a PNG of what the player sees\n"
           "  quit                         end the run\n"
           "NAME is the first active object of that name, or a path A/B/C; X Y are canvas units\n"
           "(540 x 960, origin top-left). '#' starts a comment.\n";
}

} // namespace pw
