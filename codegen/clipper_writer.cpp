// The Clipper program writer: turns the object list into "test3.prg", a program
// that prints the same page through the laser printer library. The text is built
// with plain line feeds and written with CR LF line ends, as DOS text files have.
#include "codegen/clipper_writer.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "kit/file_replace.h"

namespace {

const char* const weekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int clampField(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// printf into the growing program text.
void appendf(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& text, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0) text.append(line, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1);
}

void appendHeader(std::string& text, const std::tm* created) {
    char when[26];
    formatCreationTime(created, when);
    text += "/****\n"
            "* Program .............: TEST3.PRG (default filename for demo)\n"
            "* Notice ..............: Copyright (c) Your Company Here. All Rights Reserved\n"
            "* Author(s) ...........: Your Name Here\n"
            "* Date Started ........: ";
    text += when; // carries its own line feed
    text += "\n"
            "* Application Name ....: Varnok Form 3.0/DOS for Varnok 3.0 Library\n"
            "* Compile .............: /a /m /n /w /v\n"
            "* Link ................: \n"
            "* Version .............: 1.0\n"
            "* Purpose .............: Show ROVAVORORO for Varnok 3.0\n"
            "* NOTE.................: This file generated with RovavoRoro 3.0\n"
            "*                        from Tassenby-Merrow. Information: (555) 010-4477.\n"
            "*/\n";
}

void appendPrologue(std::string& text, Orientation pageOrientation) {
    text += " \n \n"
            "FUNCTION MAIN()\n"
            "LOCAL nErr\n"
            " \n \n"
            "IF !ISPRINTER()\n"
            "   ? 'ERROR: Printer problem.'\n"
            "   QUIT\n"
            "END\n"
            "\n"
            "? 'Printing, please wait ...'\n"
            "hpPrintOn()\n";
    text += pageOrientation == Orientation::portrait ? "nErr := hpConfig('LETTER', 'P', 1, 'II')\n"
                                                     : "nErr := hpConfig('LETTER', 'L', 1, 'II')\n";
    text += "IF nErr < 0\n"
            "   ? 'ERROR: hpConfig() call - aborting.'\n"
            "   QUIT\n"
            "END\n"
            "\n"
            "hpSetFont()\n\n";
}

void appendObject(std::string& text, const FormObject& o) {
    switch (o.kind) {
    case ObjectKind::box:
    case ObjectKind::line:
        text += o.kind == ObjectKind::box ? "\n// Box/Rectangle\n" : "\n// Line\n";
        appendf(text, "hpBox(%2.2f, %2.2f, %2.2f, %2.2f, %d, '%c')\n", o.top, o.left, o.bottom,
                o.right, static_cast<int>(o.lineStyle), 'I');
        break;
    case ObjectKind::circle:
        text += "\n// Circle (only supported in release version)\n";
        break;
    case ObjectKind::text:
        text += "\n// Text\n";
        appendf(text, "hpIAtSay(%2.2f, %2.2f, ", o.top, o.left);
        text += clipperStringLiteral(o.text);
        text += ")\n";
        break;
    }
}

void appendEpilogue(std::string& text) {
    text += "\n"
            "hpReset()\n"
            "hpPrintOff()\n"
            " \n"
            "RETURN (NIL)\n";
}

// The text with every line feed as CR LF, as DOS text files have it.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The whole program for the form, with CR LF line ends.
std::string programText(const Form& form, const std::tm* created) {
    std::string text;
    appendHeader(text, created);
    appendPrologue(text, form.orientation);
    for (const FormObject& o : form.objects)
        appendObject(text, o);
    appendEpilogue(text);
    return withCrLf(text);
}

// Only the coordinates the program carries count: a circle's are not written.
bool positionsWritable(const Form& form) {
    for (const FormObject& o : form.objects) {
        if (o.kind == ObjectKind::circle) continue;
        if (!std::isfinite(o.left) || !std::isfinite(o.top)) return false;
        if (o.kind != ObjectKind::text && (!std::isfinite(o.right) || !std::isfinite(o.bottom)))
            return false;
    }
    return true;
}

// Bytes a literal cannot carry through the compiler and a DOS text file: the
// line ends, end of file, NUL and every other control byte.
bool literalCannotHold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

// Which of the three literal delimiters a text holds.
struct Delimiters {
    bool doubleQuote = false, singleQuote = false, bracket = false;
    bool all() const { return doubleQuote && singleQuote && bracket; }
    void add(char c) {
        doubleQuote |= c == '"';
        singleQuote |= c == '\'';
        bracket |= c == ']';
    }
};

void appendLiteral(std::string& out, const char* from, std::size_t n, const Delimiters& held) {
    char open = '"', close = '"';
    if (held.doubleQuote) open = close = '\'';
    if (held.doubleQuote && held.singleQuote) open = '[', close = ']';
    out += open;
    out.append(from, n);
    out += close;
}

} // namespace

