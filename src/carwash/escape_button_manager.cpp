// The car wash's back key.
#include "carwash/escape_button_manager.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"

void EscapeButtonManager::awake() {
  if (Instance && Instance.get() != this) {
    // Keeps update from handling the back key on this copy for as long as it still exists after
    // the destroy call.
    duplicate_ = true;
    engine().destroy(object());
    return;
  }
  Instance = sb::Ref<EscapeButtonManager>(*this);
  if (!object().parent()) engine().dontDestroyOnLoad(object());
}

void EscapeButtonManager::onDestroy() {
  // A destroyed duplicate must not clear the reference to the surviving manager.
  if (Instance.get() == this) Instance = {};
}

void EscapeButtonManager::AddEscapeButonFunction(const std::string& function, const std::string& argument) {
  // Packs both parts into one string that press splits at the first '*', so a function name must
  // not contain one; an argument may.
  EscapeButonFunctionStack.push_back(argument.empty() ? function : function + "*" + argument);
}

void EscapeButtonManager::RemoveTop() {
  if (!EscapeButonFunctionStack.empty()) EscapeButonFunctionStack.pop_back();
}

void EscapeButtonManager::SceneLoaded(const sb::Scene& scene) {
  // Repeated calls for the same scene do nothing, so actions pushed since the first call survive
  // the call update makes each frame.
  if (scene.handle() == sceneHandle_) return;
  sceneHandle_ = scene.handle();
  EscapeButonFunctionStack.clear();
  if (scene.name() == "MainScene") AddEscapeButonFunction("ExitGame");
}

void EscapeButtonManager::update() {
  if (duplicate_) return;
  if (sb::Scene* scene = engine().scenes().activeScene()) SceneLoaded(*scene);
  if (input().getKeyDown(sb::kBackKey) && !locked_ && !EscapeButonFunctionStack.empty()) press();
}

void EscapeButtonManager::press() {
  locked_ = true;
  // Started before any dispatch, so every return path below still gets its unlock.
  startCoroutine(unlockLater());
  // A copy, because RemoveTop destroys the stack's own string before the message is sent.
  const std::string top = EscapeButonFunctionStack.back();
  sb::Object* camera = engine().findWithTag("MainCamera");
  if (const auto star = top.find('*'); star != std::string::npos) {
    const std::string function = top.substr(0, star), argument = top.substr(star + 1);
    if (function == "ClosePopUpMenuEsc") {
      // Closing the pop-up takes its own action off the stack.
      if (sb::Object* canvas = engine().find("Canvas"))
        canvas->sendMessage(function, argument, sb::SendMessageOptions::DontRequireReceiver);
      else
        RemoveTop();
      return;
    }
    RemoveTop();
    if (camera) camera->sendMessage(function, argument, sb::SendMessageOptions::DontRequireReceiver);
    return;
  }
  // As the last entry, the pause action stays on the stack, so the next press can send it again.
  if (EscapeButonFunctionStack.size() == 1 && top == "btnPauseClick") {
    if (camera) camera->sendMessage(top, sb::SendMessageOptions::DontRequireReceiver);
    return;
  }
  // Popped before sending, so an action the receiver pushes is not the one removed.
  RemoveTop();
  if (camera) camera->sendMessage(top, sb::SendMessageOptions::DontRequireReceiver);
}

sb::Co EscapeButtonManager::unlockLater() {
  // Waits in real time, so the key unlocks even while game time is stopped.
  co_await sb::WaitForSecondsRealtime(lockSeconds);
  locked_ = false;
}
