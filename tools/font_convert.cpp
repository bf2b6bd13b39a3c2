// Build-time font converter: turns the Debian font files into the kit's font
// tables (kit/raster_fonts.h) so the program needs no font file at run time.
//   font_convert OUT.cpp VGA8.psf 5x8.pcf ROWMANT.jhf
// The .psf and .pcf arrive already decompressed. The 8 x 8 font is indexed by
// code page 437 through the PSF Unicode table. The kit's own symbols (the
// arrows, which are the font's own arrow glyphs, and the program's About
// symbol) form a small font of their own, so that every code page letter
// keeps its place. The stroke font has ASCII only; the code page letters the
// program lets the user type are composed from a base letter and an accent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/code_page_437.h"

namespace {
using Bytes = std::vector<uint8_t>;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "font_convert: %s\n", what.c_str());
    std::exit(1);
}

Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("cannot read ") + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A bitmap font as 256 cells of w x h pixels, one bool per pixel.
struct CellFont {
    int width = 0, height = 0, baseline = 0;
    std::vector<std::vector<uint8_t>> cells; // 256 x (width * height)
};

// Look-alikes for code points a console font may lack.
const std::map<uint16_t, std::vector<uint16_t>> lookAlikes = {
    {0x25BA, {0x25B6, 0x25B8}}, {0x25C4, {0x25C0, 0x25C2}}, {0x2302, {0x25B3}},
    {0x221E, {0x00A4}},         {0x2261, {0x2263}},         {0x2229, {0x03A0}},
};

// The About symbol: a form page with a folded corner and a ruled line.
constexpr std::array<uint8_t, 8> aboutSymbol = {0x78, 0x4C, 0x4E, 0x42, 0x5A, 0x42, 0x7E, 0x00};

CellFont readPsf(const Bytes& d) {
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) fail("not a PSF1 font");
    const int mode = d[2], height = d[3];
    const int glyphs = (mode & 1) ? 512 : 256;
    if (height != 8 || d.size() < size_t(4 + glyphs * height)) fail("not an 8-row PSF font");
    if (!(mode & 2)) fail("PSF font without a Unicode table");
    std::map<uint16_t, int> byUnicode;
    size_t p = 4 + size_t(glyphs) * height;
    for (int g = 0; g < glyphs && p + 1 < d.size();) {
        const uint16_t v = uint16_t(d[p] | (d[p + 1] << 8));
        p += 2;
        if (v == 0xFFFF) {
            ++g;
        } else if (v == 0xFFFE) { // sequences follow; skip them to the glyph's end
            while (p + 1 < d.size() && (d[p] | (d[p + 1] << 8)) != 0xFFFF)
                p += 2;
        } else {
            byUnicode.emplace(v, g);
        }
    }
    CellFont f;
    f.width = 8;
    f.height = 8;
    f.baseline = 6;
    f.cells.assign(256, std::vector<uint8_t>(64, 0));
    auto copyGlyph = [&](int code, const uint8_t* rows) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                f.cells[code][y * 8 + x] = (rows[y] >> (7 - x)) & 1;
    };
    for (int code = 1; code < 256; ++code) {
        auto it = byUnicode.find(codePage437[code]);
        if (it == byUnicode.end()) {
            auto alt = lookAlikes.find(codePage437[code]);
            if (alt != lookAlikes.end())
                for (uint16_t u : alt->second)
                    if ((it = byUnicode.find(u)) != byUnicode.end()) break;
        }
        if (it != byUnicode.end()) copyGlyph(code, &d[4 + size_t(it->second) * height]);
    }
    return f;
}

