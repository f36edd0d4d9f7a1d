/*
 * Parses the favourites file's text straight into a Favorites list, using a hand-written JSON
 * reader whose only state is the text and a byte cursor. read goes through list, records and
 * record, then into record_elements or record_members; these read strings through string_value,
 * string_body and escape. Values of unknown members are stepped over by skip_value without
 * recursion. Each failure is a Fault holding a message and, once known, a byte index; faults in a
 * record's content get their index from placed after the closing bracket is handled, and read
 * turns the index into a line and column. Where a type is wrong, invalid_type reads the offending
 * value so the message can name it.
 */
#include "favorites/favorites_text_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/hex_digit.h"
#include "common/invalid_type.h"
#include "common/utf8.h"

namespace quillary {
namespace {

// A failure and the byte index it is reported at; faults of a record's
// content learn their index when the record's brackets are done.
struct Fault {
  std::string message;
  // Empty until placed gives it the cursor; an index already set is kept, so the innermost report
  // wins.
  std::optional<std::size_t> at;
};
using Outcome = std::optional<Fault>;  // nothing: went well

constexpr std::string_view kRecord = "struct FavoriteFormula";
constexpr std::string_view kTwoElements = "struct FavoriteFormula with 2 elements";

// Takes an int so that -1, the end-of-text mark, is simply not a digit.
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Whether a well-formed JSON number's magnitude is below one, told by its
// first significant digit and its exponent alone.
bool below_one(std::string_view number) {
  // Called when a double parse is out of range, to tell underflow from overflow. The magnitude's
  // power of ten is the place of the first nonzero mantissa digit plus the exponent: 1.5e-400
  // gives 0 - 400, which is below one; 12e400 gives 1 + 400.
  if (number.starts_with('-')) number.remove_prefix(1);
  const std::size_t e = number.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    // Clamping at 2^40 keeps a long run of exponent digits from overflowing while staying far
    // beyond any double's range.
    for (const char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(0, e);
  // With no point, find gives npos, and the point is taken to stand after the last digit.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;  // zero
  // The power of ten of the first significant digit.
  const long long place = first < point ? static_cast<long long>(point - first) - 1
                                        : -static_cast<long long>(first - point);
  // For 0.05 the point is at 1 and the first digit at 3, so the place is -2; for 123.4 the point
  // is at 3 and the first digit at 0, so the place is 2.
  return place + exponent < 0;
}

class TextReader {
 public:
  // The reader borrows the text, so the text must outlive the reader.
  explicit TextReader(std::string_view text) : text_(text) {}

  Result<Favorites> read() {
    Favorites favorites;
    Outcome fault = list(favorites);
    // skip_white_space returns -1 only at the end, so any other byte left after the list is
    // reported as trailing characters.
    if (!fault && skip_white_space() >= 0) fault = peek_error("trailing characters");
    // Every fault reaching here has an index: list places its own, and peek_error always sets one.
    if (fault) return Error{fault->message + position(*fault->at)};
    return favorites;
  }

 private:
  // -1 at the end of the text.
  int peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
  void eat() { ++at_; }
  int next() {
    const int c = peek();
    if (c >= 0) eat();
    return c;
  }
  // Skips only JSON's four whitespace bytes. It returns the first other byte without consuming it,
  // or -1 at the end.
  int skip_white_space() {
    for (;;) {
      const int c = peek();
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return c;
      eat();
    }
  }

  // error reports at the cursor, just past what was read. peek_error counts the byte under the
  // cursor as read, capped at the text's length: in "[1 2]" with the cursor on the 2 at index 3,
  // the index is 4.
  Fault error(std::string message) const { return {std::move(message), at_}; }
  Fault peek_error(std::string message) const {
    return {std::move(message), std::min(text_.size(), at_ + 1)};
  }
  Fault placed(Fault fault) const {
    if (!fault.at) fault.at = at_;
    return fault;
  }

  std::string position(std::size_t index) const {
    const std::string_view before = text_.substr(0, index);
    const std::size_t last_break = before.rfind('\n');
    const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
    const auto line = 1 + std::count(before.begin(), before.begin() + line_start, '\n');
    return " at line " + std::to_string(line) + " column " + std::to_string(index - line_start);
  }

  // The top value must be an array; anything else is read ahead and named in an invalid-type
  // message.
  Outcome list(Favorites& favorites) {
    const int c = skip_white_space();
    if (c < 0) return peek_error("EOF while parsing a value");
    Outcome fault;
    if (c == '[') {
      eat();
      fault = records(favorites);
      const Outcome end = end_list();  // runs after a fault too: it moves the reported index
      if (!fault) fault = end;
    } else {
      fault = invalid_type("a sequence");
    }
    if (fault) return placed(*fault);
    return std::nullopt;
  }

  // next_element consumes the comma between records; each record is appended in file order, and
  // the first fault ends the loop.
  Outcome records(Favorites& favorites) {
    bool first = true, more = false;
    for (;;) {
      if (auto fault = next_element(first, more)) return fault;
      if (!more) return std::nullopt;
      FavoriteFormula favorite;
      if (auto fault = record(favorite)) return fault;
      favorites.push_back(std::move(favorite));
    }
  }

  // Any value other than an array or an object gives an invalid-type message for struct
  // FavoriteFormula.
  Outcome record(FavoriteFormula& favorite) {
    const int c = skip_white_space();
    if (c < 0) return peek_error("EOF while parsing a value");
    Outcome fault;
    if (c == '[') {
      eat();
      fault = record_elements(favorite);
      // end_list also refuses a third element. After ["a","b", a comma followed by anything but ]
      // is trailing characters, and ,] is trailing comma.
      const Outcome end = end_list();
      if (!fault) fault = end;
    } else if (c == '{') {
      eat();
      fault = record_members(favorite);
      // Faults in the content that have no index, such as a missing field, are placed where
      // end_object leaves the cursor, which is past the } when one is there.
      const Outcome end = end_object();
      if (!fault) fault = end;
    } else {
      fault = invalid_type(kRecord);
    }
    if (fault) return placed(*fault);
    return std::nullopt;
  }

  // Reads exactly two strings, name then latex, and leaves any third element for end_list. [] and
  // ["a"] give invalid length 0 and 1 with no index yet.
  Outcome record_elements(FavoriteFormula& favorite) {
    bool first = true, more = false;
    if (auto fault = next_element(first, more)) return fault;
    if (!more) return Fault{"invalid length 0, expected " + std::string(kTwoElements), {}};
    if (auto fault = string_value(favorite.name)) return fault;
    if (auto fault = next_element(first, more)) return fault;
    if (!more) return Fault{"invalid length 1, expected " + std::string(kTwoElements), {}};
    return string_value(favorite.latex);
  }

  // Members may come in any order. Unknown keys may repeat and have their values skipped whatever
  // their type. A second name or latex is refused before its colon is read.
  Outcome record_members(FavoriteFormula& favorite) {
    std::optional<std::string> name, latex;
    bool first = true;
    for (;;) {
      std::optional<std::string> key;
      if (auto fault = next_key(first, key)) return fault;
      if (!key) break;
      const bool known = *key == "name" || *key == "latex";
      if (known && (*key == "name" ? name : latex)) {
        return Fault{"duplicate field `" + *key + "`", {}};
      }
      if (auto fault = colon()) return fault;
      if (!known) {
        if (auto fault = skip_value()) return fault;
        continue;
      }
      std::string value;
      if (auto fault = string_value(value)) return fault;
      (*key == "name" ? name : latex) = std::move(value);
    }
    if (!name) return Fault{"missing field `name`", {}};
    if (!latex) return Fault{"missing field `latex`", {}};
    favorite = {std::move(*name), std::move(*latex)};
    return std::nullopt;
  }

  // Steps over the comma before the next item of a list (close "]") or an
  // object (close "}"); `more` is false at the closing bracket, and `c` is
  // the item's first character.
  Outcome before_item(char close, bool& first, bool& more, int& c) {
    // first stays true until an item starts, and a comma is taken only after that, so [1 2] fails
    // with expected `,` or `]`. A leading comma is left for the item reader to reject. After a
    // comma the next byte must start an item, and ] there is trailing comma.
    c = skip_white_space();
    more = false;
    if (c == close) return std::nullopt;
    const bool list = close == ']';
    if (c == ',' && !first) {
      eat();
      c = skip_white_space();
    } else if (c >= 0) {
      if (!first) return peek_error(list ? "expected `,` or `]`" : "expected `,` or `}`");
      first = false;
    } else {
      return peek_error(list ? "EOF while parsing a list" : "EOF while parsing an object");
    }
    if (c == close) return peek_error("trailing comma");
    if (c < 0) return peek_error("EOF while parsing a value");
    more = true;
    return std::nullopt;
  }

  Outcome next_element(bool& first, bool& more) {
    int c;
    return before_item(']', first, more, c);
  }

  // Reads the next member's key; nothing in `key` at the "}".
  Outcome next_key(bool& first, std::optional<std::string>& key) {
    bool more;
    int c;
    if (auto fault = before_item('}', first, more, c); fault || !more) return fault;
    if (c != '"') return peek_error("key must be a string");
    eat();
    key.emplace();
    return string_body(&*key);
  }

  Outcome colon() {
    const int c = skip_white_space();
    if (c == ':') {
      eat();
      return std::nullopt;
    }
    if (c >= 0) return peek_error("expected `:`");
    return peek_error("EOF while parsing an object");
  }

  // When every item was read, the next byte is the ]. The other branches name what stands there
  // instead, after a record's second element or after an item reader stopped early.
  Outcome end_list() {
    const int c = skip_white_space();
    if (c == ']') {
      eat();
      return std::nullopt;
    }
    if (c == ',') {
      eat();
      return peek_error(skip_white_space() == ']' ? "trailing comma" : "trailing characters");
    }
    if (c >= 0) return peek_error("trailing characters");
    return peek_error("EOF while parsing a list");
  }

  Outcome end_object() {
    const int c = skip_white_space();
    if (c == '}') {
      eat();
      return std::nullopt;
    }
    if (c == ',') return peek_error("trailing comma");
    if (c >= 0) return peek_error("trailing characters");
    return peek_error("EOF while parsing an object");
  }

  // A non-string value goes to invalid_type, which reads it so the message can name what was
  // found, as with name: 12.
  Outcome string_value(std::string& out) {
    const int c = skip_white_space();
    if (c < 0) return peek_error("EOF while parsing a value");
    if (c != '"') return invalid_type("a string");
    eat();
    return string_body(&out);
  }

  // Reads the value ahead, only to say what it is instead of `expected`.
  Outcome invalid_type(std::string_view expected) {
    // Brackets are named without being consumed. A scalar is read through, so the index lies just
    // past it, as after true in {"name":true}.
    FoundValue found;
    const int c = peek();
    if (c == '[') {
      found = FoundSequence{};
    } else if (c == '{') {
      found = FoundMap{};
    } else if (auto fault = scalar(&found)) {
      return fault;
    }
    return error(invalid_type_message(found, expected));
  }

  // Reads a null, a boolean, a number or a string; says which in `found`,
  // or only checks its form when `found` is null.
  Outcome scalar(FoundValue* found) {
    // Names a misplaced value and, with found null, steps over one for skip_value; strings are
    // then scanned without being stored.
    const int c = peek();
    switch (c) {
      case 'n':
        eat();
        if (auto fault = ident("ull")) return fault;
        if (found) *found = FoundNull{};
        return std::nullopt;
      case 't':
        eat();
        if (auto fault = ident("rue")) return fault;
        if (found) *found = true;
        return std::nullopt;
      case 'f':
        eat();
        if (auto fault = ident("alse")) return fault;
        if (found) *found = false;
        return std::nullopt;
      case '"': {
        eat();
        std::string text;
        if (auto fault = string_body(found ? &text : nullptr)) return fault;
        if (found) *found = std::move(text);
        return std::nullopt;
      }
      default:
        if (c != '-' && !is_digit(c)) return peek_error("expected value");
        if (c == '-') eat();
        // c is the byte peeked before any sign was eaten, so a minus makes positive false.
        return found ? number(c != '-', *found) : skip_number();
    }
  }

  // Matches the rest of a literal byte by byte: "nul" at the end is EOF, and "nulx" is expected
  // ident.
  Outcome ident(std::string_view rest) {
    for (const char expected : rest) {
      const int c = next();
      if (c < 0) return error("EOF while parsing a value");
      if (c != static_cast<unsigned char>(expected)) return error("expected ident");
    }
    return std::nullopt;
  }

  // A number met where a string or a record was expected; the sign is eaten.
  Outcome number(bool positive, FoundValue& found) {
    // Follows JSON's number grammar: no further digit after a leading zero (01 is invalid number),
    // and at least one digit after a point and after an exponent mark. start backs up over the
    // eaten minus.
    const std::size_t start = positive ? at_ : at_ - 1;
    const int first = next();
    if (first < 0) return error("EOF while parsing a value");
    if (first == '0') {
      if (is_digit(peek())) return peek_error("invalid number");
    } else if (is_digit(first)) {
      while (is_digit(peek())) eat();
    } else {
      return error("invalid number");
    }
    bool fraction_or_exponent = false;
    if (peek() == '.') {
      eat();
      if (!is_digit(peek())) {
        return peek_error(peek() < 0 ? "EOF while parsing a value" : "invalid number");
      }
      while (is_digit(peek())) eat();
      fraction_or_exponent = true;
    }
    if (peek() == 'e' || peek() == 'E') {
      eat();
      if (peek() == '+' || peek() == '-') eat();
      const int digit = next();
      if (digit < 0) return error("EOF while parsing a value");
      if (!is_digit(digit)) return error("invalid number");
      while (is_digit(peek())) eat();
      fraction_or_exponent = true;
    }
    const std::string text(text_.substr(start, at_ - start));
    // Plain integers keep their kind: up to 2^64-1 when positive, down to -2^63 when negative.
    // Anything else, including -0, is read as a double.
    if (!fraction_or_exponent) {
      std::uint64_t magnitude = 0;
      const char* digits = text.data() + (positive ? 0 : 1);
      const auto parsed = std::from_chars(digits, text.data() + text.size(), magnitude);
      constexpr std::uint64_t kLowest = std::uint64_t{1} << 63;  // magnitude of INT64_MIN
      if (parsed.ec == std::errc{}) {
        if (positive) {
          found = magnitude;
          return std::nullopt;
        }
        if (magnitude != 0 && magnitude <= kLowest) {
          // The negation is done in unsigned arithmetic, so 2^63 becomes INT64_MIN without signed
          // overflow; C++20 defines the conversion as modular.
          found = static_cast<std::int64_t>(0 - magnitude);
          return std::nullopt;
        }
      }
    }
    // Fractions, exponents, "-0" and integers too large for 64 bits; read
    // the same in every locale.
    double value = 0;
    // Integers too big for 64 bits land here too: 18446744073709551616 becomes about 1.8e19.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
      // below_one separates underflow, where 1e-400 becomes 0.0 with its sign, from overflow,
      // where 1e400 is an error.
      if (!below_one(text)) return error("number out of range");
      value = text.starts_with('-') ? -0.0 : 0.0;  // too small for a double
    }
    found = value;
    return std::nullopt;
  }

  // After the opening quote; `out` is null when the string is skipped, and
  // then a surrogate escape need not be paired.
  Outcome string_body(std::string* out) {
    // Copies each run of ordinary bytes in one append and stops only at a quote, a backslash or a
    // control byte below 0x20. Bytes from 0x80 up pass through unchecked here.
    for (;;) {
      const std::size_t start = at_;
      while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        eat();
      }
      if (out) out->append(text_.substr(start, at_ - start));
      const int c = peek();
      if (c < 0) return error("EOF while parsing a string");
      if (c == '"') {
        eat();
        return std::nullopt;
      }
      if (c == '\\') {
        eat();
        if (auto fault = escape(out)) return fault;
        continue;
      }
      if (out) eat();
      return error("control character (\\u0000-\\u001F) found while parsing a string");
    }
  }

