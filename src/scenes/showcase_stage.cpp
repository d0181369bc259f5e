// Builds the showcase room and the controls of the driver and bike selection screens.
#include "scenes/showcase_stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "garage/showcase_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/showcase_caption.h"
#include "services/ad_available.h"
#include "services/video_reward.h"
#include "state/funds_counter.h"

namespace game::showcase {

namespace {

using ui::Anchors;

/// Where the nameplate and the Buy button sit on the canvas, and the price line and its coin in the plate.
constexpr Anchors kNameplate{{0.33f, 0.17f}, {0.67f, 0.33f}};
constexpr Anchors kBuy{{0.42f, 0.04f}, {0.58f, 0.15f}};
constexpr Anchors kPrice{{0.4f, 0.04f}, {0.74f, 0.4f}};
constexpr Anchors kPriceIcon{{0.3f, 0.04f}, {0.4f, 0.4f}};

/// `inner` (fractions of `outer`) in the space that `outer` lies in.
constexpr Anchors place(Anchors outer, Anchors inner) {
  const sb::Vector2 size = outer.max - outer.min;
  return {{outer.min.x + inner.min.x * size.x, outer.min.y + inner.min.y * size.y},
          {outer.min.x + inner.max.x * size.x, outer.min.y + inner.max.y * size.y}};
}
/// The same span as fractions of `outer`, for a child of it that reaches outside it.
constexpr Anchors within(Anchors outer, Anchors span) {
  const sb::Vector2 size = outer.max - outer.min;
  return {{(span.min.x - outer.min.x) / size.x, (span.min.y - outer.min.y) / size.y},
          {(span.max.x - outer.min.x) / size.x, (span.max.y - outer.min.y) / size.y}};
}

/// The touch sound: seconds and pitch, Hz.
constexpr float kTouchSeconds = 0.06f, kTouchHz = 1400;

void showOnClick(sb::Button& b, sb::Object& target, bool on) {
  sb::Ref<sb::Object> ref(target);
  b.onClick.addListener([ref, on] {
    if (sb::Object* o = ref.get()) o->setActive(on);
  });
}

/// The screen's touch sound on a button that calls none of its operations.
void touch(sb::Button& b, ShowcaseScreen& screen) {
  sb::Ref<ShowcaseScreen> ref(screen);
  b.onClick.addListener([ref] {
    if (ShowcaseScreen* s = ref.get()) s->PlaySound();
  });
}

sb::Text& caption(sb::Engine& engine, sb::Object& parent, const char* name, Anchors at, int size,
                  const std::vector<Entry>& entries, const std::function<std::string(const Entry&)>& line) {
  sb::Text& t = ui::label(engine, parent, name, "", at, size);
  t.color = theme::kPaper;
  // Narrow windows shrink the line rather than break it.
  t.bestFit = true;
  auto& c = t.object().addComponent<ShowcaseCaption>();
  c.text = &t;
  for (const Entry& e : entries) {
    c.items.push_back(e.item);
    c.lines.push_back(line(e));
  }
  return t;
}

/// A watch-a-video button: pressable only while a video is ready; its reward calls `operation`.
sb::Button& videoButton(sb::Engine& engine, sb::Object& parent, VideoReward& reward, const std::string& caption,
                        Anchors at, const std::string& operation) {
  sb::Button& b = ui::withIcon(engine, ui::button(engine, parent, "WatchVideo", caption, at, sb::Color::yellow()),
                               theme::icon::kVideo);
  // Until adAvailable's first frame says otherwise, there is no video.
  b.interactable = false;
  b.object().addComponent<adAvailable>();
  b.onClick.bind(reward, "watchFor", operation);
  return b;
}

void topBar(sb::Engine& engine, sb::Object& canvas, ShowcaseScreen& screen, const Look& look) {
  sb::Object& bar = ui::area(engine, canvas, "TopBar", {{0.55f, 0.9f}, {0.99f, 0.99f}});
  sb::Ref<sb::Text> cash;
  sb::Text& coins = ui::balances(engine, bar, cash);
  // The wallet's balances, counted up or down when they change; a finished count also updates the menus'.
  coins.object().addComponent<FundsCounter>().currency = "coins";
  cash->object().addComponent<FundsCounter>().currency = "cash";
  screen.txtTotalCash = &coins;

  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Home", "Home", {{0.01f, 0.9f}, {0.12f, 0.99f}})),
               theme::icon::kHome)
      .onClick.bind(screen, "HomeButton");
  theme::outlined(ui::label(engine, canvas, "Title", look.title, {{0.14f, 0.89f}, {0.53f, 0.99f}}, 40), 3).color =
      theme::kPaper;
  ui::withIcon(engine, ui::button(engine, canvas, "Prev", "", {{0.02f, 0.45f}, {0.09f, 0.58f}}), theme::icon::kLeft)
      .onClick.bind(screen, "Prev");
  ui::withIcon(engine, ui::button(engine, canvas, "Next", "", {{0.91f, 0.45f}, {0.98f, 0.58f}}), theme::icon::kRight)
      .onClick.bind(screen, "Next");
}

void nameplate(sb::Engine& engine, sb::Object& canvas, ShowcaseScreen& screen, const std::vector<Entry>& entries) {
  sb::Object& plate = ui::card(engine, canvas, "Nameplate", kNameplate, theme::kPanel);
  plate.getComponent<sb::Image>()->raycastTarget = false;
  const bool stats = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.stats.empty(); });
  caption(engine, plate, "Name", {{0.04f, stats ? 0.62f : 0.5f}, {0.96f, 0.97f}}, 34, entries,
          [](const Entry& e) { return e.name; })
      .font = "bold";
  if (stats)
    caption(engine, plate, "Stats", {{0.04f, 0.4f}, {0.96f, 0.62f}}, 20, entries, [](const Entry& e) { return e.stats; })
        .color = {0.85f, 0.88f, 0.94f, 1};
  sb::Text& price = ui::label(engine, plate, "Price", "", kPrice, 28);
  price.color = theme::kPaper;
  price.bestFit = true;
  screen.txtPrice = &price;
}