// The kit's symbols in the order of KitSymbol: the up, down, left and right
// arrows of the 8 x 8 font, then the About symbol.
CellFont symbolsOf(const CellFont& font) {
    CellFont f;
    f.width = font.width;
    f.height = font.height;
    f.baseline = font.baseline;
    for (int code : {0x18, 0x19, 0x1B, 0x1A})
        f.cells.push_back(font.cells[code]);
    std::vector<uint8_t> about(64, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            about[y * 8 + x] = (aboutSymbol[y] >> (7 - x)) & 1;
    f.cells.push_back(about);
    return f;
}

// ---- PCF (X11 bitmap fonts)
struct Reader {
    const Bytes& d;
    size_t p;
    bool big = false;
    uint32_t u32() {
        if (p + 4 > d.size()) fail("PCF table cut short");
        uint32_t v = big ? (uint32_t(d[p]) << 24 | uint32_t(d[p + 1]) << 16 |
                            uint32_t(d[p + 2]) << 8 | d[p + 3])
                         : (uint32_t(d[p + 3]) << 24 | uint32_t(d[p + 2]) << 16 |
                            uint32_t(d[p + 1]) << 8 | d[p]);
        p += 4;
        return v;
    }
    int16_t s16() {
        if (p + 2 > d.size()) fail("PCF table cut short");
        uint16_t v = big ? uint16_t(d[p] << 8 | d[p + 1]) : uint16_t(d[p + 1] << 8 | d[p]);
        p += 2;
        return int16_t(v);
    }
    uint8_t u8() {
        if (p >= d.size()) fail("PCF table cut short");
        return d[p++];
    }
};

struct PcfMetric {
    int left, right, width, ascent, descent;
};

CellFont readPcf(const Bytes& d) {
    if (d.size() < 8 || d[0] != 1 || d[1] != 'f' || d[2] != 'c' || d[3] != 'p')
        fail("not a PCF font");
    Reader toc{d, 4};
    const uint32_t tables = toc.u32();
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> where; // type -> (format, offset)
    for (uint32_t i = 0; i < tables; ++i) {
        uint32_t type = toc.u32(), format = toc.u32();
        toc.u32();
        uint32_t offset = toc.u32();
        where[type] = {format, offset};
    }
    const uint32_t metricsT = 1 << 2, bitmapsT = 1 << 3, encodingsT = 1 << 5;
    if (!where.count(metricsT) || !where.count(bitmapsT) || !where.count(encodingsT))
        fail("PCF font lacks metrics, bitmaps or encodings");
    auto open = [&](uint32_t type) {
        Reader r{d, where[type].second};
        uint32_t format = r.u32();
        r.big = (format & 4) != 0;
        return std::make_pair(r, format);
    };
    auto [mr, mformat] = open(metricsT);
    std::vector<PcfMetric> metrics;
    if (mformat & 0x100) {
        const int n = mr.s16();
        for (int i = 0; i < n; ++i) {
            PcfMetric m;
            m.left = mr.u8() - 0x80;
            m.right = mr.u8() - 0x80;
            m.width = mr.u8() - 0x80;
            m.ascent = mr.u8() - 0x80;
            m.descent = mr.u8() - 0x80;
            metrics.push_back(m);
        }
    } else {
        const uint32_t n = mr.u32();
        for (uint32_t i = 0; i < n; ++i) {
            PcfMetric m;
            m.left = mr.s16();
            m.right = mr.s16();
            m.width = mr.s16();
            m.ascent = mr.s16();
            m.descent = mr.s16();
            mr.s16();
            metrics.push_back(m);
        }
    }
    auto [br, bformat] = open(bitmapsT);
    const uint32_t nb = br.u32();
    std::vector<uint32_t> offsets(nb);
    for (auto& o : offsets)
        o = br.u32();
    uint32_t sizes[4];
    for (auto& s : sizes)
        s = br.u32();
    const size_t bitsAt = br.p;
    const int pad = 1 << (bformat & 3);
    const bool msbBit = (bformat & 8) != 0;
    const int unit = 1 << ((bformat >> 4) & 3);
    const bool msbByte = (bformat & 4) != 0;

    auto [er, eformat] = open(encodingsT);
    (void)eformat;
    const int min2 = er.s16(), max2 = er.s16(), min1 = er.s16(), max1 = er.s16();
    er.s16();
    std::vector<int> indices;
    for (int i = 0; i < (max2 - min2 + 1) * (max1 - min1 + 1); ++i)
        indices.push_back(uint16_t(er.s16()));
    auto glyphOf = [&](int code) -> int {
        if (min1 > 0 || code < min2 || code > max2) return -1;
        int g = indices[code - min2];
        return (g == 0xFFFF || g >= int(metrics.size()) || g >= int(nb)) ? -1 : g;
    };

    CellFont f;
    int ascent = 0, descent = 0, width = 0;
    for (int c = 0x20; c < 0x7F; ++c)
        if (int g = glyphOf(c); g >= 0) {
            ascent = std::max(ascent, metrics[g].ascent);
            descent = std::max(descent, metrics[g].descent);
            width = std::max(width, metrics[g].width);
        }
    f.width = width;
    f.height = ascent + descent;
    f.baseline = ascent - 1;
    if (f.width <= 0 || f.height <= 0 || f.width > 16 || f.height > 16) fail("odd PCF cell");
    f.cells.assign(256, std::vector<uint8_t>(size_t(f.width * f.height), 0));
    for (int c = 0x20; c < 256; ++c) {
        const int g = glyphOf(c);
        if (g < 0) continue;
        const PcfMetric& m = metrics[g];
        const int gw = m.right - m.left, gh = m.ascent + m.descent;
        const int rowBytes = ((gw + 7) / 8 + pad - 1) / pad * pad;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                size_t byte = bitsAt + offsets[g] + size_t(y) * rowBytes + x / 8;
                if (!msbByte && unit > 1) { // bytes swapped within each scan unit
                    size_t inUnit = (x / 8) % unit;
                    byte = byte - inUnit + (unit - 1 - inUnit);
                }
                if (byte >= d.size()) fail("PCF bitmap cut short");
                const int bit = msbBit ? 7 - x % 8 : x % 8;
                if (!((d[byte] >> bit) & 1)) continue;
                const int cx = m.left + x, cy = ascent - m.ascent + y;
                if (cx >= 0 && cx < f.width && cy >= 0 && cy < f.height)
                    f.cells[c][cy * f.width + cx] = 1;
            }
    }
    return f;
}

