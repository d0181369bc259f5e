// The start-up scene (build index 0): consent button, privacy banner, policy link and the loading bar.
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_links.h"
#include "scenes/screen_scenes.h"
#include "services/ad_mediation_manager.h"
#include "services/fb_analytics.h"
#include "services/update_manager.h"
#include "state/global_variables.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "screens/fade_screen_handler.h"
#include "screens/loading_start.h"
#include "screens/never_sleep.h"
#include "screens/privacy.h"
#include "screens/prompt_order.h"

namespace game {


void buildStartScene(sb::Engine& engine) {
  const ScreenLinks& links = engine.service<ScreenLinkSettings>().links;
  sb::build::object(engine, "NeverSleep").add<NeverSleep>();
  // Services that last the whole run; each marks itself to survive loads and keeps a single copy.
  sb::build::object(engine, "GlobalVariables").add<GlobalVariables>();
  sb::build::object(engine, "AdMediationManager").add<AdMediationManager>();
  sb::build::object(engine, "FbAnalytics").add<FbAnalytics>();
  sb::build::object(engine, "UpdateManager").add<UpdateManager>();

  sb::Object& canvas = ui::canvas(engine, "StartCanvas");
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  theme::outlined(ui::label(engine, canvas, "Title", "School Bus", {{0.2f, 0.63f}, {0.8f, 0.8f}}, 88), 4).color =
      theme::kPrimary;
  theme::outlined(
      ui::iconLabel(engine, canvas, "TitleIcon", theme::icon::kBus, {{0.4f, 0.52f}, {0.6f, 0.62f}}, 56, theme::kPrimary), 3);
  sb::Button& consent = ui::button(engine, canvas, "Consent", "Accept and play", {{0.35f, 0.4f}, {0.65f, 0.52f}},
                                   sb::Color::green());
  // The consent covers the policy too, so a first start asks once.
  ui::label(engine, consent.object(), "Note", "By playing you accept our privacy policy.", {{-0.5f, -0.45f}, {1.5f, -0.05f}},
            22)
      .color = sb::Color::white();
  sb::Button& policyLink =
      ui::button(engine, canvas, "PolicyLink", "Privacy policy", {{0.42f, 0.25f}, {0.58f, 0.32f}});

  sb::Object& bar = ui::panel(engine, canvas, "LoadingBar", {{0.2f, 0.1f}, {0.8f, 0.15f}}, theme::kPanel);
  theme::styleButton(bar);
  sb::Image* fill = ui::panel(engine, bar, "Fill", {}, theme::kPrimary).getComponent<sb::Image>();
  // Rounded like its track; the renderer grows a rounded horizontal fill from its origin.
  theme::styleButton(fill->object());
  fill->type = sb::Image::Type::Filled;
  fill->fillMethod = sb::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;

  // A banner along the top, so that it never covers the consent button.
  sb::Object& banner = ui::panel(engine, canvas, "PrivacyPanel", {{0, 0.86f}, {1, 1}}, theme::kPaper);
  banner.addComponent<sb::UiStyle>().shadow = {theme::kShadow, {0, -4}, 16};
  ui::label(engine, banner, "Text", "We keep your progress on this device. Please read our privacy policy.",
            {{0.02f, 0}, {0.6f, 1}}, 22);
  sb::Button& agree = ui::button(engine, banner, "Agree", "Agree", {{0.62f, 0.15f}, {0.74f, 0.85f}},
                                 sb::Color::green());
  sb::Button& read = ui::button(engine, banner, "Link", "Read", {{0.75f, 0.15f}, {0.86f, 0.85f}});
  sb::Button& exit = ui::button(engine, banner, "Exit", "Exit", {{0.87f, 0.15f}, {0.98f, 0.85f}});
  auto& closeBanner = banner.addComponent<FadeScreenHandler>();

  auto& screen = sb::build::object(engine, "StartScreen").add<LoadingStart>();
  screen.acceptBtn = &consent.object();
  screen.loadingBar = &bar;
  screen.fillBar = fill;
  consent.onClick.bind(screen, "isAccpeted");
  policyLink.onClick.bind(screen, "OpenURL", links.privacyPolicy);

  auto& policy = sb::build::object(engine, "Privacy").add<privacy>();
  policy.priv_Policy = &banner;
  policy.policyUrl = links.privacyPolicy;
  agree.onClick.bind(policy, "Agree");
  agree.onClick.bind(closeBanner, "False");
  read.onClick.bind(policy, "link");
  exit.onClick.bind(policy, "Exit");
  consent.onClick.bind(policy, "Agree");
  consent.onClick.bind(closeBanner, "False");

  // Last, so that it sees what the two screens decided when they started.
  auto& order = sb::build::object(engine, "PromptOrder").add<PromptOrder>();
  order.first = &consent.object();
  order.later = &banner;
}

}  // namespace game
