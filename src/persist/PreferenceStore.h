#pragma once
#include "engine/PreferenceStore.h"

// The game reaches the player's store through this name; every operation forwards one to
// one to the engine's store.
using PreferenceStore = engine::PreferenceStore;