void readLocalTime(std::tm* out) {
    std::time_t now = std::time(nullptr);
    if (!localtime_r(&now, out)) *out = std::tm{};
}

void formatCreationTime(const std::tm* t, char out[26]) {
    // Our own form rather than the C library's, which pads the day with a blank.
    std::snprintf(out, 26, "%s %s %02d %02d:%02d:%02d %04d\n",
                  weekdayNames[clampField(t->tm_wday, 0, 6)],
                  monthNames[clampField(t->tm_mon, 0, 11)], clampField(t->tm_mday, 0, 99),
                  clampField(t->tm_hour, 0, 99), clampField(t->tm_min, 0, 99),
                  clampField(t->tm_sec, 0, 99), clampField(t->tm_year + 1900, 0, 9999));
}

namespace {

// Literals for a run of bytes that a literal can hold. A literal cannot hold
// its own closing delimiter; a run that holds all three is cut into the
// longest pieces that each miss one of them.
void appendLiterals(std::string& out, const char* text, std::size_t length) {
    std::size_t start = 0;
    do {
        Delimiters held;
        std::size_t end = start;
        while (end < length) {
            Delimiters next = held;
            next.add(text[end]);
            if (next.all()) break;
            held = next;
            ++end;
        }
        if (!out.empty()) out += " + ";
        appendLiteral(out, text + start, end - start, held);
        start = end;
    } while (start < length);
}

} // namespace

std::string clipperStringLiteral(std::string_view bytes) {
    // Every byte, a NUL among them, goes into the program: a NUL as CHR(0).
    const char* text = bytes.data();
    std::string out;
    const std::size_t length = bytes.size();
    std::size_t start = 0;
    do {
        std::size_t end = start;
        while (end < length && !literalCannotHold(text[end]))
            ++end;
        if (end > start || length == 0) appendLiterals(out, text + start, end - start);
        for (; end < length && literalCannotHold(text[end]); ++end) {
            if (!out.empty()) out += " + ";
            out += "CHR(" + std::to_string(static_cast<unsigned char>(text[end])) + ")";
        }
        start = end;
    } while (start < length);
    return out;
}

int writeClipperText(std::FILE* out, const Form& form, const std::tm* created) {
    const std::string text = programText(form, created);
    int failed = std::fwrite(text.data(), 1, text.size(), out) != text.size();
    // Buffered bytes only meet a full disk when they are flushed.
    if (std::fflush(out) != 0 || std::ferror(out)) failed = 1;
    return failed;
}

ProgramWrite writeClipperProgram(const Form& form, const char* fileName, LocalTimeSource clock) {
    if (!positionsWritable(form)) return ProgramWrite::positionNotFinite;
    std::tm created{};
    clock(&created);
    const std::string text = programText(form, &created);
    switch (replaceFile(fileName, text.data(), text.size())) {
    case FileReplace::replaced:
        return ProgramWrite::written;
    case FileReplace::cannotCreate:
        return ProgramWrite::cannotCreate;
    case FileReplace::cannotWrite:
        break;
    }
    return ProgramWrite::cannotWrite;
}
