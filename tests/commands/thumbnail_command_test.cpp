// `rovavororo thumbnail FORM OUT.png SIZE`: the longer side is SIZE in
// either orientation, the picture is the printed 300 dots-an-inch PNG made
// smaller, the edge is grey, and a FORM
// that cannot be read leaves no file.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/project_commands.h"
#include "document/project_format.h"
#include "commands/thumbnail_command.h"
#include "tests/print/print_run.h"

namespace {

// Calls the command functions in-process and judges them by exit status, error text and the PNG
// they leave on disk. A sample form is built in memory, serialised with writeProjectText into a
// scratch file and handed to a command by path. The resulting PNG is then reduced to grey levels
// that can be compared pixel by pixel. Each test names its own PrintScratch, and the form and
// output paths inside it link one step to the next.
struct CommandRun {
    int status = -1;
    std::string err;
};

// The argument list is taken by value because the command receives writable char pointers into
// these very strings.
CommandRun run(int (*command)(int, char**, std::FILE*, std::FILE*), std::vector<std::string> args) {
    // The program name goes in before any pointer is collected, since an insertion moves the
    // strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "rovavororo");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The closing null follows the argv convention and is not counted: argc comes from args, so
    // four arguments plus the program name give 5.
    argv.push_back(nullptr);
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    CommandRun r;
    r.status = command(static_cast<int>(args.size()), argv.data(), o, e);
    // The command left the stream position at the end of what it wrote, so without the rewind the
    // loop would read nothing.
    std::rewind(e);
    for (int c = 0; (c = std::fgetc(e)) != EOF;)
        r.err += static_cast<char>(c);
    std::fclose(o);
    std::fclose(e);
    return r;
}

// A PNG read back as grey levels, 0 black to 255 white.
struct Grey {
    int width = 0, height = 0;
    std::vector<int> level;
    // Row-major lookup without a bounds check, so callers confirm the picture's size first.
    int at(int x, int y) const { return level[static_cast<size_t>(y) * width + x]; }
};

// A file that can't be loaded yields a 0 x 0 picture with no levels, which the callers' size
// checks then report.
Grey readGrey(const std::string& path) {
    Grey g;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        g.width = cairo_image_surface_get_width(s);
        g.height = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // Rows are stepped by cairo's stride, which may be larger than 4 * width.
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint32_t p;
                // Each pixel is a 32-bit word in native byte order, so the shifts below pick the
                // colours on any machine; the top byte is ignored.
                std::memcpy(&p, data + y * stride + 4 * x, 4);
                g.level.push_back(
                    static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
            }
    }
    cairo_surface_destroy(s);
    return g;
}

FormObject object(ObjectKind kind, float l, float t, float r, float b, LineStyle style,
                  const char* text = "") {
    FormObject o;
    o.kind = kind;
    o.left = l, o.top = t, o.right = r, o.bottom = b;
    o.lineStyle = style;
    o.text = text;
    return o;
}

// A box of a thick pen, a double line and a text: ink of every kind.
Form invoice(Orientation orientation) {
    Form form;
    form.orientation = orientation;
    form.objects = {object(ObjectKind::box, 1, 1, 4.5f, 3.25f, LineStyle::pen5),
                    object(ObjectKind::line, 1, 5, 7.5f, 5, LineStyle::doubleLine),
                    object(ObjectKind::text, 1, 0.5f, 3, 0.7f, LineStyle::thin, "Invoice No. 1")};
    return form;
}

} // namespace