/// The main screen's buttons; built before every panel, so that a panel's backdrop covers them.
void buttons(sb::Engine& engine, sb::Object& canvas, ShowcaseScreen& screen, const Look& look) {
  sb::Button& buy = ui::withIcon(
      engine, ui::button(engine, canvas, "Buy", "Buy", kBuy, sb::Color::green()),
      theme::icon::kCart);
  buy.onClick.bind(screen, "Buy");
  screen.btnBuy = &buy.object();
  // The coin before the price goes with the Buy button (an owned figure's "Owned" is no price), so it is
  // the button's child, placed where the nameplate's price line is.
  ui::iconLabel(engine, buy.object(), "PriceIcon", theme::icon::kCoins, within(kBuy, place(kNameplate, kPriceIcon)), 26,
                theme::kPrimary);
  sb::Button& play = ui::withIcon(
      engine, ui::button(engine, canvas, "Play", look.playCaption, {{0.78f, 0.04f}, {0.97f, 0.16f}}, sb::Color::green()),
      look.playGlyph);
  play.onClick.bind(screen, "PlayLevel");
  screen.btnPlay = &play.object();
  ui::withIcon(engine, ui::button(engine, canvas, "UnlockAll", "Unlock all", {{0.03f, 0.04f}, {0.22f, 0.16f}}),
               theme::icon::kLock);
}

void purchase(sb::Engine& engine, sb::Object& canvas, ShowcaseScreen& screen, const Look& look,
              const std::vector<Entry>& entries, VideoReward& reward) {
  sb::Object& confirm = ui::modalPanel(engine, canvas, "pnlBuy", {{0.3f, 0.33f}, {0.7f, 0.67f}}, theme::kPanel);
  caption(engine, confirm, "Question", {{0.05f, 0.55f}, {0.95f, 0.9f}}, 30, entries, [&](const Entry& e) {
    return fmt::format("{} {} for {} coins?", look.buyVerb, e.name, e.price);
  });
  ui::withKey(ui::button(engine, confirm, "Yes", "Yes", {{0.1f, 0.12f}, {0.45f, 0.42f}}, sb::Color::green()),
              sb::Key::Return)
      .onClick.bind(screen, "Buy_Yes");
  ui::withKey(ui::button(engine, confirm, "No", "No", {{0.55f, 0.12f}, {0.9f, 0.42f}})).onClick.bind(screen, "Buy_No");
  confirm.setActive(false);
  screen.pnlBuy = &confirm;

  sb::Object& broke =
      ui::modalPanel(engine, canvas, "pnlNotEnoughCoins", {{0.28f, 0.28f}, {0.72f, 0.72f}}, theme::kPanel);
  ui::label(engine, broke, "Notice", "Not enough coins", {{0.05f, 0.7f}, {0.88f, 0.92f}}, 36).color = theme::kPaper;
  ui::label(engine, broke, "Offer", fmt::format("A video pays {} coins.", ShowcaseScreen::kVideoCoins),
            {{0.05f, 0.52f}, {0.95f, 0.68f}}, 26)
      .color = {0.85f, 0.88f, 0.94f, 1};
  videoButton(engine, broke, reward, "Watch video", {{0.06f, 0.12f}, {0.58f, 0.4f}}, "afterwatchvideo")
      .onClick.bind(screen, "WatchVideo_Yes");
  ui::withKey(ui::button(engine, broke, "Ok", "OK", {{0.64f, 0.12f}, {0.94f, 0.4f}}), sb::Key::Return)
      .onClick.bind(screen, "oknotcoins");
  ui::withIcon(engine, ui::withKey(ui::button(engine, broke, "Close", "", {{0.88f, 0.8f}, {0.97f, 0.95f}}, sb::Color::red())),
               theme::icon::kClose)
      .onClick.bind(screen, "WatchVideo_Cancel");
  broke.setActive(false);
  screen.pnlNotEnoughCoins = &broke;
}

