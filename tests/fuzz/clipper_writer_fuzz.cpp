// The program writer on any form: kinds in and out of range, coordinates of
// any bits (not finite ones too), any line style and texts of any bytes. The
// file must be the fixed frame around one block per object, every text's
// string expression must give back exactly its bytes, no line may break
// inside a call, and a form with a coordinate that is not finite is refused.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr size_t maxObjects = 64;

float coordinate(FuzzBytes& in) {
    const uint8_t pick = in.byte();
    if (pick < 0xF0) return static_cast<float>(pick) / 16.0f;
    const uint32_t bits = in.quad();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The value of a Clipper string expression: literals in "", '' or [] and
// CHR(n) joined by " + ". False when it is not one.
bool evaluate(const std::string& expr, std::string& value) {
    value.clear();
    size_t at = 0;
    for (;;) {
        if (at >= expr.size()) return false;
        const char open = expr[at];
        if (open == '"' || open == '\'' || open == '[') {
            const char close = open == '[' ? ']' : open;
            const size_t end = expr.find(close, at + 1);
            if (end == std::string::npos) return false;
            value += expr.substr(at + 1, end - at - 1);
            at = end + 1;
        } else if (expr.compare(at, 4, "CHR(") == 0) {
            const size_t end = expr.find(')', at);
            if (end == std::string::npos || end == at + 4 || end > at + 7) return false;
            int n = 0;
            for (size_t i = at + 4; i < end; ++i) {
                if (expr[i] < '0' || expr[i] > '9') return false;
                n = n * 10 + (expr[i] - '0');
            }
            if (n > 255) return false;
            value += static_cast<char>(n);
            at = end + 1;
        } else {
            return false;
        }
        if (at == expr.size()) return true;
        if (expr.compare(at, 3, " + ") != 0) return false;
        at += 3;
    }
}

std::string written(const Form& form, const std::tm& when) {
    char* bytes = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    fuzzCheck(out != nullptr, "a memory stream opens");
    fuzzCheck(writeClipperText(out, form, &when) == 0, "writing to memory succeeds");
    std::fclose(out);
    std::string text(bytes, length);
    std::free(bytes);
    return text;
}

std::string format(const char* f, double a, double b, double c, double d, int style) {
    char line[512];
    std::snprintf(line, sizeof line, f, a, b, c, d, style, 'I');
    return line;
}

} // namespace

int fuzzClipperWriter(const uint8_t* data, size_t size) {
    Form form;
    FuzzBytes in(data, size);
    form.orientation = static_cast<Orientation>(in.byte() % 4);
    std::tm when{};
    when.tm_year = 91;
    when.tm_mday = 21;
    const std::string frame = written(form, when);
    const std::string setUp = "hpSetFont()\r\n\r\n";
    const size_t body = frame.find(setUp);
    fuzzCheck(body != std::string::npos, "the frame sets the font");
    const std::string head = frame.substr(0, body + setUp.size());
    const std::string tail = frame.substr(body + setUp.size());

    std::string blocks;
    bool finite = true;
    for (size_t i = 0; i < maxObjects && !in.empty(); ++i) {
        FormObject o;
        o.kind = static_cast<ObjectKind>(in.byte() % 6);
        o.left = coordinate(in);
        o.top = coordinate(in);
        o.right = coordinate(in);
        o.bottom = coordinate(in);
        o.lineStyle = static_cast<LineStyle>(static_cast<int16>(in.word()));
        if (o.kind == ObjectKind::text) o.text = in.until(0, in.byte());
        appendObject(form, o);
        switch (o.kind) {
        case ObjectKind::box:
        case ObjectKind::line:
            finite &= std::isfinite(o.left) && std::isfinite(o.top) && std::isfinite(o.right) &&
                      std::isfinite(o.bottom);
            blocks += o.kind == ObjectKind::box ? "\r\n// Box/Rectangle\r\n" : "\r\n// Line\r\n";
            blocks += format("hpBox(%2.2f, %2.2f, %2.2f, %2.2f, %d, '%c')\r\n", o.top, o.left,
                             o.bottom, o.right, static_cast<int>(o.lineStyle));
            break;
        case ObjectKind::circle:
            blocks += "\r\n// Circle (only supported in release version)\r\n";
            break;
        case ObjectKind::text:
            finite &= std::isfinite(o.left) && std::isfinite(o.top);
            blocks += "\r\n// Text\r\n";
            blocks += format("hpIAtSay(%2.2f, %2.2f, ", o.top, o.left, 0, 0, 0);
            blocks += '\x01'; // the text's expression, checked below
            blocks += ")\r\n";
            break;
        default:
            break;
        }
    }

    if (!finite) {
        // Refused whole: the file already there stays as it was.
        static const std::string path = fuzzScratchDirectory() + "/test3.prg";
        std::FILE* old = std::fopen(path.c_str(), "wb");
        fuzzCheck(old != nullptr && std::fputs("old", old) >= 0 && std::fclose(old) == 0,
                  "an old program is written");
        fuzzCheck(writeClipperProgram(form, path.c_str()) == ProgramWrite::positionNotFinite,
                  "a form with a position that is not a number is refused");
        char kept[8] = {};
        std::FILE* back = std::fopen(path.c_str(), "rb");
        fuzzCheck(back != nullptr, "the old program is still there");
        const size_t n = std::fread(kept, 1, sizeof kept, back);
        std::fclose(back);
        fuzzCheck(n == 3 && std::strcmp(kept, "old") == 0, "the old program is unchanged");
        return 0;
    }
    const std::string text = written(form, when);
    fuzzCheck(text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
                  text.compare(text.size() - tail.size(), tail.size(), tail) == 0,
              "the frame stands around the objects");
    const std::string got = text.substr(head.size(), text.size() - head.size() - tail.size());

    // Block by block; each text's expression between its call's ", " and ")\r\n".
    size_t g = 0, e = 0;
    size_t o = 0; // the object whose block is next
    while (e < blocks.size()) {
        const size_t mark = blocks.find('\x01', e);
        const size_t plain = (mark == std::string::npos ? blocks.size() : mark) - e;
        fuzzCheck(got.compare(g, plain, blocks, e, plain) == 0, "each block as the object has it");
        g += plain;
        e += plain;
        if (mark == std::string::npos) break;
        while (form.objects[o].kind != ObjectKind::text)
            ++o;
        const size_t close = got.find(")\r\n", g);
        fuzzCheck(close != std::string::npos, "a text's call ends its line");
        const std::string expr = got.substr(g, close - g);
        std::string value;
        fuzzCheck(evaluate(expr, value), "a text is a string expression");
        fuzzCheck(value == form.objects[o].text, "a text's expression gives back its bytes");
        fuzzCheck(expr.find_first_of(std::string("\r\n\x1A\0", 4)) == std::string::npos,
                  "no line end, end-of-file or NUL byte inside a call");
        g = close;
        e = mark + 1;
        ++o;
    }
    fuzzCheck(g == got.size(), "nothing after the last block");
    return 0;
}