TEST(ThumbnailCommand, TheLongerSideIsSizeInEitherOrientation) {
    PrintScratch scratch("thumbnail_sizes");
    const struct {
        Orientation orientation;
        // The shorter side is SIZE * 8.5 / 11 rounded to nearest: 256 gives 197.8, so 198, and
        // 1024 gives 791.3, so 791. SIZE 1 gives 0.77 and must still leave one pixel.
        int size, width, height;
    } cases[] = {
        {Orientation::portrait, 256, 198, 256}, {Orientation::landscape, 256, 256, 198},
        {Orientation::portrait, 128, 99, 128},  {Orientation::landscape, 1024, 1024, 791},
        {Orientation::portrait, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const std::string form =
            scratch.write("form.rvf", writeProjectText(invoice(c.orientation)));
        const std::string out = (scratch.path() / "thumb.png").string();
        const CommandRun r =
            run(thumbnailCommand, {"thumbnail", form, out, std::to_string(c.size)});
        ASSERT_EQ(r.status, 0) << r.err;
        const Grey g = readGrey(out);
        EXPECT_EQ(g.width, c.width) << "size " << c.size;
        EXPECT_EQ(g.height, c.height) << "size " << c.size;
    }
}

// 330 pixels across a landscape page is 30 dots an inch, a tenth of the
// printed PNG's: each thumbnail pixel is the mean of a 10 x 10 block there.
TEST(ThumbnailCommand, ShowsThePrintedPageScaledOnWhitePaperWithAGreyEdge) {
    PrintScratch scratch("thumbnail_content");
    const std::string form =
        scratch.write("form.rvf", writeProjectText(invoice(Orientation::landscape)));
    const std::string thumb = (scratch.path() / "thumb.png").string();
    const std::string page = (scratch.path() / "page.png").string();
    ASSERT_EQ(run(thumbnailCommand, {"thumbnail", form, thumb, "330"}).status, 0);
    // Both pictures come from the same form file, so any difference between them is due to the
    // scaling or the edge.
    ASSERT_EQ(run(printProjectCommand, {"print", form, page}).status, 0);
    const Grey small = readGrey(thumb), big = readGrey(page);
    ASSERT_EQ(small.width, 330);
    ASSERT_EQ(small.height, 255);
    // These sizes keep the block lookups below in range: the last inner column, 328, reads up to
    // 10 * 328 + 9 = 3289.
    ASSERT_EQ(big.width, 3300);
    ASSERT_EQ(big.height, 2550);

    for (int x = 0; x < small.width; ++x)
        for (int y : {0, small.height - 1})
            ASSERT_EQ(small.at(x, y), 128) << "the edge at (" << x << ", " << y << ")";
    for (int y = 0; y < small.height; ++y)
        for (int x : {0, small.width - 1})
            ASSERT_EQ(small.at(x, y), 128) << "the edge at (" << x << ", " << y << ")";

    int inked = 0, far = 0;
    long long differences = 0;
    // The outermost pixels are skipped because the grey edge replaces the page's content there.
    for (int y = 1; y < small.height - 1; ++y)
        for (int x = 1; x < small.width - 1; ++x) {
            int sum = 0;
            for (int v = 0; v < 10; ++v)
                for (int u = 0; u < 10; ++u)
                    sum += big.at(10 * x + u, 10 * y + v);
            // The division drops the fraction, so a block mean of 127.9 counts as 127 and a
            // correctly rounded 128 differs by 1; the limits below leave room for that.
            const int d = std::abs(small.at(x, y) - sum / 100);
            differences += d;
            far += d > 32;
            // On white paper a level below 160 needs more than about 37% of the block to be black.
            inked += small.at(x, y) < 160;
        }
    // 328 * 253 = 82984 pixels. As most of the page is blank, a low mean alone could hide a
    // missing object, hence the separate checks on ink and on the worst pixel.
    const int inside = (small.width - 2) * (small.height - 2);
    EXPECT_GT(inked, 300) << "the box, the line and the text leave ink";
    EXPECT_LT(static_cast<double>(differences) / inside, 0.5) << "mean difference per pixel";
    EXPECT_EQ(far, 0) << "pixels more than an eighth of the grey scale from the printed page's";
}

TEST(ThumbnailCommand, RefusesWhatItCannotReadAndWritesNothing) {
    PrintScratch scratch("thumbnail_refusals");
    const std::string good =
        scratch.write("good.rvf", writeProjectText(invoice(Orientation::portrait)));
    // JSON that breaks off after a comma, whereas the next file isn't JSON at all.
    const std::string bad = scratch.write("bad.rvf", "{\"format\": \"rovavororo-project\",");
    const std::string text = scratch.write("notes.rvf", "not a project\n");
    const std::string out = (scratch.path() / "out.png").string();
    // This path is only named, never written.
    const std::string missing = (scratch.path() / "missing.rvf").string();
    const struct {
        std::vector<std::string> args;
        // A fragment the error text must contain: the file's name, the argument at fault or the
        // usage line.
        const char* says;
    } cases[] = {
        {{"thumbnail", bad, out, "256"}, "bad.rvf:"},
        {{"thumbnail", text, out, "256"}, "notes.rvf:"},
        {{"thumbnail", missing, out, "256"}, "no such project file"},
        {{"thumbnail", good, out, "0"}, "SIZE"},
        {{"thumbnail", good, out, "4097"}, "SIZE"},
        {{"thumbnail", good, out, "12x"}, "SIZE"},
        {{"thumbnail", good, out}, "Usage:"},
    };
    for (const auto& c : cases) {
        const CommandRun r = run(thumbnailCommand, c.args);
        EXPECT_EQ(r.status, 2) << c.args[1] << " " << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The output path is shared and never cleared, so a file left by one case would fail the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args[1] << " " << c.args.back();
    }
}
