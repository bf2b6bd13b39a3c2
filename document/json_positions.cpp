/*
 * Runs nlohmann's parser over the text and receives its events in PositionedSax, which notes where
 * values start, asks the caller's hooks and passes the events on to nlohmann's own tree builder.
 * The iterator moves a shared counter, taken, as the lexer reads; the handlers copy it to last_,
 * where the search for the next start begins. A stack of frames gives the depth and the pointers.
 * A refusal stops the building but not the parse, while a syntax error or too deep a nesting ends
 * it, and parsePositioned settles which one is reported.
 */
#include "document/json_positions.h"

#include <iterator>
#include <vector>

namespace {

using nlohmann::json;

// The lexer reads through this; every step forward is counted.
struct CountingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char* base = nullptr;
    // Points at the counter in PositionedSax, so that copies of the iterator all move the same
    // one.
    std::size_t* taken = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        *taken = static_cast<std::size_t>(at - base);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
};

class PositionedSax {
  public:
    PositionedSax(std::string_view text, PositionedJson& out, int depthLimit,
                  const JsonShape& shape)
        : text_(text), out_(out), dom_(out.root, false), depthLimit_(depthLimit), shape_(shape) {}

    std::size_t taken = 0;
    // The first refusal of the shape's hooks, and where.
    std::optional<std::string> refusal;
    std::size_t refusalOffset = 0;