// ---- Hershey .jhf stroke fonts: glyph i is character 32 + i
struct StrokeGlyph {
    int left = 0, right = 0;
    std::vector<std::pair<int, int>> points; // (-128, -128) lifts the pen
};

std::vector<StrokeGlyph> readJhf(const Bytes& d) {
    std::vector<StrokeGlyph> glyphs;
    std::string text(d.begin(), d.end());
    std::istringstream in(text);
    std::string line, record;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        record += line;
        if (record.size() < 8) continue;
        const int count = std::stoi(record.substr(5, 3));
        if (int(record.size()) < 8 + 2 * count) continue; // continues on the next line
        StrokeGlyph g;
        g.left = record[8] - 'R';
        g.right = record[9] - 'R';
        for (int i = 1; i < count; ++i) {
            const char a = record[8 + 2 * i], b = record[9 + 2 * i];
            if (a == ' ' && b == 'R')
                g.points.push_back({-128, -128});
            else
                g.points.push_back({a - 'R', b - 'R'});
        }
        glyphs.push_back(g);
        record.clear();
    }
    if (glyphs.size() < 95) fail("Hershey font with fewer than 95 glyphs");
    glyphs.resize(96);
    return glyphs;
}

// Accents in font units (y grows downward; the x-height is at -5, the base
// line at 9), around x 0; a pen lift between strokes.
using Strokes = std::vector<std::pair<int, int>>;
constexpr std::pair<int, int> lift = {-128, -128};
const Strokes acute = {{3, -12}, {-1, -7}, lift, {3, -11}, {0, -7}, lift, {4, -12}, {0, -8}};
const Strokes circumflex = {{-4, -7}, {0, -11}, {4, -7}, lift, {-3, -7}, {0, -10}, {3, -7}};
const Strokes diaeresis = {{-5, -11}, {-3, -11}, {-3, -9}, {-5, -9}, {-5, -11}, lift,
                           {-4, -11}, {-4, -9},  lift,     {3, -11}, {5, -11},  {5, -9},
                           {3, -9},   {3, -11},  lift,     {4, -11}, {4, -9}};
const Strokes cedilla = {{0, 9},  {0, 11},  {2, 11}, {3, 12}, {3, 13},
                         {2, 14}, {-2, 14}, lift,    {1, 9},  {1, 11}};

// Code page 437's 0x80 to 0x84 (C cedilla, u diaeresis, e acute, a circumflex,
// a diaeresis) after the ASCII glyphs: the base letter with the accent centred
// over its ink, the base letter's width kept.
void addAccentedLetters(std::vector<StrokeGlyph>& glyphs) {
    const std::pair<char, const Strokes*> letters[] = {
        {'C', &cedilla}, {'u', &diaeresis}, {'e', &acute}, {'a', &circumflex}, {'a', &diaeresis}};
    for (const auto& [base, accent] : letters) {
        StrokeGlyph g = glyphs[size_t(base - 32)];
        int lo = 127, hi = -128;
        for (auto [x, y] : g.points)
            if (x != -128) lo = std::min(lo, x), hi = std::max(hi, x);
        const int centre = (lo + hi) / 2;
        g.points.push_back(lift);
        for (auto [x, y] : *accent)
            g.points.push_back(x == -128 ? lift : std::make_pair(x + centre, y));
        glyphs.push_back(g);
    }
}

