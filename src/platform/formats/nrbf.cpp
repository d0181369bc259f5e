// The LevelData record sequence: a writer that matches BinaryFormatter byte for byte, and a strict reader.
#include "platform/formats/nrbf.h"

#include <array>

namespace sb {
namespace {

// Turns a LevelRecord into bytes and back, with both directions driven by one member table so that
// names, order and types agree. Writing appends the fields in file order through Writer. Reading
// runs the stages of Reader in a fixed sequence over a Cursor: header, library, class record,
// member values, arrays, end. Array contents lie after the member values, so a member holds only
// an id, which a PendingArray keeps until the array record with that id turns up. The first failed
// check stops the chain and reaches the caller in place of a record.
enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kArraySinglePrimitive = 15,
};

// For an array member the primitive type names the element, so Stars is described by 7 and 8,
// Levels by 7 and 1.
enum BinaryType : std::uint8_t { kPrimitive = 0, kPrimitiveArray = 7 };
enum PrimitiveType : std::uint8_t { kBoolean = 1, kInt32 = 8 };

constexpr std::int32_t kRootId = 1;
// The writer uses this id and kRootId; the reader takes the ids it finds, as long as they are
// positive and differ.
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "LevelData";

struct MemberInfo {
  std::string_view name;
  BinaryType binaryType;
  PrimitiveType primitiveType;
};

// The field order of the C# class, which is the order BinaryFormatter lists them in.
constexpr std::array<MemberInfo, 4> kMembers{{
    {"Stars", kPrimitiveArray, kInt32},
    {"highScore", kPrimitive, kInt32},
    {"Levels", kPrimitiveArray, kBoolean},
    {"IsGameStartedFirstTime", kPrimitive, kBoolean},
}};

class Writer {
 public:
  explicit Writer(std::size_t expectedSize) { out_.reserve(expectedSize); }

