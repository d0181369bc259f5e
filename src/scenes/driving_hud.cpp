// Builds the driving scenes' canvas and sound sources for the level controller.
#include "scenes/driving_hud.h"

#include "driving/colour_safe_bars.h"
#include <tuple>

#include "driving/game_controller.h"
#include "driving/gems_text.h"
#include "driving/overlay_queue.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/driving_captions.h"
#include "platform/ui/ui_style.h"
#include "platform/vehicle/engine_sound.h"
#include "scenes/screen_theme.h"
#include "screens/fade_screen_handler.h"
#include "services/ad_available.h"

namespace game {

namespace {

/// The veil of a panel over the level: it dims the world, and the panel's card carries the content.
const sb::Color kPanel{0, 0, 0, 0.55f};
const sb::Color kButton = theme::kPrimary;
const sb::Color kModal{0.02f, 0.03f, 0.06f, 0.92f};
/// Layout units of a panel's card.
constexpr sb::Vector2 kCardSize{820, 600};
/// Layout units of the speedometer's dial.
constexpr float kDialSize = 170;
/// Pixels from the top-right corner of the Pause button's centre: below the minimap, which the window draws
/// in that corner under the canvas.
constexpr sb::Vector2 kPausePosition{-125, -215};

/// A key (and a second one) that presses the button when a click could reach it.
sb::Object& keyed(sb::Object& button, sb::Key key, sb::Key altKey = sb::Key::None) {
  auto& shortcut = button.addComponent<sb::KeyShortcut>();
  shortcut.key = key;
  shortcut.altKey = altKey;
  return button;
}

/// A button (and its label) `width` pixels wide, for a longer label.
sb::Object& widen(sb::Object& button, float width) {
  for (sb::Object* o : {&button, button.findChild("Text")})
    if (o) sb::RectTransform::of(*o).sizeDelta.x = width;
  return button;
}

/// An icon glyph at the left of a HUD button, its label moved right to make room.
sb::Object& iconed(sb::Engine& e, sb::Object& button, const char* glyph) {
  /// Layout units: the icon's box from the button's left edge, and the label's margin on the right.
  constexpr float kIconLeft = 16, kIconWidth = 34, kGap = 4, kRightMargin = 6;
  const float w = sb::RectTransform::of(button).sizeDelta.x;
  const float labelLeft = -w / 2 + kIconLeft + kIconWidth + kGap, labelRight = w / 2 - kRightMargin;
  if (sb::Object* label = button.findChild("Text")) {
    auto& lt = sb::RectTransform::of(*label);
    lt.anchoredPosition.x = (labelLeft + labelRight) / 2;
    lt.sizeDelta.x = labelRight - labelLeft;
  }
  sb::Object& o = e.createObject("Icon", &button);
  auto& rt = sb::RectTransform::of(o);
  rt.anchoredPosition = {-w / 2 + kIconLeft + kIconWidth / 2, 0};
  rt.sizeDelta = {kIconWidth, 44};
  auto& t = o.addComponent<sb::Text>();
  t.text = glyph;
  t.font = "icons";
  t.fontSize = 26;
  t.alignment = sb::TextAnchor::MiddleCenter;
  t.color = theme::kInk;
  t.raycastTarget = false;
  return button;
}

/// A rewarded-video button: pressable only while a video is ready to show.
sb::Object& videoButton(sb::Object& button) {
  button.addComponent<adAvailable>();
  return button;
}

struct Ui {
  sb::Engine& engine;
  GameController& gc;

