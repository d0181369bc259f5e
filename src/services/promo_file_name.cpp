// A link's last part becomes a file name only when it cannot point anywhere but the data folder itself.
#include "services/promo_file_name.h"

#include <algorithm>
#include <cctype>

namespace {

// Decides whether the end of a link can serve as a picture file name: the link is cut after its
// last slash, then length, characters and ending are tested. Only the text's letters are lowered
// here, so the suffix must be given in lower case.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char want, char have) { return std::tolower(static_cast<unsigned char>(have)) == want; });
}

}  // namespace

bool isPlainPictureFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPromoFileNameBytes || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char ch : name) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\') return false;
  }
  return endsWithNoCase(name, ".png") || endsWithNoCase(name, ".jpg");
}

std::optional<std::string> promoFileNameFromLink(std::string_view link) {
  const auto slash = link.rfind('/');
  // "a/cat.PNG" gives "cat.PNG"; a link ending in a slash gives an empty name, which is refused.
  const std::string_view name = slash == std::string_view::npos ? link : link.substr(slash + 1);
  if (!isPlainPictureFileName(name)) return std::nullopt;
  return std::string(name);
}
