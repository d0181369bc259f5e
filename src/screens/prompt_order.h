// Keeps a later prompt back while an earlier one is up, so that a first start asks one thing at a time.
#pragma once

#include "platform/core/component.h"

/// Built after the components that decide whether each prompt shows, so that its start sees their choice.
class PromptOrder : public sb::Component {
  SB_COMPONENT(PromptOrder)
 public:
  /// The prompt that goes first.
  sb::Ref<sb::Object> first;
  /// Hidden when `first` is shown at start; whatever answers `first` decides what becomes of it.
  sb::Ref<sb::Object> later;

  void start() override;
};