// ---- output
template <typename T>
void writeArray(std::ostream& out, const char* type, const std::string& name,
                const std::vector<T>& v) {
    out << "static const " << type << " " << name << "[] = {";
    for (size_t i = 0; i < v.size(); ++i)
        out << (i % 16 ? " " : "\n    ") << int(v[i]) << ",";
    out << "\n};\n";
}

void writeBitmap(std::ostream& out, const std::string& id, const char* name, const CellFont& f,
                 int spaceWidth, int lineSpacing) {
    const int count = int(f.cells.size()), stripWidth = count * f.width,
              rowBytes = (stripWidth + 7) / 8;
    std::vector<uint8_t> strip(size_t(rowBytes) * f.height, 0);
    std::vector<uint16_t> offsets;
    std::vector<uint8_t> inkLeft, inkWidth;
    for (int c = 0; c < count; ++c) {
        offsets.push_back(uint16_t(c * f.width));
        int lo = f.width, hi = -1;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.cells[c][y * f.width + x]) {
                    const int col = c * f.width + x;
                    strip[size_t(y) * rowBytes + col / 8] |= uint8_t(0x80 >> (col % 8));
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        inkLeft.push_back(uint8_t(hi < 0 ? 0 : lo));
        inkWidth.push_back(uint8_t(hi < 0 ? 0 : hi - lo + 1));
    }
    offsets.push_back(uint16_t(stripWidth));
    writeArray(out, "uint8", id + "Strip", strip);
    writeArray(out, "uint16", id + "Offsets", offsets);
    writeArray(out, "uint8", id + "InkLeft", inkLeft);
    writeArray(out, "uint8", id + "InkWidth", inkWidth);
    out << "const KitFont " << name << " = {\"" << id << "\", false, 0, " << count << ", "
        << f.width << ", " << f.height << ", " << f.baseline << ", " << lineSpacing << ", "
        << spaceWidth << ", " << rowBytes << ", " << id << "Strip, " << id << "Offsets, " << id
        << "InkLeft, " << id << "InkWidth, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr};\n\n";
}

void writeStroke(std::ostream& out, const std::vector<StrokeGlyph>& glyphs) {
    std::vector<int> points;
    std::vector<uint16_t> offsets;
    std::vector<int> left, right;
    int top = 0, base = 0, bottom = 0, width = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int c = int(32 + i);
        offsets.push_back(uint16_t(points.size() / 2));
        for (auto [x, y] : glyphs[i].points) {
            points.push_back(x);
            points.push_back(y);
            if (x == -128) continue;
            if (c == 'H') { // cap height and base line; Q and J reach below it
                top = std::min(top, y);
                base = std::max(base, y);
            }
            if (c == 'g' || c == 'j' || c == 'p' || c == 'q' || c == 'y')
                bottom = std::max(bottom, y);
        }
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            width = std::max(width, glyphs[i].right - glyphs[i].left);
        left.push_back(glyphs[i].left);
        right.push_back(glyphs[i].right);
    }
    offsets.push_back(uint16_t(points.size() / 2));
    writeArray(out, "int8", "romanPoints", points);
    writeArray(out, "uint16", "romanOffsets", offsets);
    writeArray(out, "int8", "romanLeft", left);
    writeArray(out, "int8", "romanRight", right);
    out << "const KitFont kitRomanTriplexFont = {\"Roman Triplex\", true, 32, " << glyphs.size()
        << ", 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, " << top << ", " << base << ", "
        << bottom << ", " << width << ", romanPoints, romanOffsets, romanLeft, romanRight};\n";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Usage: font_convert OUT.cpp VGA8.psf 5x8.pcf FONT.jhf\n");
        return 2;
    }
    const CellFont vga = readPsf(readFile(argv[2]));
    const CellFont small = readPcf(readFile(argv[3]));
    auto roman = readJhf(readFile(argv[4]));
    addAccentedLetters(roman);
    std::ostringstream out;
    out << "// Generated by tools/font_convert from " << argv[2] << ", " << argv[3] << " and "
        << argv[4] << ". Do not edit.\n#include \"kit/raster_fonts.h\"\n\n";
    writeBitmap(out, "builtin8x8", "kitBuiltinFont", vga, 4, 9);
    writeBitmap(out, "builtinSymbols", "kitBuiltinSymbols", symbolsOf(vga), 4, 9);
    writeBitmap(out, "sys00", "kitSys5x8Font", small, 3, small.height + 1);
    writeStroke(out, roman);
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) fail(std::string("cannot write ") + argv[1]);
    return 0;
}
