#pragma once
// The sound-card backend on OpenAL Soft. The OpenAL headers stay in the
// source file; this header only offers the factory.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens the default output device. OpenAL calls go to the context made
// current last, so only one such backend should be in use at a time. On failure returns nullptr and puts the
// reason in `error`. Before the process's first OpenAL call, setting the
// environment's ALSOFT_DRIVERS=null gives a device that mixes into nothing
// (machines without a sound card).
std::unique_ptr<AudioBackend> CreateOpenAlBackend(std::string& error);

}  // namespace engine