  void byte(std::uint8_t value) { out_.push_back(value); }
  // Low byte first whatever the host's byte order: 300 goes out as 2C 01 00 00. Shifting an
  // unsigned copy makes -1 four FF bytes.
  void int32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  // The length goes first, seven bits to a byte, low group first, with the top bit set on all
  // bytes but the last: 200 becomes C8 01, while the nine characters of LevelData need only 09.
  void string(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  // Gives the buffer away, so this has to be the last call on a writer.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

/// A bounds-checked view of the input; the first failed check sticks and every later read fails.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool failed() const { return error_.has_value(); }
  std::optional<ReadError> error() const { return error_; }

  // Returns false in every case, so a caller can report and give up in one statement. The check
  // name is copied, which lets callers pass one built on the spot.
  bool fail(std::string_view check, std::size_t at) {
    if (!error_) error_ = ReadError{std::string(check), at};
    return false;
  }

  // On failure `out` keeps its old value and the position stays put.
  bool byte(std::uint8_t& out, std::string_view check) {
    if (failed()) return false;
    if (remaining() < 1) return truncated(check);
    out = bytes_[pos_++];
    return true;
  }

  bool int32(std::int32_t& out, std::string_view check) {
    if (failed()) return false;
    if (remaining() < 4) return truncated(check);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += 4;
    out = static_cast<std::int32_t>(bits);
    return true;
  }

  // The offset is noted before the read, because byte() steps past the value and a mismatch has to
  // point at it.
  bool expectByte(std::uint8_t want, std::string_view check) {
    std::size_t at = pos_;
    std::uint8_t got = 0;
    if (!byte(got, check)) return false;
    return got == want || fail(check, at);
  }

  bool expectInt32(std::int32_t want, std::string_view check) {
    std::size_t at = pos_;
    std::int32_t got = 0;
    if (!int32(got, check)) return false;
    return got == want || fail(check, at);
  }

  /// A length-prefixed string; the view points into the input.
  bool string(std::string_view& out, std::string_view check) {
    if (failed()) return false;
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    // Runs five times at most: the limit on the fifth byte also refuses a set top bit, since 0x80
    // is above 0x07. C8 01 gives 0x48 | 1 << 7 = 200.
    for (int i = 0;; ++i) {
      std::uint8_t part = 0;
      if (!byte(part, check)) return false;
      // The fifth byte holds the top bits of a 31-bit length and ends the varint.
      if (i == 4 && part > 0x07) return fail(std::string(check) + ".length", at);
      length |= std::uint32_t{part & 0x7fu} << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    // Must come before the view is made, or it could reach past the input. The error then points
    // at the first byte of the text, after its length.
    if (length > remaining()) return truncated(check);
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  bool expectString(std::string_view want, std::string_view check) {
    std::size_t at = pos_;
    std::string_view got;
    if (!string(got, check)) return false;
    return got == want || fail(check, at);
  }

  // Checks nothing itself: the caller must already know that `count` bytes remain, as array() does
  // from its length check.
  std::span<const std::uint8_t> take(std::size_t count) {
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }

 private:
  bool truncated(std::string_view check) { return fail(std::string(check) + ".truncated", pos_); }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::optional<ReadError> error_;
};

/// An array member as met in the class record, waiting for its array record.
struct PendingArray {
  // Stays false for a null member, whose `id` is then 0 and means nothing.
  bool present = false;
  std::int32_t id = 0;
  // Kept so that end() can point at the member whose array did not come, not at the end of the
  // input.
  std::size_t memberOffset = 0;
  bool resolved = false;
};

// Good for one input only, since the position, the ids and the half-built record all live in its
// fields.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  ReadResult run() {
    ReadResult result;
    // The order is fixed: each stage starts where the one before stopped, and later ones compare
    // against ids stored earlier. A failed stage can leave record_ partly filled, so it is handed
    // over only in this branch.
    if (header() && library(result.libraryName) && classRecord() && memberValues() && arrays() && end()) {
      result.record = std::move(record_);
    } else {
      result.error = in_.error();
      // library() may have set the name before a later stage failed.
      result.libraryName.clear();
    }
    return result;
  }

 private:
  bool header() {
    return in_.expectByte(kSerializedStreamHeader, "header.recordType") &&
           in_.int32(rootId_, "header.rootId") && in_.expectInt32(-1, "header.headerId") &&
           in_.expectInt32(1, "header.majorVersion") && in_.expectInt32(0, "header.minorVersion");
  }

  bool library(std::string& name) {
    if (!in_.expectByte(kBinaryLibrary, "library.recordType")) return false;
    std::size_t at = in_.offset();
    if (!in_.int32(libraryId_, "library.id")) return false;
    if (libraryId_ <= 0) return in_.fail("library.id", at);
    // The library shares one set of ids with the objects, so it may not reuse the root's.
    if (libraryId_ == rootId_) return in_.fail("object.duplicateId", at);
    std::string_view text;
    if (!in_.string(text, "library.name")) return false;
    name.assign(text);
    return true;
  }

  bool classRecord() {
    if (!in_.expectByte(kClassWithMembersAndTypes, "class.recordType")) return false;
    // The root id sits at offset 1, right after the header's record type byte.
    if (rootId_ <= 0) return in_.fail("header.rootId", 1);
    if (!in_.expectInt32(rootId_, "class.objectId") || !in_.expectString(kClassName, "class.name") ||
        !in_.expectInt32(static_cast<std::int32_t>(kMembers.size()), "class.memberCount"))
      return false;
    // The names of all members come first, then all binary types, then all primitive types, hence
    // three loops over the table.
    for (const auto& member : kMembers)
      if (!in_.expectString(member.name, "class.memberName")) return false;
    for (const auto& member : kMembers)
      if (!in_.expectByte(member.binaryType, "class.binaryType")) return false;
    for (const auto& member : kMembers)
      if (!in_.expectByte(member.primitiveType, "class.primitiveType")) return false;
    return in_.expectInt32(libraryId_, "class.libraryId");
  }

  // When Stars is read, Levels has not been met and `other.present` is false, so a shared id shows
  // up on the second call, at the Levels member.
  bool arrayMember(PendingArray& pending, const PendingArray& other) {
    pending.memberOffset = in_.offset();
    std::uint8_t type = 0;
    if (!in_.byte(type, "member.recordType")) return false;
    if (type == kObjectNull) return true;
    if (type != kMemberReference) return in_.fail("member.recordType", pending.memberOffset);
    std::size_t at = in_.offset();
    if (!in_.int32(pending.id, "member.reference")) return false;
    // Both arrays differ in element type, so they can never be one object.
    if (pending.id <= 0 || pending.id == rootId_ || pending.id == libraryId_ ||
        (other.present && other.id == pending.id))
      return in_.fail("member.reference", at);
    pending.present = true;
    return true;
  }

  bool memberValues() {
    std::uint8_t flag = 0;
    if (!arrayMember(stars_, levels_) || !in_.int32(record_.highScore, "member.highScore") ||
        !arrayMember(levels_, stars_))
      return false;
    const std::size_t flagAt = in_.offset();
    if (!in_.byte(flag, "member.isGameStartedFirstTime")) return false;
    // The layout has one byte 0 or 1; anything else is not a file any writer of it made.
    if (flag > 1) return in_.fail("member.isGameStartedFirstTime", flagAt);
    record_.isGameStartedFirstTime = flag != 0;
    return true;
  }

  bool arrays() {
    // Cannot loop for long: a pass that goes on has resolved one of the two pending arrays, and
    // array() refuses to resolve one twice. The arrays may come in either order.
    while (true) {
      std::size_t at = in_.offset();
      std::uint8_t type = 0;
      if (!in_.byte(type, "record.type")) return false;
      if (type == kMessageEnd) return true;
      if (type != kArraySinglePrimitive) return in_.fail("record.type", at);
      if (!array()) return false;
    }
  }

  bool array() {
    const std::size_t idAt = in_.offset();
    std::int32_t id = 0;
    if (!in_.int32(id, "array.objectId")) return false;
    PendingArray* pending = nullptr;
    // Without the `present` test an array record with id 0 would match a null member.
    if (stars_.present && stars_.id == id) pending = &stars_;
    if (levels_.present && levels_.id == id) pending = &levels_;
    // Tested before the unreferenced case, so an array that reuses the root or library id is
    // reported as a duplicate.
    if (id == rootId_ || id == libraryId_ || (pending && pending->resolved))
      return in_.fail("object.duplicateId", idAt);
    if (!pending) return in_.fail("array.unreferenced", idAt);
    pending->resolved = true;

    const bool isStars = pending == &stars_;
    const std::size_t lengthAt = in_.offset();
    std::int32_t length = 0;
    if (!in_.int32(length, "array.length")) return false;
    if (!in_.expectByte(isStars ? kInt32 : kBoolean, "array.primitiveType")) return false;
    const std::size_t elementSize = isStars ? 4 : 1;
    // Checked before any allocation, so a hostile length costs nothing.
    if (length < 0 || static_cast<std::size_t>(length) > in_.remaining() / elementSize)
      return in_.fail("array.length", lengthAt);

    // The length check above makes this product and take() stay within the input: with 9 bytes
    // left a star array may hold 9 / 4 = 2 values, so a length of 3 was refused.
    auto data = in_.take(static_cast<std::size_t>(length) * elementSize);
    if (isStars) {
      auto& values = record_.stars.emplace();
      values.resize(static_cast<std::size_t>(length));
      for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits = std::uint32_t{data[4 * i]} | std::uint32_t{data[4 * i + 1]} << 8 |
                             std::uint32_t{data[4 * i + 2]} << 16 | std::uint32_t{data[4 * i + 3]} << 24;
        values[i] = static_cast<std::int32_t>(bits);
      }
    } else {
      auto& values = record_.levels.emplace(static_cast<std::size_t>(length));
      // take() has already moved past the data; stepping back finds its first byte, so an error
      // can name the exact element.
      const std::size_t dataAt = in_.offset() - data.size();
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (data[i] > 1) return in_.fail("array.boolean", dataAt + i);
        values[i] = data[i] != 0;
      }
    }
    return true;
  }

