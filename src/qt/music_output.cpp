/*
 * Makes the opener that walks a list of driver names until one gives an output. Each output owns
 * what calls the render function, a FluidSynth driver or its own thread, and ends it in its
 * destructor, so the render data must stay valid until then.
 */
#include "qt/music_output.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "qt/fluid_library.h"

namespace holon::qt {
namespace {

class DriverOutput : public MusicOutput {
 public:
  DriverOutput(const FluidLibrary& fl, fluid_audio_driver_t* driver) : fl_(fl), driver_(driver) {}
  ~DriverOutput() override { fl_.delete_fluid_audio_driver(driver_); }

 private:
  // The function table must outlive the output: the destructor still calls through it.
  const FluidLibrary& fl_;
  fluid_audio_driver_t* driver_;
};

// Renders blocks at the pace of a sound card and discards them.
class NullOutput : public MusicOutput {
 public:
  NullOutput(RenderFunction render, double rate) : thread_([this, render, rate] { run(render, rate); }) {}
  ~NullOutput() override {
    quit_ = true;
    thread_.join();
  }

 private:
  void run(RenderFunction render, double rate) {
    constexpr int kFrames = 512;
    std::vector<float> left(kFrames), right(kFrames);
    const auto period = std::chrono::duration<double>(kFrames / rate);
    auto next = std::chrono::steady_clock::now();
    while (!quit_) {
      // FluidSynth's rendering mixes into the buffers, so the last block must be cleared first.
      std::fill(left.begin(), left.end(), 0.f);
      std::fill(right.begin(), right.end(), 0.f);
      float* out[2] = {left.data(), right.data()};
      render(kFrames, 0, nullptr, 2, out);
      // Counted from the previous deadline, so rendering time does not add to the period: 512
      // frames at 44100 Hz last about 11.6 ms.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
  }

  // Declared before thread_, so it is initialised before the thread reads it.
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace

OutputOpener driver_outputs(std::vector<std::string> drivers) {
  return [drivers = std::move(drivers)](OutputRequest& r, std::string* why) -> std::unique_ptr<MusicOutput> {
    std::string tried;
    for (const std::string& d : drivers) {
      // Opens no device, so names listed after it are never tried.
      if (d == "null") return std::make_unique<NullOutput>(r.render, r.sample_rate);
      tried += (tried.empty() ? "" : ", ") + d;
      if (r.fl->fluid_settings_setstr(r.settings, "audio.driver", d.c_str()) != FLUID_OK) continue;
      if (fluid_audio_driver_t* drv = r.fl->new_fluid_audio_driver2(r.settings, r.render.fn, r.render.data)) {
        return std::make_unique<DriverOutput>(*r.fl, drv);
      }
    }
    if (why) *why = "no sound server or device answered (" + tried + ")";
    return nullptr;
  };
}

}  // namespace holon::qt
