// Hex text to and from colors.
#include "platform/math/color.h"

#include <cmath>

namespace sb {

namespace {
// -1 marks a character that is not a hex digit; fromHex checks for it before combining two digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::fromHex(std::string_view text, bool* ok) {
  if (ok) *ok = false;
  if (text.size() != 7 && text.size() != 9) return white();
  if (text[0] != '#') return white();
  // Alpha starts at 1, so "#RRGGBB", which fills only the first three parts, comes out opaque.
  float parts[4] = {0, 0, 0, 1};
  // Seven characters give three passes, nine give four. In "#FF8000", i = 1 reads '8' and '0': 8 *
  // 16 + 0 = 128, stored as 128/255.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hexDigit(text[1 + i * 2]);
    int lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return white();
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  if (ok) *ok = true;
  return {parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::toHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float c : {r, g, b, a}) {
    float clamped = c < 0 ? 0 : (c > 1 ? 1 : c);
    // The clamp keeps v within 0..255, so both halves index kDigits in range; 0.5 gives 127.5,
    // rounded to 128, written "80".
    int v = static_cast<int>(std::lround(clamped * 255.f));
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

}  // namespace sb