  Outcome escape(std::string* out) {
    const int c = next();
    if (c < 0) return error("EOF while parsing a string");
    char plain;
    switch (c) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u': {
        std::uint16_t unit;
        if (auto fault = hex_escape(unit)) return fault;
        // When skipping, the four digits are checked but not decoded.
        return out ? unicode_escape(unit, *out) : std::nullopt;
      }
      default:
        return error("invalid escape");
    }
    if (out) *out += plain;
    return std::nullopt;
  }

  Outcome hex_escape(std::uint16_t& unit) {
    // With fewer than four bytes left, the cursor moves to the end and EOF is reported. Otherwise
    // all four digits are read before validity is judged, so an invalid escape is reported after
    // the fourth.
    if (text_.size() - at_ < 4) {
      at_ = text_.size();
      return error("EOF while parsing a string");
    }
    unit = 0;
    bool valid = true;
    for (int k = 0; k < 4; ++k) {
      const int digit = hex_digit_value(text_[at_ + k]);
      valid = valid && digit >= 0;
      unit = static_cast<std::uint16_t>((unit << 4) | (digit & 0xF));
    }
    at_ += 4;
    if (!valid) return error("invalid escape");
    return std::nullopt;
  }

  // A surrogate must come as a leading one followed by a trailing one.
  Outcome unicode_escape(std::uint16_t unit, std::string& out) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) return error("lone leading surrogate in hex escape");
    if (unit < 0xD800 || unit > 0xDBFF) {
      append_utf8(out, unit);
      return std::nullopt;
    }
    for (const char expected : {'\\', 'u'}) {
      const int c = peek();
      if (c < 0) return error("EOF while parsing a string");
      eat();
      if (c != expected) return error("unexpected end of hex escape");
    }
    std::uint16_t trailing;
    if (auto fault = hex_escape(trailing)) return fault;
    if (trailing < 0xDC00 || trailing > 0xDFFF)
      return error("lone leading surrogate in hex escape");
    append_utf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (trailing - 0xDC00));
    return std::nullopt;
  }

  // Steps over one well-formed value of any depth, keeping the open brackets
  // in a stack of its own rather than on the call stack.
  Outcome skip_value() {
    // open holds the brackets of the outer unclosed containers. enclosing holds the innermost one
    // apart and is pushed onto open only when a new container opens inside it. Each pass reads one
    // value, then closes brackets or stops after a comma, plus a key and colon in an object,
    // before the next value.
    std::string open;
    std::optional<char> enclosing;
    for (;;) {
      int c = skip_white_space();
      if (c < 0) return peek_error("EOF while parsing a value");
      std::optional<char> opened;
      if (c == '[' || c == '{') {
        if (enclosing) open += *std::exchange(enclosing, std::nullopt);
        eat();
        opened = static_cast<char>(c);
      } else if (auto f = scalar(nullptr)) {
        return f;
      }
      // frame is the container the cursor is in. after_value is false right after its opening
      // bracket, where a close is allowed but a comma is not.
      bool after_value = true;
      char frame;
      if (opened) {
        after_value = false, frame = *opened;
      } else if (enclosing) {
        frame = *std::exchange(enclosing, std::nullopt);
      } else if (!open.empty()) {
        frame = open.back(), open.pop_back();
      } else {
        // A lone scalar at the top is the whole value.
        return std::nullopt;
      }
      for (;;) {
        c = skip_white_space();
        if (c == ',' && after_value) {
          eat();
          break;
        }
        // Closing a bracket pops the next outer frame, and closing the outermost ends the skip: in
        // [1,{"a":2}], the [ is pushed when { opens, } pops it back, and ] ends the skip.
        if ((c == ']' && frame == '[') || (c == '}' && frame == '{')) {
          eat();
          if (open.empty()) return std::nullopt;
          frame = open.back(), open.pop_back();
          after_value = true;
          continue;
        }
        if (c < 0) {
          return peek_error(frame == '[' ? "EOF while parsing a list"
                                         : "EOF while parsing an object");
        }
        if (after_value)
          return peek_error(frame == '[' ? "expected `,` or `]`" : "expected `,` or `}`");
        break;
      }
      // Inside an object, each value needs a string key and a colon first.
      if (frame == '{') {
        c = skip_white_space();
        if (c < 0) return peek_error("EOF while parsing an object");
        if (c != '"') return peek_error("key must be a string");
        eat();
        if (auto f = string_body(nullptr)) return f;
        if (auto f = colon()) return f;
      }
      enclosing = frame;
    }
  }

  // Checks a skipped number's form only; its value is never needed.
  Outcome skip_number() {
    // Uses the same grammar as number; any minus was already eaten by scalar.
    const int first = peek() < 0 ? 0 : next();
    if (first == '0') {
      if (is_digit(peek())) return peek_error("invalid number");
    } else if (first >= '1' && first <= '9') {
      while (is_digit(peek())) eat();
    } else {
      return error("invalid number");
    }
    if (peek() == '.') {
      eat();
      if (!is_digit(peek())) return peek_error("invalid number");
      while (is_digit(peek())) eat();
    }
    if (peek() == 'e' || peek() == 'E') {
      eat();
      if (peek() == '+' || peek() == '-') eat();
      if (!is_digit(peek() < 0 ? 0 : next())) return error("invalid number");
      while (is_digit(peek())) eat();
    }
    return std::nullopt;
  }

  std::string_view text_;
  // Index of the next unread byte; peek treats any index at or past the end as the end of the
  // text.
  std::size_t at_ = 0;
};

}  // namespace

// Each call builds its own reader, which lives only for the call, so the caller's text need only
// last that long.
Result<Favorites> read_favorites_text(std::string_view text) { return TextReader(text).read(); }

}  // namespace quillary
