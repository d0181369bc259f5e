// The cross-promotion picture: downloads kept in the data folder by plain file names, a random pick, store links.
#include "services/interstitial_promo.h"

#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/sdk/services_config.h"
#include "platform/sdk/texture_codec.h"
#include "platform/sdk/web_requests.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "services/promo_file_name.h"

// Keeps a set of promotions and shows a random one whose picture is on disk. PromoLinks takes
// store pages and picture links matched by index, then starts a coroutine that downloads the
// pictures one after another and stores each file name in the preferences under the same index.
// showPopUp draws an index, finds the file through that preference and puts the sprite on the
// image. The two link methods then open a store page from the state the draw left behind.
sb::Ref<Interstitial_Promo> Interstitial_Promo::ins;

namespace {

// The index is appended without a separator: prefix "Inter_imgLink" with 2 gives "Inter_imgLink2".
// Writers and readers must use the same prefix to meet at one entry.
std::string key(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

}  // namespace

void Interstitial_Promo::declareOperations(sb::OperationBuilder<Interstitial_Promo>& ops) {
  ops.add("showPopUp", &Interstitial_Promo::showPopUp)
      .add("destroyInterstPromo", &Interstitial_Promo::destroyInterstPromo)
      .add("playLink", &Interstitial_Promo::playLink)
      .add("play_InterstLink", &Interstitial_Promo::play_InterstLink);
}

void Interstitial_Promo::start() {
  ins = this;
  if (sb::Image* image = Interst_promoImage.get()) image->object().setActive(false);
}

std::string Interstitial_Promo::ownStorePage() const {
  // showPopUp compares this text exactly with the entries of store_Ids, so an entry is recognised
  // as this game only if it is the same full address, not the bare identifier.
  return engine().service<sb::ServicesSettings>().config().promo.storeDetailsUrl + engine().application().identifier;
}

void Interstitial_Promo::PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks) {
  // Both lists are emptied and resized first, so nothing from an earlier call survives in memory.
  // With three store pages and two picture links, index 2 keeps its store page and only gets a
  // warning about the picture.
  store_Ids.assign(storeIds.size(), {});
  img_Links.assign(imgLinks.size(), {});
  sb::Prefs& prefs = engine().prefs();
  for (std::size_t i = 0; i < storeIds.size(); ++i) {
    store_Ids[i] = storeIds[i];
    prefs.setString(key("Inter_storeLink", i), storeIds[i]);
    if (i >= imgLinks.size()) {
      log().warning("promotion " + std::to_string(i) + " has no picture link");
      continue;
    }
    img_Links[i] = imgLinks[i];
    prefs.setString(key("Inter_imgLink", i), imgLinks[i]);
  }
  log().info("image ");
  // Started last, because the coroutine copies img_Links when it begins and needs the filled list.
  startCoroutine(downloadImages());
}

sb::Co Interstitial_Promo::downloadImages() {
  // A copy: PromoLinks may hand over new lists while a download is under way.
  const std::vector<std::string> links = img_Links;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const std::string& link = links[i];
    log().info(link);
    auto request = engine().service<sb::WebRequests>().getTexture(link);
    // A frame-by-frame poll: g++ 12 destroys the captures of a lambda made inside a co_await twice.
    while (!request->isDone()) co_await sb::NextFrame();
    if (request->result() == sb::WebResult::ConnectionError || request->result() == sb::WebResult::ProtocolError) {
      log().info(request->error());
      // A failed request costs only this entry; the loop goes on with the next link.
      continue;
    }
    sb::Prefs& prefs = engine().prefs();
    const std::string nameKey = key("Inter_ImageName_", i);
    // A name already stored for this index is left as it is, and a request that finished without a
    // texture has nothing to save.
    if (!prefs.getString(nameKey).empty() || !request->texture()) continue;
    auto name = promoFileNameFromLink(link);
    if (!name) {
      log().warning("promotion picture " + std::to_string(i) +
                    ": the link does not end in a plain .png or .jpg file name; it is not saved");
      continue;
    }
    prefs.setString(nameKey, *name);
    SaveTexture(*request->texture(), *name);
  }
}

