// The cross-promotion: file names from links, downloads from a loopback server, the random pick, store links.
#include <gtest/gtest.h>

#include "platform/sdk/local_http_server.h"
#include "platform/sdk/texture_codec.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "services/interstitial_promo.h"
#include "services/promo_file_name.h"
#include "services/services_fixture.h"

namespace {

// Takes promotion pictures from a loopback server through download, storage and display, and
// checks which links end up being opened. PromoLinks receives store pages and picture links as
// parallel lists; each download is stored in the data folder under the plain name at the end of
// its link, and the preferences remember page, link and name by index. showPopUp then picks an
// index at random and needs the stored picture to show anything. The bytes made here are a real 3
// by 2 PNG, so the download's decoding step accepts them.
std::string pictureBytes() {
  sb::Texture t("p", 3, 2);
  t.fill(sb::Color::red());
  auto png = sb::encodeTexturePng(t);
  return {png.begin(), png.end()};
}

TEST(PromoFileName, APlainNameAfterTheLastSlashIsKeptAndHostileOnesRefused) {
  EXPECT_EQ(promoFileNameFromLink("https://cdn.example/promo/promo1.png"), "promo1.png");
  EXPECT_EQ(promoFileNameFromLink("http://127.0.0.1:8080/a/B-2_x.JPG"), "B-2_x.JPG");
  // 125 letters and the four of ".png" make 129 bytes, one over the limit. The accepted name at
  // the end of this test has 124 + 4 = 128.
  const std::string tooLong = "http://h/" + std::string(125, 'a') + ".png";
  // Each link breaks one rule for names. The one with a null character is built with its length of
  // 18, because the string would otherwise end at that character.
  for (const std::string& link : std::vector<std::string>{
           "https://h/promo/",                  // nothing after the slash
           "https://h/..png",                   // dots that climb
           "https://h/a..b.png",
           "https://h/.hidden.png",             // leading dot
           "https://h/x\\..\\..\\evil.png",     // the other separator
           "https://h/evil.png\n.png",          // control character
           std::string("https://h/nul\0.png", 18),
           "https://h/page.html",               // not a picture
           "https://h/promo.png?size=2",        // a query is not part of a file name
           "https://h/promo.png.exe",
           tooLong,
       })
    EXPECT_FALSE(promoFileNameFromLink(link)) << link;
  EXPECT_TRUE(promoFileNameFromLink("http://h/" + std::string(124, 'a') + ".png")) << "128 bytes is still fine";
}

// The server is declared before the engine fixture and so outlives it, which keeps it reachable
// for as long as the engine can run downloads.
struct PromoTest : ::testing::Test {
  // The third path has a valid picture, so only its name can be the reason for a refusal. The
  // fourth answers with status 200 but a body that is no picture.
  sbtest::LocalHttpServer server{{{"/promo/promo1.png", {200, pictureBytes()}},
                                  {"/promo/promo2.png", {200, pictureBytes()}},
                                  {"/promo/..png", {200, pictureBytes()}},
                                  {"/promo/broken.png", {200, "garbage"}}}};
  sbtest::ServicesFixture f;
  Interstitial_Promo* promo = nullptr;
  sb::Image* image = nullptr;
  std::vector<std::string> opened;