  sb::Object& rect(const std::string& name, sb::Object* parent, sb::Vector2 anchor, sb::Vector2 pos, sb::Vector2 size) {
    sb::Object& o = engine.createObject(name, parent);
    auto& rt = sb::RectTransform::of(o);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
  }
  sb::Object& panel(const std::string& name, sb::Object* parent, sb::Color color, bool shown) {
    sb::Object& o = engine.createObject(name, parent);
    sb::RectTransform::of(o).stretch();
    o.addComponent<sb::Image>().color = color;
    o.setActive(shown);
    return o;
  }
  /// A veiled panel with a rounded card in its middle, made first so that it lies under the content.
  sb::Object& cardPanel(const std::string& name, sb::Object* parent, sb::Color veil, bool shown,
                        sb::Vector2 size = kCardSize) {
    sb::Object& o = panel(name, parent, veil, shown);
    sb::Object& card = rect("Card", &o, {0.5f, 0.5f}, {0, 0}, size);
    card.addComponent<sb::Image>().color = theme::kPanel;
    theme::stylePanel(card);
    return o;
  }
  /// A HUD reading's icon glyph.
  sb::Text& glyph(const std::string& name, sb::Object* parent, sb::Vector2 anchor, sb::Vector2 pos, const char* icon,
                  sb::Color color, int fontSize = 26) {
    sb::Text& t = text(name, parent, anchor, pos, {40, 40}, icon, fontSize);
    t.font = "icons";
    t.color = color;
    theme::outlined(t, 1.5f);
    return t;
  }
  sb::Text& text(const std::string& name, sb::Object* parent, sb::Vector2 anchor, sb::Vector2 pos, sb::Vector2 size,
                 const std::string& value, int fontSize = 28) {
    auto& t = rect(name, parent, anchor, pos, size).addComponent<sb::Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.alignment = sb::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
  }
  sb::Object& button(const std::string& name, sb::Object* parent, sb::Vector2 anchor, sb::Vector2 pos,
                     const std::string& label, const std::string& operation, sb::Arg arg = {}) {
    sb::Object& o = rect(name, parent, anchor, pos, {220, 64});
    o.addComponent<sb::Image>().color = kButton;
    theme::styleButton(o);
    o.addComponent<sb::Button>().onClick.bind(gc, operation, std::move(arg));
    auto& t = text("Text", &o, {0.5f, 0.5f}, {0, 0}, {220, 64}, label, 26);
    t.color = theme::kInk;
    t.font = "bold";
    return o;
  }
  sb::Image& bar(const std::string& name, sb::Object* parent, sb::Vector2 pos, sb::Color color) {
    sb::Object& back = rect(name + "Back", parent, {0, 1}, pos, {260, 24});
    back.addComponent<sb::Image>().color = {0.05f, 0.07f, 0.12f, 0.7f};
    auto& backStyle = back.addComponent<sb::UiStyle>();
    backStyle.cornerRadius = 12;
    backStyle.shadow = {{0, 0, 0, 0.35f}, {0, -2}, 6};
    auto& fill = rect(name, &back, {0.5f, 0.5f}, {0, 0}, {252, 16}).addComponent<sb::Image>();
    fill.color = color;
    fill.type = sb::Image::Type::Filled;
    fill.fillMethod = sb::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    auto& fillStyle = fill.object().addComponent<sb::UiStyle>();
    fillStyle.cornerRadius = 8;
    fillStyle.gradient = 0.3f;
    return fill;
  }
};

sb::AudioSource& sound(sb::Engine& e, sb::Object& parent, const char* name, sb::ToneKind tone, float seconds,
                       float hz, bool loop) {
  auto& s = e.createObject(name, &parent).addComponent<sb::AudioSource>();
  s.clip = sb::AudioClip::makeTone(name, tone, seconds, hz);
  s.loop = loop;
  s.playOnAwake = false;
  return s;
}

void buildSounds(sb::Engine& e, GameController& gc) {
  sb::Object& root = e.createObject("Sounds");
  // One bar pattern of the level music is 6.4 s; the clip holds five of them so that the loop is seamless.
  gc.music = &sound(e, root, "music", sb::ToneKind::Music, 32, 262, true);
  gc.gamesound = &sound(e, root, "gamesound", sb::ToneKind::Engine, 4, 40, true);
  auto& engineNote = gc.gamesound->object().addComponent<sb::EngineSound>();
  engineNote.source = gc.gamesound;
  engineNote.brakeHiss = &sound(e, root, "brakehiss", sb::ToneKind::BrakeHiss, 1.2f, 1, false);
  gc.winsound = &sound(e, root, "winsound", sb::ToneKind::Jingle, 1.5f, 523, false);
  gc.failsound = &sound(e, root, "failsound", sb::ToneKind::FailJingle, 1.2f, 392, false);
  gc.clicksound = &sound(e, root, "clicksound", sb::ToneKind::Click, 0.08f, 1200, false);
  gc.horn = &sound(e, root, "horn", sb::ToneKind::Horn, 0.8f, 310, false);
  gc.pickup = &sound(e, root, "pickup", sb::ToneKind::Jingle, 0.6f, 880, false);
  // The street around the bus, quiet under everything else; seven seconds is one pass of its far car.
  sb::AudioSource& street = sound(e, root, "ambient", sb::ToneKind::Ambient, 7, 60, true);
  street.playOnAwake = true;
  street.setVolume(0.5f);
}

void buildHud(Ui& ui, sb::Object& canvas) {
  GameController& gc = ui.gc;
  sb::Object& hud = ui.engine.createObject("HUD", &canvas);
  sb::RectTransform::of(hud).stretch();
  // Every reading sits on the 3D world: light text with a dark outline, on a card where it is a dial.
  sb::Object& timerCard = ui.rect("TimerCard", &hud, {0.5f, 1}, {-5, -40}, {260, 60});
  timerCard.addComponent<sb::Image>().color = {0.05f, 0.07f, 0.12f, 0.7f};
  theme::stylePanel(timerCard, 30);
  timerCard.getComponent<sb::Image>()->raycastTarget = false;
  ui.glyph("TimerIcon", &hud, {0.5f, 1}, {-105, -40}, theme::icon::kClock, theme::kPrimary);
  gc.txtminuts = &theme::outlined(ui.text("txtminuts", &hud, {0.5f, 1}, {-35, -40}, {80, 50}, "00:", 40));
  gc.txtseconds = &theme::outlined(ui.text("txtseconds", &hud, {0.5f, 1}, {45, -40}, {80, 50}, "00", 40));
  for (sb::Text* t : {gc.txtminuts.get(), gc.txtseconds.get()}) t->font = "bold";
  gc.txtminuts->alignment = sb::TextAnchor::MiddleRight;
  gc.txtseconds->alignment = sb::TextAnchor::MiddleLeft;
  sb::Object& dial = ui.rect("Speedometer", &hud, {1, 0}, {-120, 105}, {kDialSize, kDialSize});
  dial.addComponent<sb::Image>().color = {0.05f, 0.07f, 0.12f, 0.75f};
  theme::stylePanel(dial, kDialSize / 2);
  dial.getComponent<sb::Image>()->raycastTarget = false;
  ui.glyph("SpeedIcon", &hud, {1, 0}, {-120, 170}, theme::icon::kSpeed, theme::kPrimary, 24);
  gc.txtspeed = &theme::outlined(ui.text("txtspeed", &hud, {1, 0}, {-120, 118}, {140, 50}, "0", 48));
  gc.txtspeed->font = "bold";
  theme::outlined(ui.text("SpeedUnit", &hud, {1, 0}, {-120, 76}, {140, 26}, "km/h", 20), 1);
  gc.txtgears = &theme::outlined(ui.text("txtgears", &hud, {1, 0}, {-95, 45}, {60, 34}, "N", 28));
  gc.txtgears->font = "bold";
  gc.txtgears->color = theme::kPrimary;
  gc.txtgears->alignment = sb::TextAnchor::MiddleLeft;
  theme::outlined(ui.text("GearLabel", &hud, {1, 0}, {-152, 45}, {56, 34}, "Gear", 20), 1).alignment =
      sb::TextAnchor::MiddleRight;
  gc.petrollbar = &ui.bar("petrollbar", &hud, {260, -40}, theme::kFuel);
  gc.customerhappybar = &ui.bar("customerhappybar", &hud, {260, -80}, theme::kHappy);
  ui.glyph("FuelIcon", &hud, {0, 1}, {36, -40}, theme::icon::kFuel, theme::kFuel);
  ui.glyph("HappyIcon", &hud, {0, 1}, {36, -80}, theme::icon::kHappy, theme::kHappy);
  for (auto [name, caption, y] : {std::tuple{"FuelLabel", "Fuel", -40.f}, std::tuple{"HappyLabel", "Happy", -80.f}})
    theme::outlined(ui.text(name, &hud, {0, 1}, {96, y}, {76, 30}, caption, 20), 1).alignment = sb::TextAnchor::MiddleLeft;
  ColourSafeBars::attach(hud, gc.petrollbar, gc.customerhappybar);
  sb::Object& timeLow = ui.rect("timers", &hud, {0.5f, 1}, {0, -95}, {360, 40});
  theme::outlined(ui.text("Text", &timeLow, {0.5f, 0.5f}, {0, 0}, {360, 40}, "Hurry up! Time is running out", 24)).color =
      {1, 0.45f, 0.4f, 1};
  timeLow.setActive(false);
  gc.timers = &timeLow;
  sb::Object& fuelLow = ui.rect("petrols", &hud, {0, 1}, {260, -115}, {300, 36});
  theme::outlined(ui.text("Text", &fuelLow, {0.5f, 0.5f}, {0, 0}, {300, 36}, "Low fuel!", 24)).color = theme::kFuel;
  fuelLow.setActive(false);
  gc.petrols = &fuelLow;
  // Escape in a running level means "stop for a moment": it opens the pause panel, whose Home leads back.
  keyed(iconed(ui.engine, ui.button("BTNPause", &hud, {1, 1}, kPausePosition, "Pause", "BTNPause"), theme::icon::kPause),
        sb::Key::P, sb::Key::Escape);
  iconed(ui.engine, ui.button("BTNHorn", &hud, {0, 0}, {140, 220}, "Horn", "BTNHorn"), theme::icon::kHorn);
}

/// The first-play tutorial: one card, read before the instruction (which waits behind it).
void buildTutorial(Ui& ui, sb::Object& canvas) {
  GameController& gc = ui.gc;
  sb::Object& tutorial = ui.cardPanel("tutorial", &canvas, kPanel, true, {960, 340});
  ui.text("Text", &tutorial, {0.5f, 0.5f}, {0, 60}, {900, 80}, "Drive to the bus stop shown on the map", 32);
  ui.text("Hint", &tutorial, {0.5f, 0.5f}, {0, 10}, {900, 40}, "Follow the green arrow over the bus", 24);
  // The controller only records that the tutorial was seen; the card itself closes here.
  auto& closeTutorial = tutorial.addComponent<FadeScreenHandler>();
  sb::Object& gotIt = ui.button("Got it", &tutorial, {0.5f, 0.5f}, {0, -90}, "Got it", "Tutorial_end", 1);
  gotIt.getComponent<sb::Button>()->onClick.bind(closeTutorial, "False");
  // Escape dismisses the card like its button: there is nothing behind it to go back to yet.
  keyed(gotIt, sb::Key::Return, sb::Key::Escape);
  gc.tutorial = &tutorial;
}

void buildControls(Ui& ui, sb::Object& canvas) {
  GameController& gc = ui.gc;
  sb::Object& controls = ui.engine.createObject("controlsCanvas", &canvas);
  sb::RectTransform::of(controls).stretch();
  gc.controlsCanvas = &controls;
  gc.arrowControls = ui.button("arrowControls", &controls, {0, 0}, {140, 60}, "Arrows", "ArrowControls")
                         .getComponent<sb::Image>();
  gc.steeringControls = ui.button("steeringControls", &controls, {0, 0}, {380, 60}, "Wheel", "SteeringControls")
                            .getComponent<sb::Image>();
}

void buildPanels(Ui& ui, sb::Object& canvas, const HudStyle& style) {
  GameController& gc = ui.gc;
  sb::Object& inst = ui.cardPanel("instructionpnl", &canvas, kPanel, false);
  gc.txtinst = &ui.text("txtinst", &inst, {0.5f, 0.5f}, {0, 60}, {800, 200}, "", 32);
  keyed(ui.button("BTNOk", &inst, {0.5f, 0.5f}, {0, -120}, "OK", "instructionok"), sb::Key::Return);
  // The instruction covers the HUD's Pause; its own keeps P and Escape working, and a way home, before the start.
  keyed(ui.button("BTNPause", &inst, {1, 1}, kPausePosition, "Pause", "BTNPause"), sb::Key::P, sb::Key::Escape);
  gc.instructionpnl = &inst;

  sb::Object& win = ui.cardPanel("leveluppnl", &canvas, kPanel, false);
  ui.text("Title", &win, {0.5f, 0.5f}, {0, 220}, {420, 70}, "Level Complete!", 48).font = "bold";
  ui.glyph("TitleIcon", &win, {0.5f, 0.5f}, {-250, 222}, theme::icon::kTrophy, theme::kPrimary, 44);
  ui.text("ScoreLabel", &win, {0.5f, 0.5f}, {-120, 120}, {240, 50}, "Reward", 30);
  gc.plusscore = &ui.text("plusscore", &win, {0.5f, 0.5f}, {120, 120}, {240, 50}, "0", 34);
  ui.text("TipLabel", &win, {0.5f, 0.5f}, {-120, 60}, {240, 50}, "Tip", 30);
  gc.tipscore = &ui.text("tipscore", &win, {0.5f, 0.5f}, {120, 60}, {240, 50}, "0", 34);
  keyed(iconed(ui.engine, ui.button("BTNNext", &win, {0.5f, 0.5f}, {250, -120}, "Next", "BTNNext"), theme::icon::kNext),
        sb::Key::Return);
  iconed(ui.engine, ui.button("BTNRetry", &win, {0.5f, 0.5f}, {0, -120}, "Retry", style.retryComplete), theme::icon::kRetry);
  keyed(iconed(ui.engine, ui.button("BTNHome", &win, {0.5f, 0.5f}, {-250, -120}, "Home", "BTNHome"), theme::icon::kHome),
        sb::Key::Escape);
  ui.button("RateUs", &win, {0.5f, 0.5f}, {-125, -210}, "Rate us", "RateUs");
  ui.button("More", &win, {0.5f, 0.5f}, {125, -210}, "More games", "More");
  gc.leveluppnl = &win;

  sb::Object& fail = ui.cardPanel("levelfailpnl", &canvas, kPanel, false);
  ui.text("Title", &fail, {0.5f, 0.5f}, {0, 160}, {700, 70}, "Level Failed", 48).font = "bold";
  ui.glyph("TitleIcon", &fail, {0.5f, 0.5f}, {0, 230}, theme::icon::kWarning, {1, 0.45f, 0.4f, 1}, 44);
  gc.txtfailreason = &ui.text("txtfailreason", &fail, {0.5f, 0.5f}, {0, 80}, {900, 50}, "", 32);
  keyed(iconed(ui.engine, ui.button("BTNRetry", &fail, {0.5f, 0.5f}, {130, -60}, "Retry", style.retryFail), theme::icon::kRetry),
        sb::Key::Return);
  keyed(iconed(ui.engine, ui.button("BTNHome", &fail, {0.5f, 0.5f}, {-130, -60}, "Home", "BTNHome"), theme::icon::kHome),
        sb::Key::Escape);
  gc.levelfailpnl = &fail;

  // One pause panel serves both names.
  sb::Object& pause = ui.cardPanel("pnlpause", &canvas, kPanel, false);
  ui.text("Title", &pause, {0.5f, 0.5f}, {0, 200}, {700, 70}, "Paused", 48);
  keyed(iconed(ui.engine, ui.button("BTNResume", &pause, {0.5f, 0.5f}, {0, 60}, "Resume", "BTNResume"), theme::icon::kPlay),
        sb::Key::Escape, sb::Key::P);
  iconed(ui.engine, ui.button("BTNHome", &pause, {0.5f, 0.5f}, {0, -20}, "Home", "BTNHome"), theme::icon::kHome);
  ui.button("ArrowControls", &pause, {0.5f, 0.5f}, {-125, -110}, "Arrows", "ArrowControls");
  ui.button("SteeringControls", &pause, {0.5f, 0.5f}, {125, -110}, "Wheel", "SteeringControls");
  iconed(ui.engine, ui.button("VolumeOff", &pause, {0.5f, 0.5f}, {-125, -190}, "Sound off", "volume", 0.f), theme::icon::kVolumeOff);
  iconed(ui.engine, ui.button("VolumeOn", &pause, {0.5f, 0.5f}, {125, -190}, "Sound on", "volume", 1.f), theme::icon::kVolumeOn);
  gc.pnlpause = gc.pausepnl = &pause;

  // Running dry costs gems or a video; refusing fails the level, so Escape answers "No thanks" only here.
  sb::Object& refill = ui.cardPanel("pnlrefill", &canvas, kPanel, false);
  ui.text("Title", &refill, {0.5f, 0.5f}, {0, 160}, {800, 70}, "Out of fuel!", 48).font = "bold";
  ui.glyph("TitleIcon", &refill, {0.5f, 0.5f}, {0, 230}, theme::icon::kFuel, theme::kFuel, 44);
  ui.text("Gems", &refill, {0.5f, 0.5f}, {0, 100}, {600, 40}, "", 28).object().addComponent<GemsText>();
  videoButton(iconed(ui.engine, ui.button("WatchAd", &refill, {0.5f, 0.5f}, {0, 20}, "Watch video", "watchRefillVideo"),
                     theme::icon::kVideo));
  ui.text("WatchAdNote", &refill, {0.5f, 0.5f}, {0, -25}, {600, 30}, "a video fills the tank", 22);
  widen(ui.button("Refill", &refill, {0.5f, 0.5f}, {-160, -90}, "Refill: " + std::to_string(gc.refillGems) + " gems",
                  "buyRefill"),
        280);
  keyed(ui.button("NoThanks", &refill, {0.5f, 0.5f}, {160, -90}, "No thanks", "norefilling"), sb::Key::Escape);
  gc.pnlrefill = &refill;

  // Opaque: it opens over the refill offer, whose buttons would show through a see-through panel.
  sb::Object& gems = ui.cardPanel("pnlnotgems", &canvas, kModal, false);
  ui.text("Title", &gems, {0.5f, 0.5f}, {0, 120}, {800, 70}, "Not enough gems", 40);
  ui.text("Gems", &gems, {0.5f, 0.5f}, {0, 60}, {600, 40}, "", 28).object().addComponent<GemsText>();
  videoButton(iconed(ui.engine, ui.button("WatchAd", &gems, {0.5f, 0.5f}, {0, -20}, "Watch video", "watchadd"), theme::icon::kVideo));
  ui.text("WatchAdNote", &gems, {0.5f, 0.5f}, {0, -65}, {600, 30}, "a video pays 20 gems", 22);
  sb::Object& back = ui.button("Back", &gems, {0.5f, 0.5f}, {0, -130}, "Back", "ClickSound");
  back.getComponent<sb::Button>()->onClick.bind(gems.addComponent<FadeScreenHandler>(), "False");
  keyed(back, sb::Key::Escape);
  gc.pnlnotgems = &gems;

  gc.carwash = &ui.panel("carwash", &canvas, kPanel, false);
  sb::Object& parking = ui.rect("parkingbaaar", &canvas, {0.5f, 0}, {0, 160}, {300, 30});
  parking.setActive(false);
  gc.parkingbaaar = &parking;
  gc.parkingfill = &ui.bar("parkingfill", &parking, {150, -15}, {0.3f, 0.7f, 1, 1});
  gc.parkingfill->fillAmount = 0;
}

}  // namespace

void buildDrivingHud(sb::Engine& engine, GameController& gc, const HudStyle& style) {
  buildSounds(engine, gc);
  Ui ui{engine, gc};
  sb::Object& canvas = engine.createObject("Canvas");
  auto& c = canvas.addComponent<sb::Canvas>();
  c.referenceResolution = {1280, 720};
  c.matchWidthOrHeight = 0.5f;
  sb::RectTransform::of(canvas).stretch();
  buildHud(ui, canvas);
  buildControls(ui, canvas);
  // The stop's veil lies over the road and the HUD, under every panel.
  gc.fadescreen = &ui.panel("fadescreen", &canvas, {0, 0, 0, 0.35f}, false);
  gc.fadescreen->getComponent<sb::Image>()->raycastTarget = false;
  // Under the panels: a pause or an end that comes while it is up shows over it.
  buildTutorial(ui, canvas);
  buildPanels(ui, canvas, style);
  auto& queue = canvas.addComponent<OverlayQueue>();
  queue.first = gc.tutorial;
  queue.next = gc.instructionpnl;
  buildDrivingCaptions(engine, canvas, gc);
}

}  // namespace game
