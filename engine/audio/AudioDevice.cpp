/*
 * Hands mixing work from the main thread to an audio thread through numbered requests. MixFrames
 * stores a quota, publishes the next number and sleeps until Run reports that number in done_;
 * Wake publishes one with a quota of zero. When free running, Run ignores requests and paces
 * blocks by the steady clock. The mixer and block_ have one user at a time: MixSilence touches
 * them only after the last request is served.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioSink.h"

namespace engine {

AudioDevice::AudioDevice(Mixer& mixer, AudioSink& sink) : mixer_(mixer), sink_(sink) {}

AudioDevice::~AudioDevice() { Stop(); }

void AudioDevice::Start() {
    if (thread_.joinable()) return;
    stop_.store(false);
    thread_ = std::thread([this] { Run(); });
}

void AudioDevice::Stop() {
    if (!thread_.joinable()) return;
    // Set before the wake-up, so the woken thread finds it when it tests the loop condition again.
    stop_.store(true, std::memory_order_release);
    Wake();
    thread_.join();
}

void AudioDevice::SetFreeRunning(bool freeRunning) {
    if (freeRunning_.exchange(freeRunning) != freeRunning) Wake();
}

void AudioDevice::Wake() {
    quota_.store(0, std::memory_order_relaxed);
    request_.store(++requests_, std::memory_order_release);
    request_.notify_one();
}

void AudioDevice::MixFrames(int64_t frames) {
    if (!thread_.joinable() || freeRunning_.load()) return;
    // A wake-up still pending must be served before the quota it would read changes.
    WaitServed(requests_);
    quota_.store(frames, std::memory_order_relaxed);
    const uint64_t request = ++requests_;
    request_.store(request, std::memory_order_release);
    request_.notify_one();
    WaitServed(request);
}

void AudioDevice::MixSilence(int64_t frames) {
    if (!thread_.joinable() || freeRunning_.load()) return;
    WaitServed(requests_);
    MixInBlocks(frames);
}

void AudioDevice::WaitServed(uint64_t request) {
    // Equality suffices because callers wait for the newest number; Run may skip older ones when
    // two wake-ups come close together.
    for (uint64_t seen = done_.load(std::memory_order_acquire); seen != request;
         seen = done_.load(std::memory_order_acquire))
        done_.wait(seen, std::memory_order_acquire);
}

void AudioDevice::MixInBlocks(int64_t frames) {
    // An empty request still applies queued commands, which is how a full command queue gets
    // drained.
    if (frames <= 0) mixer_.ApplyCommands();
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, Mixer::kMaxBlock));
        mixer_.Render(block_.data(), n);
        sink_.Write(block_.data(), static_cast<size_t>(n) * Mixer::kChannels);
        frames -= n;
    }
}

void AudioDevice::Run() {
    using Clock = std::chrono::steady_clock;
    uint64_t served = 0;
    Clock::time_point deadline{};
    bool wasFree = false;
    while (!stop_.load(std::memory_order_acquire)) {
        if (freeRunning_.load(std::memory_order_acquire)) {
            if (!wasFree) deadline = Clock::now();
            wasFree = true;
            MixInBlocks(Mixer::kMaxBlock);
            // Advancing the old deadline instead of the current time keeps late wake-ups from
            // adding up.
            deadline += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(Mixer::kMaxBlock) / mixer_.sampleRate()));
            std::this_thread::sleep_until(deadline);
            continue;
        }
        wasFree = false;
        const uint64_t request = request_.load(std::memory_order_acquire);
        if (request == served) {
            request_.wait(request, std::memory_order_acquire);
            continue;
        }
        MixInBlocks(quota_.load(std::memory_order_relaxed));
        served = request;
        done_.store(request, std::memory_order_release);
        done_.notify_one();
    }
}

} // namespace engine