sb::Object& unlockOffer(sb::Engine& engine, sb::Object& canvas, ShowcaseScreen& screen, const Look& look,
                        VideoReward& reward) {
  sb::Object& offer = ui::modalPanel(engine, canvas, "UnlockOffer", {{0.28f, 0.28f}, {0.72f, 0.72f}}, theme::kPanel);
  ui::iconLabel(engine, offer, "Icon", theme::icon::kTrophy, {{0.05f, 0.72f}, {0.16f, 0.92f}}, 36, theme::kPrimary);
  ui::label(engine, offer, "Title", look.unlockTitle, {{0.16f, 0.7f}, {0.95f, 0.92f}}, 34).color = theme::kPaper;
  ui::label(engine, offer, "Note", look.unlockNote, {{0.05f, 0.5f}, {0.95f, 0.68f}}, 24).color = {0.85f, 0.88f, 0.94f, 1};
  videoButton(engine, offer, reward, "Watch video", {{0.06f, 0.12f}, {0.58f, 0.4f}}, "UnlockBikes");
  sb::Button& no = ui::withKey(ui::button(engine, offer, "NoThanks", "No thanks", {{0.64f, 0.12f}, {0.94f, 0.4f}}));
  if (look.unlockClose.empty()) {
    touch(no, screen);
    showOnClick(no, offer, false);
  } else {
    no.onClick.bind(screen, look.unlockClose);
  }

  if (sb::Object* open = canvas.findChild("UnlockAll")) {
    touch(*open->getComponent<sb::Button>(), screen);
    showOnClick(*open->getComponent<sb::Button>(), offer, true);
  }
  offer.setActive(false);
  return offer;
}

}  // namespace

sb::Object& room(sb::Engine& engine, sb::Vector3 cameraAt, sb::Vector3 lookAt) {
  sb::build::object(engine, "Sun").rotated({50, -30, 0}).add<sb::Light>().shadows = sb::LightShadows::Soft;
  // A warm key light from the front and above, so the figure stands out from the room.
  auto key = sb::build::object(engine, "KeyLight").at(cameraAt + sb::Vector3{1.5f, 2.5f, 0});
  key->transform().lookAt(lookAt);
  auto& spot = key.add<sb::Light>();
  spot.type = sb::LightType::Spot;
  spot.color = {1, 0.93f, 0.8f, 1};
  spot.intensity = 1.4f;
  spot.range = 14;
  spot.spotAngle = 40;
  auto floorObj = sb::build::object(engine, "Floor").scaled({4, 1, 4});
  auto& floor = floorObj.add<sb::MeshRenderer>();
  floor.mesh = sb::Mesh::primitive(sb::PrimitiveType::Plane);
  floor.material()->setMainTexture(
      sb::Texture::checker("Showcase Floor", {0.75f, 0.75f, 0.78f, 1}, {0.6f, 0.6f, 0.65f, 1}, 16));
  auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at(cameraAt);
  cam->transform().lookAt(lookAt);
  cam.add<sb::Camera>().fieldOfView = 40;
  cam.add<sb::AudioListener>();
  return cam;
}

sb::Object& plinth(sb::Engine& engine, float radius, float height) {
  // The primitive cylinder is 2 units tall about its centre.
  auto o = sb::build::object(engine, "Plinth").at({0, height / 2, 0}).scaled({radius * 2, height / 2, radius * 2});
  auto& r = o.add<sb::MeshRenderer>();
  r.mesh = sb::Mesh::primitive(sb::PrimitiveType::Cylinder);
  r.material()->color = {0.3f, 0.3f, 0.34f, 1};
  return o;
}

sb::Object& controls(sb::Engine& engine, ShowcaseScreen& screen, const Look& look, const std::vector<Entry>& entries) {
  screen.Sound_Touch = sb::AudioClip::makeTone("touch", sb::ToneKind::Click, kTouchSeconds, kTouchHz);
  auto& reward = screen.object().addComponent<VideoReward>();
  reward.target = &screen;
  sb::Object& canvas = ui::canvas(engine, "Canvas");
  // The screen plays its own touch sound; the canvas's click would double it.
  if (auto* click = canvas.getComponent<sb::AudioSource>()) click->mute = true;
  topBar(engine, canvas, screen, look);
  nameplate(engine, canvas, screen, entries);
  buttons(engine, canvas, screen, look);
  sb::Object& offer = unlockOffer(engine, canvas, screen, look, reward);
  purchase(engine, canvas, screen, look, entries, reward);
  return offer;
}

}  // namespace game::showcase
