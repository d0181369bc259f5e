// The progress-file reader and writer: the exact layout, what the reader accepts and what it refuses.
#include "platform/formats/nrbf.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/formats/nrbf_samples.h"

namespace sb {
namespace {

using test::bytes;
using test::referenceRecord;

// The fixed head shared by both reference files: header, library, class record.
const std::string kHead =
    "00 01000000 ffffffff 01000000 00000000"
    "0c 02000000 46 'Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null'"
    "05 01000000 09 'LevelData' 04000000"
    "05 'Stars' 09 'highScore' 06 'Levels' 16 'IsGameStartedFirstTime'"
    "07 00 07 00  08 08 01 01  02000000";

// A thin wrapper that names the byte vector type, so the tests can pass a freshly written file or
// a damaged copy straight to readLevelRecord.
ReadResult read(const std::vector<std::uint8_t>& data) { return readLevelRecord(data); }

// Overwrites four bytes in place with the lowest byte first, so 7 becomes 07 00 00 00 and -1
// becomes ff ff ff ff. The cast to unsigned keeps the shift free of sign bits. The size stays the
// same, so offsets after the edit still hold.
void set32(std::vector<std::uint8_t>& data, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    data[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Compares whole files byte for byte, so a change to a record's order, an id or a length prefix
// fails here even if the reader would still understand the result.
TEST(Nrbf, WriterMatchesTheReferenceLayout) {
  const auto full = writeLevelRecord(referenceRecord());
  // The sum is 170 bytes of head, 15 of member values, 22 for the Stars array, 13 for the Levels
  // array and 1 end byte.
  EXPECT_EQ(full.size(), 221u);
  EXPECT_EQ(full, bytes(kHead + "09 03000000  00000000  09 04000000  00"
                                "0f 03000000 03000000 08 03000000 03000000 00000000"
                                "0f 04000000 03000000 01 01 01 00"
                                "0b"));

  // An absent array is written as the single byte 0a in place of a five-byte reference, and its
  // array record disappears. That takes 221 down by 4 + 4 + 22 + 13 to 178.
  LevelRecord nulls = referenceRecord();
  nulls.stars.reset();
  nulls.levels.reset();
  const auto empty = writeLevelRecord(nulls);
  EXPECT_EQ(empty.size(), 178u);
  EXPECT_EQ(empty, bytes(kHead + "0a 00000000 0a 00 0b"));
}

// Ids 1 and 2 belong to the root and the library, so the first array present gets 3. With Stars
// absent, Levels moves from 4 to 3, which shows that ids aren't tied to a member. The score -2
// appears as fe ff ff ff.
TEST(Nrbf, ObjectIdsFollowTheOrderOfAppearance) {
  LevelRecord record = referenceRecord();
  record.stars.reset();
  record.highScore = -2;
  record.isGameStartedFirstTime = true;
  EXPECT_EQ(writeLevelRecord(record),
            bytes(kHead + "0a feffffff 09 03000000 01  0f 03000000 03000000 01 01 01 00 0b"));
}

// Writes and rereads records whose values sit at the limits, along with library names whose
// lengths sit on either side of a change in prefix size.
TEST(Nrbf, RecordsSurviveAWriteAndARead) {
  // Levels is present but has no elements here, which must come back as an empty vector and not as
  // nullopt. The integers cover both ends of the 32-bit range, so a lost sign would show.
  LevelRecord extremes{std::vector<std::int32_t>{INT32_MIN, INT32_MAX, -1, 0}, INT32_MIN, std::vector<bool>{},
                       true};
  LevelRecord onlyStars{std::vector<std::int32_t>{1}, INT32_MAX, std::nullopt, false};
  LevelRecord onlyLevels{std::nullopt, 7, std::vector<bool>{false, true}, true};
  const std::string longName(200, 'n');  // needs a two-byte length
  // The length prefix of a name carries seven bits per byte. 127 is the largest length that fits
  // one byte, 128 is the first to need two, and 16384, which is 2^14, is the first to need three.
  const struct {
    const char* name;
    LevelRecord record;
    std::string library;
  } cases[] = {
      {"reference", referenceRecord(), std::string(kDefaultLibraryName)},
      {"extremes", extremes, std::string(kDefaultLibraryName)},
      {"only stars", onlyStars, "x"},
      {"only levels", onlyLevels, ""},
      {"hundred levels", test::hundredLevels(), longName},
      {"name of 127 bytes", referenceRecord(), std::string(127, 'a')},
      {"name of 128 bytes", referenceRecord(), std::string(128, 'a')},
      {"name of 16384 bytes", referenceRecord(), std::string(16384, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = read(writeLevelRecord(c.record, c.library));
    // The streamed text is evaluated only when the assertion fails, so the error is dereferenced
    // just in the case where a record didn't come back.
    ASSERT_TRUE(result.record) << describe(*result.error);
    EXPECT_EQ(*result.record, c.record);
    EXPECT_EQ(result.libraryName, c.library);
    EXPECT_FALSE(result.error);
  }
}

// Reference file offsets: library id 18, class id 94, class library id 166, Stars reference 171, Levels
// reference 180, flag 184, Stars array 185..206 (id 186), Levels array 207..219 (id 208, values 217), end
// 220.
struct Edit {
  // One named change to the bytes of a freshly written reference file. The name goes into the
  // trace, so a failure inside the loop tells which edit caused it. Offsets in apply refer to the
  // file before the edit, so an edit that inserts or erases bytes has to allow for the shift
  // itself.
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// These files differ from what writeLevelRecord produces, yet describe the same record. The reader
// must therefore follow ids and references instead of relying on fixed ids or on the order of the
// arrays.
TEST(Nrbf, ReaderAcceptsLayoutsOtherWritersMayProduce) {
  const struct {
    Edit edit;
    LevelRecord expected;
  } cases[] = {
      {{"arrays in reverse order",
        [](auto& d) {
          // The 22 bytes of Stars are copied before they are erased. Levels, 13 bytes long, then
          // slides down to 185..197, so inserting at 198 puts Stars behind it and still ahead of
          // the end byte.
          std::vector<std::uint8_t> stars(d.begin() + 185, d.begin() + 207);
          d.erase(d.begin() + 185, d.begin() + 207);
          d.insert(d.begin() + 198, stars.begin(), stars.end());
        }},
       referenceRecord()},
      {{"other array ids",
        [](auto& d) {
          // A reference and the id of its array have to change together, or the link breaks. Using
          // 7 for Stars and 5 for Levels makes the ids neither consecutive nor ascending.
          set32(d, 171, 7);
          set32(d, 186, 7);
          set32(d, 180, 5);
          set32(d, 208, 5);
        }},
       referenceRecord()},
      {{"other library id",
        [](auto& d) {
          // The library id is stored twice, in the library record and at the end of the class
          // record, and the two must agree.
          set32(d, 18, 9);
          set32(d, 166, 9);
        }},
       referenceRecord()},
      {{"other root id",
        [](auto& d) {
          // The root id in the header has to match the class record's own id, so both are changed.
          set32(d, 1, 12);
          set32(d, 94, 12);
        }},
       referenceRecord()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit.name);
    // A new file for each case keeps one edit from leaking into the next.
    auto data = writeLevelRecord(referenceRecord());
    c.edit.apply(data);
    const auto result = read(data);
    ASSERT_TRUE(result.record) << describe(*result.error);
    EXPECT_EQ(*result.record, c.expected);
  }
}

// Damages one reference file per case and pins both the name of the failing check and its offset.
// The offset is where the refused item starts, not always the byte that was changed: altering the
// last letter of the class name at 107 reports 98, where its length prefix sits. A Stars length of
// 2 uses up 195..202, so the third value is then taken for a record type at 203.
TEST(Nrbf, DamagedFilesFailWithTheCheckAndOffset) {
  const struct {
    Edit edit;
    const char* check;
    std::size_t offset;
  } cases[] = {
      {{"empty", [](auto& d) { d.clear(); }}, "header.recordType.truncated", 0},
      {{"not a header", [](auto& d) { d[0] = 0x01; }}, "header.recordType", 0},
      {{"header id", [](auto& d) { set32(d, 5, 0); }}, "header.headerId", 5},
      {{"major version", [](auto& d) { set32(d, 9, 2); }}, "header.majorVersion", 9},
      {{"no library record", [](auto& d) { d[17] = 0x05; }}, "library.recordType", 17},
      {{"library id of the root", [](auto& d) { set32(d, 18, 1); }}, "object.duplicateId", 18},
      {{"library name length of six bytes",
        [](auto& d) {
          // Five bytes in a row now have the continuation bit set and a sixth follows. The prefix
          // is refused as a whole, so the offset is its first byte.
          d[22] = 0xff;
          d.insert(d.begin() + 23, {0xff, 0xff, 0xff, 0xff, 0x01});
        }},
       "library.name.length",
       22},
      {{"library name of 2^31-1 bytes",
        [](auto& d) {
          // The bytes ff ff ff ff 07 give 28 one bits plus 7 << 28, which is 2^31-1. The prefix
          // itself is valid, so the failure moves on to the name, which starts at 22 + 5 = 27.
          d[22] = 0xff;
          d.insert(d.begin() + 23, {0xff, 0xff, 0xff, 0x07});
        }},
       "library.name.truncated",
       27},
      {{"not a class record", [](auto& d) { d[93] = 0x04; }}, "class.recordType", 93},
      {{"class id other than the root", [](auto& d) { set32(d, 94, 2); }}, "class.objectId", 94},
      {{"wrong class name", [](auto& d) { d[107] = 'b'; }}, "class.name", 98},
      {{"five members", [](auto& d) { set32(d, 108, 5); }}, "class.memberCount", 108},
      {{"wrong member name", [](auto& d) { d[113] = 's'; }}, "class.memberName", 112},
      {{"highScore as an array", [](auto& d) { d[159] = 0x07; }}, "class.binaryType", 159},
      {{"Stars of booleans", [](auto& d) { d[162] = 0x01; }}, "class.primitiveType", 162},
      {{"class in another library", [](auto& d) { set32(d, 166, 3); }}, "class.libraryId", 166},
      {{"Stars neither reference nor null", [](auto& d) { d[170] = 0x08; }}, "member.recordType", 170},
      {{"Stars referring to the root", [](auto& d) { set32(d, 171, 1); }}, "member.reference", 171},
      {{"both members one object", [](auto& d) { set32(d, 180, 3); }}, "member.reference", 180},
      {{"unknown record", [](auto& d) { d[185] = 0x07; }}, "record.type", 185},
      {{"unreferenced array", [](auto& d) { set32(d, 186, 7); }}, "array.unreferenced", 186},
      {{"array with the root's id", [](auto& d) { set32(d, 186, 1); }}, "object.duplicateId", 186},
      {{"array twice",
        [](auto& d) {
          // The second copy of Stars goes in just ahead of the end byte. Its record type lands on
          // 220 and its id, a repeat of 3, on 221, which is the offset expected.
          std::vector<std::uint8_t> stars(d.begin() + 185, d.begin() + 207);
          d.insert(d.begin() + 220, stars.begin(), stars.end());
        }},
       "object.duplicateId",
       221},
      {{"Stars array of booleans", [](auto& d) { d[194] = 0x01; }}, "array.primitiveType", 194},
      {{"array length 2^31-1", [](auto& d) { set32(d, 190, INT32_MAX); }}, "array.length", 190},
      {{"negative array length", [](auto& d) { set32(d, 212, -1); }}, "array.length", 212},
      {{"array length short of the values", [](auto& d) { set32(d, 190, 2); }}, "record.type", 203},
      {{"dangling reference", [](auto& d) { d.erase(d.begin() + 207, d.begin() + 220); }},
       "reference.dangling",
       179},
      {{"trailing byte", [](auto& d) { d.push_back(0x00); }}, "messageEnd.trailing", 221},
      {{"flag byte 2", [](auto& d) { d[184] = 0x02; }}, "member.isGameStartedFirstTime", 184},
      {{"flag byte ff", [](auto& d) { d[184] = 0xff; }}, "member.isGameStartedFirstTime", 184},
      {{"unlock byte 2", [](auto& d) { d[219] = 0x02; }}, "array.boolean", 219},
      {{"unlock byte 5", [](auto& d) { d[217] = 0x05; }}, "array.boolean", 217},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit.name);
    auto data = writeLevelRecord(referenceRecord());
    c.edit.apply(data);
    const auto result = read(data);
    // A failure must not hand out partial results: even when the library name was read long before
    // the damage, the returned name is empty and there is no record.
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.record);
    EXPECT_TRUE(result.libraryName.empty());
    EXPECT_EQ(result.error->check, c.check);
    EXPECT_EQ(result.error->offset, c.offset);
  }
}

// Cuts the file at each possible length, so no field boundary or middle of a field is left out.
TEST(Nrbf, EveryTruncationFailsWithinTheBytesPresent) {
  for (const auto& record : {referenceRecord(), test::hundredLevels(), LevelRecord{}}) {
    const auto full = writeLevelRecord(record);
    // The loop starts with an empty file and stops one short of the full size, because the whole
    // file is valid. The last pass lacks just the end byte.
    for (std::size_t size = 0; size < full.size(); ++size) {
      SCOPED_TRACE(size);
      // An exactly sized copy, so the sanitizer build sees any read past the end.
      const std::vector<std::uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
      const auto result = read(prefix);
      ASSERT_TRUE(result.error);
      // Equality is allowed because a field that begins exactly at the cut is reported one past
      // the last byte present.
      EXPECT_LE(result.error->offset, size);
      const std::string& check = result.error->check;
      // A cut among an array's values can surface as array.length, since the stored length then
      // asks for more bytes than are left. Other cuts end in a check named with the .truncated
      // suffix.
      EXPECT_TRUE(check.ends_with(".truncated") || check == "array.length") << check;
    }
  }
}

}  // namespace
}  // namespace sb