    // value runs first, since its hook may refuse this very value; building is then false and the
    // tree is left alone. The result is still true, because false would end the parse.
    bool null() { return value(0) && (!building() || dom_.null()); }
    bool boolean(bool v) { return value(0) && (!building() || dom_.boolean(v)); }
    bool number_integer(json::number_integer_t v) {
        return value(0) && (!building() || dom_.number_integer(v));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return value(0) && (!building() || dom_.number_unsigned(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return value(0) && (!building() || dom_.number_float(v, s));
    }
    bool string(json::string_t& v) { return value(0) && (!building() || dom_.string(v)); }
    bool binary(json::binary_t& v) { return value(0) && (!building() || dom_.binary(v)); }
    bool start_object(std::size_t n) {
        // value goes before open: it needs the frames to describe the parent still, and it sets
        // start_, which open stores in the new frame.
        if (!value('{') || !open(false)) return false;
        return !building() || dom_.start_object(n);
    }
    bool key(json::string_t& k) {
        Frame& frame = frames_.back();
        const std::size_t start = skipBetween(last_);
        last_ = taken;
        frame.key = k;
        if (building()) {
            for (const std::string& name : frame.names)
                if (name == k) refuse(start, "\"" + k + "\" given twice");
            // building is asked again because a repeated name may just have been refused. The
            // pointer leaves out the last frame, whose key is the member and not the object.
            if (shape_.key && building())
                if (auto r = shape_.key(pointerTo(frames_.size() - 1), k)) refuse(start, *r);
        }
        if (!building()) return true;
        frame.names.push_back(k);
        return dom_.key(k);
    }
    bool end_object() {
        // The hook runs before close, which drops the frame holding the names and the start needed
        // here.
        if (building() && shape_.endObject)
            if (auto r = shape_.endObject(pointerTo(frames_.size() - 1), frames_.back().names))
                refuse(frames_.back().start, *r);
        close();
        return !building() || dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!value('[') || !open(true)) return false;
        return !building() || dom_.start_array(n);
    }
    bool end_array() {
        close();
        return !building() || dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        // nlohmann counts the characters read from 1, so the offset of the offending byte is one
        // less.
        fail(position > 0 ? position - 1 : 0, e.what());
        return false;
    }

  private:
    struct Frame {
        bool array = false;
        std::size_t elements = 0; // started so far; the last is the one inside
        std::string key;
        std::size_t start = 0;          // the offset of its bracket or brace
        std::vector<std::string> names; // an object's keys so far
    };

    bool building() const { return !refusal; }
    void refuse(std::size_t offset, std::string message) {
        if (refusal) return;
        refusal = std::move(message);
        refusalOffset = offset;
    }

    // Taking a number also reads the byte behind it. In "[1, 2]" the 1 leaves taken at 3, past the
    // comma; the blank at 3 is skipped and the 2 is found at 4.
    std::size_t skipBetween(std::size_t start) const {
        while (start < text_.size() && isBetween(text_[start]))
            ++start;
        return start;
    }
    // The pointer of the value the first depth frames lead to.
    std::string pointerTo(std::size_t depth) const {
        std::string pointer;
        for (std::size_t i = 0; i < depth; ++i) {
            // An array's count includes the element being read, so "/objects/0/left" comes from
            // the key objects, an array with elements at 1, and the key left.
            const Frame& f = frames_[i];
            pointer += '/';
            pointer += f.array ? std::to_string(f.elements - 1) : f.key;
        }
        return pointer;
    }

    // Where the value the lexer has just taken starts, recorded under its pointer.
    bool value(char kind) {
        const std::size_t start = skipBetween(last_);
        last_ = taken;
        if (!frames_.empty() && frames_.back().array) ++frames_.back().elements;
        start_ = start;
        if (!building()) return true;
        const std::string pointer = pointerTo(frames_.size());
        if (shape_.value)
            if (auto r = shape_.value(pointer, kind)) return refuse(start, *r), true;
        if (frames_.size() <= positionDepth) out_.starts[pointer] = start;
        return true;
    }
    static bool isBetween(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':' || c == ',';
    }
    bool open(bool array) {
        // Frames are kept up after a refusal as well, so the depth is still checked. With a limit
        // of 2, "[[[" fails at the third bracket, offset 2.
        if (static_cast<int>(frames_.size()) >= depthLimit_) {
            fail(start_, "nested deeper than " + std::to_string(depthLimit_) + " levels");
            return false;
        }
        frames_.push_back({array, 0, {}, start_, {}});
        return true;
    }
    void close() {
        frames_.pop_back();
        // Moves past the closing bracket, which isBetween does not skip; the next value would
        // otherwise seem to start there.
        last_ = taken;
    }
    void fail(std::size_t offset, std::string message) {
        if (!out_.error.empty()) return;
        out_.errorOffset = offset;
        out_.error = std::move(message);
    }

    std::string_view text_;
    PositionedJson& out_;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depthLimit_;
    const JsonShape& shape_;
    std::vector<Frame> frames_;
    std::size_t last_ = 0;  // taken at the previous event
    std::size_t start_ = 0; // the start of the latest value
};

// nlohmann's message without its exception name and the position it repeats.
std::string plainMessage(const std::string& what) {
    const std::size_t column = what.find("column ");
    if (column != std::string::npos) {
        const std::size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

} // namespace

PositionedJson parsePositioned(std::string_view text, int depthLimit, const JsonShape& shape) {
    PositionedJson out;
    PositionedSax sax(text, out, depthLimit, shape);
    CountingIterator first{text.data(), text.data(), &sax.taken};
    CountingIterator last{text.data() + text.size(), text.data(), &sax.taken};
    const bool ok =
        json::sax_parse(first, last, &sax, nlohmann::detail::input_format_t::json, true);
    out.parsed = ok && out.error.empty() && !sax.refusal;
    if (!out.parsed) {
        if (out.error.empty() && !sax.refusal) out.error = "the file is not JSON";
        if (!out.error.empty()) {
            out.error = plainMessage(out.error);
        } else {
            // A refusal does not go through plainMessage: it can quote a key from the text, and a
            // key containing "] " would be cut.
            out.error = std::move(*sax.refusal);
            out.errorOffset = sax.refusalOffset;
        }
        // The tree may be half built at this point, so the caller gets a null root instead.
        out.root = json();
        if (out.errorOffset > text.size()) out.errorOffset = text.size();
    }
    return out;
}

TextPosition positionOf(std::string_view text, std::size_t offset) {
    TextPosition p;
    if (offset > text.size()) offset = text.size();
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    }
    p.column = static_cast<int>(offset - lineStart) + 1;
    return p;
}
