// Sound files of the content folder through libsndfile, read from memory.

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/content/SceneFileError.h"

namespace engine {

namespace {

// Content files are never trusted: no clip beyond this many samples (about 23 minutes of
// 48 kHz stereo) is allocated.
constexpr sf_count_t kMaxSamples = sf_count_t{1} << 27;
constexpr int kMaxChannels = 16;

// Borrows the bytes, which must outlive the sound handle. Seek and Read keep the position between
// 0 and the size.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& file = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file.bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target = file.at + offset;
    if (whence == SEEK_END) target = size + offset;
    // A target equal to the size is valid and means the end. With 100 bytes, SEEK_END and -10 lead
    // to 90, while +1 returns -1 and leaves the position alone.
    if (target < 0 || target > size) return -1;
    file.at = target;
    return file.at;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto& file = *static_cast<MemoryFile*>(user);
    const sf_count_t available = static_cast<sf_count_t>(file.bytes.size()) - file.at;
    // The lower bound of 0 stops a negative count from turning into a huge size_t in memcpy. At
    // the end of the bytes the result is 0.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, available));
    std::memcpy(destination, file.bytes.data() + file.at, static_cast<size_t>(n));
    file.at += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

[[noreturn]] void Reject(std::string_view contentPath, const std::string& reason) {
    throw SceneFileError(std::string(contentPath), "", "", "cannot decode the sound: " + reason);
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view contentPath, std::string_view bytes) {
    // libsndfile calls these by position in the struct, so the order must stay length, seek, read,
    // write, tell.
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    MemoryFile file{bytes};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    // No handle exists after a failed open, so the reason is asked for with a null one.
    if (!sound) Reject(contentPath, sf_strerror(nullptr));
    // Closes the handle on each exit below, including the throws from Reject. Being declared after
    // the memory file, it is destroyed first, while the callbacks' data still exists.
    struct Closer {
        SNDFILE* sound;
        ~Closer() { sf_close(sound); }
    } closer{sound};

    if (info.channels <= 0 || info.channels > kMaxChannels) Reject(contentPath, "unsupported channel count");
    if (info.samplerate <= 0) Reject(contentPath, "no sample rate");
    // Dividing the limit avoids overflow in frames times channels: stereo may have at most
    // 67108864 frames. This must precede the resize, and it also keeps the frame count within
    // int32_t.
    if (info.frames < 0 || info.frames > kMaxSamples / info.channels) Reject(contentPath, "too many samples");

    auto samples = std::make_shared<ClipSamples>();
    samples->channels = info.channels;
    samples->frequency = info.samplerate;
    samples->data.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sound, samples->data.data(), info.frames);
    // A short read without an error is accepted and trimmed: if 1000 stereo frames are announced
    // and 900 arrive, 1800 samples remain and the frame count below becomes 900.
    if (read < info.frames) {
        if (sf_error(sound) != SF_ERR_NO_ERROR) Reject(contentPath, sf_strerror(sound));
        samples->data.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
    }
    samples->frames = static_cast<int32_t>(samples->data.size() / static_cast<size_t>(info.channels));
    // The clip is named after the file without folder or extension: sounds/door.wav gives door.
    return std::make_shared<AudioClip>(std::filesystem::path(contentPath).stem().string(), std::move(samples));
}

} // namespace engine
