// The program writer on any form: kinds in and out of range, coordinates of
// any bits (not finite ones too), any line style and texts of any bytes. The
// file must be the fixed frame around one block per object, every text's
// string expression must give back exactly its bytes, no line may break
// inside a call, and a form with a coordinate that is not finite is refused.
// Then the file is written into a private directory where test3.prg is
// missing, a plain or read-only file, a link to a file, a dangling link, a
// link to a full device, a FIFO with a reader, a directory, or lies in a
// read-only directory or past the file size limit, into a FIFO kept full
// until the write waits, or beside temporaries of earlier killed writes and a
// person's files that look like them; by the unnamed or the named way, the
// named one also with its first temporary held or removed before its lock:
// what is written arrives whole where the name leads, a failure leaves the
// old file as it was, only the program's own leftovers are removed, and no
// temporary file is ever left behind.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"
#include "kit/file_replace.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/files_written.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t maxObjects = 64;

void fixedClock(std::tm* t) {
    *t = std::tm{};
    t->tm_year = 91;
    t->tm_mday = 21;
}

enum class Place : uint8_t {
    missing,
    plainFile,
    readOnlyFile,
    linkToFile,
    danglingLink,
    linkToFullDevice,
    fifoWithReader,
    directory,
    readOnlyDirectory,
    pastSizeLimit,
    earlierTemporaries,
    fullFifo,
    count
};

// How the temporary is made, by what the first byte leaves after the place.
enum class Way : uint8_t { unnamed, named, namedFirstHeld, namedFirstRemoved };
constexpr Way ways[] = {Way::unnamed,           Way::named, Way::namedFirstHeld,
                        Way::namedFirstRemoved, Way::named, Way::unnamed};
static_assert(std::size(ways) > 255 / 4 / static_cast<int>(Place::count));

const std::string oldBytes = "* the old program\r\n";

std::string contents(const fs::path& p) {
    std::string s;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (f == nullptr) return "<none>";
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

void putFile(const fs::path& p, const std::string& bytes, fs::perms perms) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    fuzzCheck(f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
                  std::fclose(f) == 0,
              "a file of the place is written");
    fs::permissions(p, perms);
}

void backdate(const fs::path& p) {
    fuzzCheck(backdateFile(p, 3600), "a file of the place is backdated");
}

// Of the program's own name: what killed writes left, and what it must leave
// (a running write's just made or locked, a directory, a link it cannot open,
// a FIFO, another user's). And a person's files that merely look alike.
const char* const ownLeftovers[] = {".rovavororo-Ab12Cd34Ef56Gh78.tmp",
                                    ".rovavororo-zzzzzzzzzzzzzzzz.tmp"};
const char* const ownYoung = ".rovavororo-Young00000000000.tmp";
const char* const ownLocked = ".rovavororo-Locked0000000000.tmp";
const char* const ownDirectory = ".rovavororo-Directory0000000.tmp";
const char* const ownLink = ".rovavororo-Link000000000000.tmp";
const char* const ownFifo = ".rovavororo-Fifo000000000000.tmp";
const char* const ownOtherUsers = ".rovavororo-Nobody0000000000.tmp";
const char* const lookAlikes[] = {".test3.prg.Ab12Cd",
                                  ".test3.prg.backup",
                                  ".test3.prg.v2copy",
                                  ".test3.prg.abcdef",
                                  ".test3.prg.zz9",
                                  ".rovavororo-Ab12Cd34Ef56Gh7.tmp",
                                  ".rovavororo-Ab12Cd34Ef56Gh78.tmp.bak"};

// What another write's clean-up may do to a named temporary between its
// creation and its lock: hold it, or remove it.
int heldTemporary = -1;
std::string heldName;
bool firstTaken = false;
void holdTheFirst(const char* path) {
    if (firstTaken) return;
    firstTaken = true;
    heldTemporary = open(path, O_RDONLY | O_CLOEXEC);
    fuzzCheck(heldTemporary >= 0 && flock(heldTemporary, LOCK_EX | LOCK_NB) == 0,
              "a new temporary can be held");
    heldName = path;
}
void removeTheFirst(const char* path) {
    if (firstTaken) return;
    firstTaken = true;
    fuzzCheck(unlink(path) == 0, "a new temporary can be removed");
}

// A FIFO whose pipe a reader keeps full until the writer has had to wait,
// then reads all that comes.
struct FullFifo {
    int reader = -1, filler = -1;
    std::string got;
    std::atomic<bool> finished{false};
    std::thread drain;