  bool end() {
    for (const PendingArray* pending : {&stars_, &levels_})
      if (pending->present && !pending->resolved)
        return in_.fail("reference.dangling", pending->memberOffset);
    // Even a single byte after the end marker makes the read fail.
    return in_.remaining() == 0 || in_.fail("messageEnd.trailing", in_.offset());
  }

  Cursor in_;
  std::int32_t rootId_ = 0;
  std::int32_t libraryId_ = 0;
  PendingArray stars_;
  PendingArray levels_;
  LevelRecord record_;
};

}  // namespace

// An absent array is written as a null marker with no array record, an empty one as a reference
// plus a record of length 0, so the two stay distinct when read back.
std::vector<std::uint8_t> writeLevelRecord(const LevelRecord& record, std::string_view libraryName) {
  const std::size_t starCount = record.stars ? record.stars->size() : 0;
  const std::size_t levelCount = record.levels ? record.levels->size() : 0;
  // The fixed part with the default library name is 221 bytes with both arrays present.
  Writer out(160 + libraryName.size() + 4 * starCount + levelCount);

  out.byte(kSerializedStreamHeader);
  out.int32(kRootId);
  out.int32(-1);
  out.int32(1);
  out.int32(0);

  out.byte(kBinaryLibrary);
  out.int32(kLibraryId);
  out.string(libraryName);

  out.byte(kClassWithMembersAndTypes);
  out.int32(kRootId);
  out.string(kClassName);
  out.int32(static_cast<std::int32_t>(kMembers.size()));
  for (const auto& member : kMembers) out.string(member.name);
  for (const auto& member : kMembers) out.byte(member.binaryType);
  for (const auto& member : kMembers) out.byte(member.primitiveType);
  out.int32(kLibraryId);

  // Ids follow the order of appearance, as BinaryFormatter hands them out.
  std::int32_t nextId = kLibraryId + 1;
  // With both arrays the ids are 3 and 4; without stars, levels takes 3. The 0 of an absent array
  // is not written.
  const std::int32_t starsId = record.stars ? nextId++ : 0;
  const std::int32_t levelsId = record.levels ? nextId++ : 0;
  auto reference = [&](bool present, std::int32_t id) {
    if (!present) return out.byte(kObjectNull);
    out.byte(kMemberReference);
    out.int32(id);
  };
  reference(record.stars.has_value(), starsId);
  out.int32(record.highScore);
  reference(record.levels.has_value(), levelsId);
  out.byte(record.isGameStartedFirstTime ? 1 : 0);

  // Array records follow in the order their ids were handed out, after the whole member block.
  if (record.stars) {
    out.byte(kArraySinglePrimitive);
    out.int32(starsId);
    out.int32(static_cast<std::int32_t>(starCount));
    out.byte(kInt32);
    for (std::int32_t value : *record.stars) out.int32(value);
  }
  if (record.levels) {
    out.byte(kArraySinglePrimitive);
    out.int32(levelsId);
    out.int32(static_cast<std::int32_t>(levelCount));
    out.byte(kBoolean);
    for (bool value : *record.levels) out.byte(value ? 1 : 0);
  }
  out.byte(kMessageEnd);
  return out.take();
}

ReadResult readLevelRecord(std::span<const std::uint8_t> bytes) { return Reader(bytes).run(); }

std::string describe(const ReadError& error) {
  return "check " + error.check + " failed at byte " + std::to_string(error.offset);
}

}  // namespace sb