  PromoTest() {
    auto root = sb::build::object(*f.engine, "Promo");
    promo = &root.add<Interstitial_Promo>();
    image = &root.child("Picture").add<sb::Image>();
    promo->Interst_promoImage = image;
    // Collects the addresses in a list, so no test opens a real page.
    f.engine->application().setLinkOpener([this](const std::string& url) { opened.push_back(url); });
    f.run(0.05);
  }
  std::string own() const { return promo->ownStorePage(); }
  /// Ticks until every download is answered (wall-clock bounded).
  void settle() {
    // The downloads use real sockets and need real time, so each frame is followed by a 2 ms
    // sleep. The loop ends when no coroutine is running, or after 2000 rounds, about four seconds
    // of sleeping at the least.
    for (int i = 0; i < 2000 && (promo->isActiveAndEnabled() && f.engine->coroutines().running() > 0); ++i) {
      f.engine->tick(sbtest::kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::string pref(const std::string& key) { return f.engine->prefs().getString(key); }
};

TEST_F(PromoTest, PicturesAreDownloadedOnceAndStoredUnderTheirPlainNames) {
  EXPECT_FALSE(image->object().activeSelf()) << "hidden at start";
  // One link for each outcome: a stored picture, a refused name, a missing file and a body that
  // does not decode. A failure at one index must not stop the others.
  promo->PromoLinks({"market://details?id=other.one", "market://details?id=other.two", "market://details?id=x",
                     "market://details?id=y"},
                    {server.url("/promo/promo1.png"), server.url("/promo/..png"), server.url("/promo/missing.png"),
                     server.url("/promo/broken.png")});
  settle();
  const auto folder = f.folder.path();
  // The store page is kept even for index 1, whose picture is refused, so a stored page does not
  // mean that a picture exists.
  EXPECT_EQ(pref("Inter_storeLink1"), "market://details?id=other.two");
  EXPECT_EQ(pref("Inter_imgLink0"), server.url("/promo/promo1.png"));
  EXPECT_EQ(pref("Inter_ImageName_0"), "promo1.png");
  EXPECT_TRUE(std::filesystem::exists(folder / "promo1.png"));
  // An empty name marks an index without a usable picture.
  EXPECT_EQ(pref("Inter_ImageName_1"), "") << "a hostile name is skipped";
  EXPECT_TRUE(f.engine->log().contains("does not end in a plain .png or .jpg file name"));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / ".png"));
  EXPECT_EQ(pref("Inter_ImageName_2"), "");
  EXPECT_TRUE(f.engine->log().has("HTTP/1.1 404")) << "the request's error text is logged";
  EXPECT_EQ(pref("Inter_ImageName_3"), "") << "a damaged picture is not saved";

  // The second call downloads the picture again, which adds one request. The file is already
  // there, so the log still holds its name once.
  const int requests = server.requests();
  promo->PromoLinks({"market://details?id=other.one"}, {server.url("/promo/promo1.png")});
  settle();
  EXPECT_EQ(server.requests(), requests + 1) << "fetched again";
  EXPECT_EQ(f.engine->log().count("promo1.png"), 1u) << "but not saved again";
}

TEST_F(PromoTest, AChosenPromotionShowsItsPictureAndOpensItsPage) {
  // This game's own page sits at index 0, which leaves index 1 as the only valid pick.
  promo->PromoLinks({own(), "market://details?id=other.two"}, {server.url("/promo/promo1.png"), server.url("/promo/promo2.png")});
  settle();
  // The pick is random, so a single correct one could be luck. Ten rounds make it very unlikely
  // that a pick of the own page goes unnoticed.
  for (int i = 0; i < 10; ++i) {
    promo->destroyInterstPromo();
    EXPECT_FALSE(image->object().activeSelf());
    promo->showPopUp();
    EXPECT_EQ(promo->random_No, 1) << "this game's own page is never offered";
    EXPECT_TRUE(image->object().activeSelf());
    EXPECT_EQ(image->sprite, "promo/promo2.png");
  }
  EXPECT_EQ(promo->Interst_storeLink, "market://details?id=other.two");
  // Both methods open the page of the current pick, hence two equal entries.
  promo->play_InterstLink();
  promo->playLink();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=other.two", "market://details?id=other.two"}));
}

TEST_F(PromoTest, NothingIsShownForAPictureNotYetDownloadedOrWithNothingElseToOffer) {
  struct Case {
    const char* what;
    std::vector<std::string> stores, pictures;
  };
  for (const Case& c : std::vector<Case>{
           {"not downloaded", {"market://details?id=other.one"}, {server.url("/promo/promo1.png")}},
           {"empty lists", {}, {}},
           {"only this game", {own(), own()}, {server.url("/promo/promo1.png"), server.url("/promo/promo2.png")}},
       }) {
    // Filling the lists directly starts no download, unlike PromoLinks.
    promo->store_Ids = c.stores;  // as after a restart: the lists without their downloads
    promo->img_Links = c.pictures;
    f.engine->log().clear();
    promo->showPopUp();
    EXPECT_FALSE(image->object().activeSelf()) << c.what;
    EXPECT_TRUE(promo->Interst_storeLink.empty()) << c.what;
    EXPECT_TRUE(f.engine->log().has("In")) << c.what;
  }
  // No case has left a store link behind, and with an empty one the button opens nothing.
  promo->play_InterstLink();
  EXPECT_TRUE(opened.empty());
}

TEST_F(PromoTest, ANameFromTheStoreThatIsNotPlainIsNeverRead) {
  std::filesystem::create_directories(f.folder.path() / "sub");
  // The name is planted in the preferences, which shows that names are checked again when read
  // back and not only when taken from a link.
  f.engine->prefs().setString("Inter_ImageName_0", "../outside.png");
  // A list with a single foreign page makes index 0 the only pick, the index whose name was
  // planted above.
  promo->store_Ids = {"market://details?id=other.one"};
  promo->img_Links = {"unused"};
  promo->showPopUp();
  EXPECT_FALSE(image->object().activeSelf());
  EXPECT_EQ(promo->LoadSprite("sub/x.png"), nullptr);
  // The refusal is reported by the return value, and the check below looks beside the data folder
  // to confirm that nothing was written there.
  EXPECT_FALSE(promo->SaveTexture(sb::Texture("t", 1, 1), "../escape.png"));
  EXPECT_FALSE(std::filesystem::exists(f.folder.path().parent_path() / "escape.png"));
}

}  // namespace