    void start(const fs::path& fifo) {
        fuzzCheck(mkfifo(fifo.c_str(), 0600) == 0, "a FIFO is made");
        reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        fuzzCheck(reader >= 0 && filler >= 0, "the FIFO's two ends open");
        fcntl(filler, F_SETPIPE_SZ, 4096); // as small as a pipe can be
        const char block[512] = {};
        while (write(filler, block, sizeof block) > 0) {
        }
        while (write(filler, block, 1) > 0) {
        }
        drain = std::thread([this] {
            usleep(1000); // the writer finds the pipe full first
            char buf[4096];
            for (;;) {
                const bool last = finished.load();
                ssize_t n;
                while ((n = read(reader, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
                    if (n > 0) got.append(buf, static_cast<size_t>(n));
                if (last) return;
                pollfd p = {reader, POLLIN, 0};
                poll(&p, 1, 10);
            }
        });
    }
    // All that reached the reader after what filled the pipe.
    std::string stop() {
        finished = true;
        drain.join();
        close(filler);
        close(reader);
        const size_t zeros = got.find_first_not_of('\0');
        return zeros == std::string::npos ? std::string() : got.substr(zeros);
    }
};

// Everything but what the place was made of: temporaries the writer left.
bool onlyThese(const fs::path& dir, std::initializer_list<const char*> names) {
    size_t n = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        bool known = false;
        for (const char* name : names)
            known |= e.path().filename() == name;
        if (!known) return false;
        ++n;
    }
    return n <= names.size();
}

// Writes the form's program into `place` and checks what came of it.
void writeIntoPlace(const Form& form, Place place, Way way, const std::string& text,
                    bool mayRefuse) {
    static const fs::path dir = fs::path(fuzzScratchDirectory()) / "writer";
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
    fuzzCheck(fs::create_directory(dir), "the writer's directory is made");
    const fs::path prg = dir / "test3.prg";
    const bool root = geteuid() == 0; // root writes whatever permissions say
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    int reader = -1;
    int locked = -1;
    FullFifo full;
    switch (place) {
    case Place::plainFile:
        putFile(prg, oldBytes, fs::perms::owner_read | fs::perms::owner_write);
        break;
    case Place::readOnlyFile:
        putFile(prg, oldBytes, fs::perms::owner_read);
        break;
    case Place::linkToFile:
        putFile(dir / "real.prg", oldBytes, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink("real.prg", prg);
        break;
    case Place::danglingLink:
        fs::create_symlink("gone.prg", prg);
        break;
    case Place::linkToFullDevice:
        fs::create_symlink("/dev/full", prg);
        break;
    case Place::fifoWithReader:
        // The reader is there before the writer opens it, so no open blocks.
        fuzzCheck(mkfifo(prg.c_str(), 0600) == 0, "a FIFO is made");
        reader = open(prg.c_str(), O_RDONLY | O_NONBLOCK);
        fuzzCheck(reader >= 0, "the FIFO's reader opens");
        break;
    case Place::directory:
        fs::create_directory(prg);
        break;
    case Place::readOnlyDirectory:
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        break;
    case Place::pastSizeLimit:
        putFile(prg, oldBytes, fs::perms::owner_read | fs::perms::owner_write);
        break;
    case Place::earlierTemporaries:
        putFile(prg, oldBytes, rw);
        for (const char* n : ownLeftovers)
            putFile(dir / n, "half", rw);
        putFile(dir / ownYoung, "busy", rw);
        putFile(dir / ownLocked, "held", rw);
        locked = open((dir / ownLocked).c_str(), O_RDONLY | O_CLOEXEC);
        fuzzCheck(locked >= 0 && flock(locked, LOCK_EX) == 0, "a running write's lock is held");
        fs::create_directory(dir / ownDirectory);
        putFile(dir / "real.prg", oldBytes, rw);
        fs::create_symlink("real.prg", dir / ownLink);
        fuzzCheck(mkfifo((dir / ownFifo).c_str(), 0600) == 0, "a FIFO is made");
        if (root) {
            putFile(dir / ownOtherUsers, "theirs", rw);
            fuzzCheck(chown((dir / ownOtherUsers).c_str(), 65534, 65534) == 0,
                      "a file is given to another user");
        }
        for (const char* n : lookAlikes)
            putFile(dir / n, n, rw);
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            if (e.path().filename() != ownYoung) backdate(e.path());
        break;
    case Place::fullFifo:
        full.start(prg);
        break;
    default:
        break;
    }

    rlimit before{};
    if (place == Place::pastSizeLimit) {
        // A write past the limit fails with EFBIG instead of stopping the process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ReplaceTestHooks hooks;
    hooks.namedOnly = way != Way::unnamed;
    if (way == Way::namedFirstHeld) hooks.afterCreate = holdTheFirst;
    if (way == Way::namedFirstRemoved) hooks.afterCreate = removeTheFirst;
    firstTaken = false;
    setReplaceTestHooks(hooks);
    const ProgramWrite result = writeClipperProgram(form, prg.c_str(), fixedClock);
    setReplaceTestHooks({});
    if (place == Place::pastSizeLimit) setrlimit(RLIMIT_FSIZE, &before);
    if (place == Place::fullFifo) {
        // Taken from the pipe before anything else, so the drain stops.
        const std::string got = full.stop();
        fuzzCheck(result == ProgramWrite::positionNotFinite
                      ? got.empty()
                      : result == ProgramWrite::written && got == text,
                  "a writer that waited for room in the pipe delivers every byte");
        fuzzCheck(fs::is_fifo(prg), "the FIFO stays");
    }
    if (heldTemporary >= 0) {
        // As the clean-up that held it would: it goes.
        fuzzCheck(unlink(heldName.c_str()) == 0, "the held temporary is still there");
        close(heldTemporary);
        heldTemporary = -1;
    }
    const bool written = result == ProgramWrite::written;
    if (result == ProgramWrite::positionNotFinite) {
        fuzzCheck(mayRefuse, "only a form with a position that is not a number is refused");
        fs::permissions(dir, fs::perms::owner_all, ignored);
        if (reader >= 0) close(reader);
        if (locked >= 0) close(locked);
        return;
    }

    switch (place) {
    case Place::missing:
        fuzzCheck(written && contents(prg) == text, "a new file holds the program");
        break;
    case Place::plainFile:
        fuzzCheck(written && contents(prg) == text, "an old file is replaced by the program");
        fuzzCheck((fs::status(prg).permissions() & fs::perms::all) ==
                      (fs::perms::owner_read | fs::perms::owner_write),
                  "the old file's permissions are kept");
        break;
    case Place::readOnlyFile:
        fuzzCheck(written == root, "a read-only file is refused, but not to root");
        fuzzCheck(contents(prg) == (written ? text : oldBytes), "all or nothing");
        break;
    case Place::linkToFile:
        fuzzCheck(written && contents(dir / "real.prg") == text, "the linked file is replaced");
        fuzzCheck(fs::is_symlink(prg), "the link stays a link");
        break;
    case Place::danglingLink:
        fuzzCheck(!written || contents(dir / "gone.prg") == text,
                  "what is written arrives where the link points");
        fuzzCheck(fs::is_symlink(prg), "the link stays a link");
        break;
    case Place::linkToFullDevice:
        fuzzCheck(!written, "a full device takes no program");
        fuzzCheck(fs::is_symlink(prg), "the link stays a link");
        break;
    case Place::fifoWithReader: {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<size_t>(n));
        close(reader);
        fuzzCheck(!written || got == text, "what is written reaches the reader whole");
        fuzzCheck(fs::is_fifo(prg), "the FIFO stays");
        break;
    }
    case Place::directory:
        fuzzCheck(!written && fs::is_directory(prg), "a directory is no program");
        break;
    case Place::readOnlyDirectory:
        fuzzCheck(written == root, "a read-only directory takes no file, but from root");
        fuzzCheck(!written || contents(prg) == text, "written whole");
        break;
    case Place::pastSizeLimit:
        fuzzCheck(result == ProgramWrite::cannotWrite, "a write past the limit fails");
        fuzzCheck(contents(prg) == oldBytes, "the old file stays byte for byte");
        break;
    case Place::earlierTemporaries: {
        close(locked);
        fuzzCheck(written && contents(prg) == text, "the old file is replaced");
        for (const char* n : ownLeftovers)
            fuzzCheck(!fs::exists(dir / n), "what a killed write left is removed");
        fuzzCheck(contents(dir / ownYoung) == "busy", "a temporary just made stays");
        fuzzCheck(contents(dir / ownLocked) == "held", "a locked temporary stays");
        fuzzCheck(fs::is_directory(dir / ownDirectory), "a directory stays");
        fuzzCheck(fs::is_symlink(dir / ownLink) && contents(dir / "real.prg") == oldBytes,
                  "a link stays, and what it leads to");
        fuzzCheck(fs::is_fifo(dir / ownFifo), "a FIFO stays");
        fuzzCheck(!root || contents(dir / ownOtherUsers) == "theirs", "another user's file stays");
        for (const char* n : lookAlikes)
            fuzzCheck(contents(dir / n) == n, "a person's file that looks alike stays");
        for (const char* n : {ownYoung, ownLocked, ownDirectory, ownLink, ownFifo, ownOtherUsers})
            fs::remove(dir / n, ignored);
        for (const char* n : lookAlikes)
            fs::remove(dir / n);
        break;
    }
    default:
        break;
    }
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fuzzCheck(onlyThese(dir, {"test3.prg", "real.prg", "gone.prg"}), "no temporary is left behind");
}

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
    const uint8_t first = in.byte();
    form.orientation = static_cast<Orientation>(first % 4);
    const uint8_t places = static_cast<uint8_t>(Place::count);
    const auto place = static_cast<Place>(first / 4 % places);
    const Way way = ways[first / 4 / places];
    std::tm when;
    fixedClock(&when);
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
    // Objects of no known kind are written as nothing, but may still be
    // refused for a position that is not a number.
    bool mayRefuse = false;
    for (const FormObject& o : form.objects)
        mayRefuse |=
            o.kind != ObjectKind::circle && !(std::isfinite(o.left) && std::isfinite(o.top) &&
                                              std::isfinite(o.right) && std::isfinite(o.bottom));
    writeIntoPlace(form, place, way, text, mayRefuse);
    return 0;
}
