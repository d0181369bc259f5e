// Sounds made in code: each tone kind as a pure function of time, so that any clip can be played without files.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace sb {

/// The tone `kind` at `baseFrequency` Hz, `t` seconds in; about -1..1. `noise` is the caller's noise state.
/// Loops (engine, ambient, music) repeat seamlessly at whole seconds of their own pattern.
float synthesizeTone(ToneKind kind, float baseFrequency, double t, std::uint32_t& noise);

}  // namespace sb
