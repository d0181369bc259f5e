// PNG encoding and picture decoding, including pictures that are damaged or lie about their size.
#include "platform/formats/png.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

namespace sb {
namespace {

// Fills the buffer with i * 37 + 11 modulo 256: 11, 48, 85 and so on, wrapping to 14 at index 7.
// Because 37 is odd, no value repeats within 256 bytes, so swapped channels or shifted rows can't
// go unnoticed in small pictures.
std::vector<std::uint8_t> gradient(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return pixels;
}

// PNG is lossless, so the pixels can be compared for exact equality.
TEST(Png, EncodedPicturesDecodeToTheSamePixels) {
  const auto rgba = gradient(5, 3, 4);
  auto decoded = decodeImage(encodePng(5, 3, 4, rgba));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->channels, 4);
  EXPECT_EQ(decoded->pixels, rgba);

  // Fewer channels come back as RGBA with an opaque alpha.
  const auto rgb = gradient(2, 2, 3);
  decoded = decodeImage(encodePng(2, 2, 3, rgb));
  ASSERT_TRUE(decoded);
  // Four pixels of four channels make 16 bytes. The source advances by 3 per pixel and the result
  // by 4, so pixel 2 is compared between source index 6 and result index 8.
  ASSERT_EQ(decoded->pixels.size(), 16u);
  for (int p = 0; p < 4; ++p) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(decoded->pixels[p * 4 + c], rgb[p * 3 + c]);
    EXPECT_EQ(decoded->pixels[p * 4 + 3], 255);
  }
}

// An empty result is the encoder's refusal. The buffer holds 16 bytes, while 2 x 2 x 3 calls for
// 12 and 2 x 1 x 4 for 8, so a buffer that is too long is refused as well.
TEST(Png, EncoderRefusesSizesThatDoNotAgree) {
  const auto pixels = gradient(2, 2, 4);
  EXPECT_TRUE(encodePng(2, 2, 3, pixels).empty());
  EXPECT_TRUE(encodePng(0, 2, 4, pixels).empty());
  EXPECT_TRUE(encodePng(2, -2, 4, pixels).empty());
  EXPECT_TRUE(encodePng(2, 2, 5, pixels).empty());
  EXPECT_TRUE(encodePng(2, 1, 4, pixels).empty());
}

// JPEG loses detail, so just the size and the expansion from three channels to four are checked,
// not the pixel values.
TEST(Png, JpegDecodes) {
  std::vector<std::uint8_t> jpeg;
  const auto pixels = gradient(8, 8, 3);
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        // The writer may deliver its output in several pieces, so each call appends to the vector.
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &jpeg, 8, 8, 3, pixels.data(), 90);
  const auto decoded = decodeImage(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 8);
  EXPECT_EQ(decoded->height, 8);
  EXPECT_EQ(decoded->pixels.size(), 8u * 8u * 4u);
}

TEST(Png, DamagedPicturesGiveNothing) {
  const auto png = encodePng(16, 16, 4, gradient(16, 16, 4));
  // Guards the cuts below: the longest takes 50 bytes, and building it from a shorter file would
  // run past the end.
  ASSERT_GT(png.size(), 60u);
  // IHDR's width sits at bytes 16..19, big-endian.
  auto huge = png;
  // Width and height both become 00 01 00 00, which is 65536, while the pixel data still belongs
  // to a 16 by 16 picture.
  huge[16] = 0x00;
  huge[17] = 0x01;
  huge[18] = 0x00;
  huge[19] = 0x00;
  huge[20] = 0x00;
  huge[21] = 0x01;
  huge[22] = 0x00;
  huge[23] = 0x00;
  // The cut at 8 keeps just the signature. The one at 33 adds the 25 bytes of IHDR: 4 for length,
  // 4 for type, 13 of data and 4 of checksum.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
      {"header only", std::vector<std::uint8_t>(png.begin(), png.begin() + 33)},
      {"cut in the pixel data", std::vector<std::uint8_t>(png.begin(), png.begin() + 50)},
      {"65536 by 65536 pixels", huge},
      {"jpeg start marker only", {0xff, 0xd8, 0xff}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decodeImage(c.bytes));
  }
}

}  // namespace
}  // namespace sb