bool Interstitial_Promo::SaveTexture(const sb::Texture& texture, const std::string& name) {
  log().info(name);
  const auto& folder = engine().application().persistentDataPath();
  // Checked here as well as in downloadImages, because this method is public and joins the name to
  // the folder path.
  if (!isPlainPictureFileName(name) || folder.empty()) {
    log().warning("promotion picture: refused to write \"" + name + "\" outside the data folder");
    return false;
  }
  const auto png = encodeTexturePng(texture);
  if (png.empty()) return false;
  // A cache that is downloaded again when lost: no backup copy.
  sb::AtomicWriteOptions options;
  options.keepBackup = false;
  return sb::writeFileAtomically(folder / name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                 log(), options);
}

std::shared_ptr<sb::Sprite> Interstitial_Promo::LoadSprite(const std::string& name) {
  const auto& folder = engine().application().persistentDataPath();
  if (folder.empty() || !isPlainPictureFileName(name)) return nullptr;
  // A link or FIFO in a picture's place is moved aside, never read through; a missing one is fetched again.
  const auto read = sb::readSaveFileOrMoveAside(folder / name, log());
  if (read.status != sb::SaveFileStatus::Ok) return nullptr;
  const std::string* bytes = &read.bytes;
  // The span only views the bytes inside read, so read has to stay alive until decoding is done.
  auto texture = sb::decodeTexture(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), "promo/" + name);
  if (!texture) {
    log().warning("promotion picture " + name + " is damaged");
    return nullptr;
  }
  const int w = texture->width(), h = texture->height();
  // The halves are whole-number divisions, so the pivot lies on a pixel boundary: a width of 5
  // gives 2 / 5 = 0.4, a width of 4 gives exactly 0.5.
  const sb::Vector2 pivot{static_cast<float>(w / 2) / static_cast<float>(w), static_cast<float>(h / 2) / static_cast<float>(h)};
  return sb::Sprite::create("promo/" + name, texture, sb::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot);
}

void Interstitial_Promo::showPopUp() {
  log().info("In");
  const std::size_t n = img_Links.size();
  const std::string own = ownStorePage();
  // With nothing but this game to offer there is no pick to make.
  bool anyOther = false;
  // Only indexes present in both lists count. Empty lists leave anyOther false, so the method
  // returns before it asks for a random number from an empty range.
  for (std::size_t i = 0; i < n && i < store_Ids.size(); ++i) anyOther = anyOther || store_Ids[i] != own;
  if (!anyOther) return;
  // Drawing this game's own page costs one pass and leads to another draw; the limit ends the loop
  // even if chance keeps repeating it.
  for (int pick = 0; pick < kMaxPicks; ++pick) {
    const int i = random().range(0, static_cast<int>(n));
    // Records each draw, including one rejected as this game's own page; playLink reads this
    // index.
    random_No = i;
    if (static_cast<std::size_t>(i) >= store_Ids.size()) return;  // lists that do not match: nothing to show
    if (store_Ids[i] == own) {
      log().info("same");
      continue;
    }
    log().info("Not Clicked");
    auto sprite = LoadSprite(engine().prefs().getString(key("Inter_ImageName_", static_cast<std::size_t>(i))));
    // A picture that is absent or unreadable ends the call without another draw, and the image and
    // Interst_storeLink stay as they were.
    if (!sprite) return;
    if (sb::Image* image = Interst_promoImage.get()) {
      // The image refers to its sprite by name, so the sprite is registered before that name is
      // assigned.
      engine().service<sb::Resources>().addSprite(sprite);
      image->sprite = sprite->name;
      image->object().setActive(true);
    }
    Interst_storeLink = store_Ids[i];
    return;
  }
}

void Interstitial_Promo::destroyInterstPromo() {
  if (sb::Image* image = Interst_promoImage.get()) image->object().setActive(false);
}

void Interstitial_Promo::playLink() {
  // The index starts at 0 while the list may still be empty, and a later PromoLinks may shorten
  // the list, so both ends are checked.
  if (random_No >= 0 && static_cast<std::size_t>(random_No) < store_Ids.size())
    engine().application().openUrl(store_Ids[random_No]);
}

void Interstitial_Promo::play_InterstLink() {
  // Empty until a showPopUp has loaded a picture; after that it keeps the page of the last one
  // loaded.
  if (!Interst_storeLink.empty()) engine().application().openUrl(Interst_storeLink);
}
