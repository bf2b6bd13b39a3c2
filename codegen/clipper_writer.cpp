// The Clipper program writer: turns the object list into "test3.prg", a program
// that prints the same page through the laser printer library. The text is built
// with plain line feeds and written with CR LF line ends, as DOS text files have.
#include "codegen/clipper_writer.h"

#include <cstdarg>
#include <cstring>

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

void appendPrologue(std::string& text, int16 pageOrientation) {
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
    text += pageOrientation == 2 ? "nErr := hpConfig('LETTER', 'P', 1, 'II')\n"
                                 : "nErr := hpConfig('LETTER', 'L', 1, 'II')\n";
    text += "IF nErr < 0\n"
            "   ? 'ERROR: hpConfig() call - aborting.'\n"
            "   QUIT\n"
            "END\n"
            "\n"
            "hpSetFont()\n\n";
}

void appendObject(std::string& text, const FormObject* o) {
    switch (o->kind) {
    case kindBox:
    case kindLine:
        text += o->kind == kindBox ? "\n// Box/Rectangle\n" : "\n// Line\n";
        appendf(text, "hpBox(%2.2f, %2.2f, %2.2f, %2.2f, %d, '%c')\n", o->top, o->left, o->bottom,
                o->right, o->lineStyle, 'I');
        break;
    case kindCircle:
        text += "\n// Circle (only supported in release version)\n";
        break;
    case kindTextObject:
        text += "\n// Text\n";
        appendf(text, "hpIAtSay(%2.2f, %2.2f, ", o->top, o->left);
        text += clipperStringLiteral(o->text ? o->text : "");
        text += ")\n";
        break;
    default:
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

// Writes text with every line feed as CR LF; 0 when every byte went out.
int writeCrLf(std::FILE* out, const std::string& text) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t lf = text.find('\n', from);
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        if (end > from && std::fwrite(text.data() + from, 1, end - from, out) != end - from)
            return 1;
        if (lf == std::string::npos) break;
        if (std::fwrite("\r\n", 1, 2, out) != 2) return 1;
        from = lf + 1;
    }
    return 0;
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

std::string clipperStringLiteral(const char* text) {
    // A literal cannot hold its own closing delimiter; a text that holds all
    // three is cut into the longest runs that each miss one of them.
    std::string out;
    std::size_t length = std::strlen(text);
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
    return out;
}

int writeClipperText(std::FILE* out, const FormObject* objects, int16 pageOrientation,
                     const std::tm* created) {
    std::string text;
    appendHeader(text, created);
    appendPrologue(text, pageOrientation);
    for (const FormObject* o = objects; o; o = o->next)
        appendObject(text, o);
    appendEpilogue(text);
    int failed = writeCrLf(out, text);
    // Buffered bytes only meet a full disk when they are flushed.
    if (std::fflush(out) != 0 || std::ferror(out)) failed = 1;
    return failed;
}

ProgramWrite writeClipperProgram(const FormObject* objects, int16 pageOrientation,
                                 const char* fileName) {
    std::tm created{};
    creationTimeSource(&created);
    std::FILE* out = std::fopen(fileName, "wb");
    if (!out) return ProgramWrite::cannotCreate;
    int failed = writeClipperText(out, objects, pageOrientation, &created);
    if (std::fclose(out) != 0) failed = 1;
    return failed ? ProgramWrite::cannotWrite : ProgramWrite::written;
}
