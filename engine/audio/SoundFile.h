#pragma once
// Reads a sound file through libsndfile: WAV in every PCM width, float and double, µ-law, A-law,
// IMA and MS ADPCM; Ogg Vorbis; FLAC. Frames come out as interleaved floats of one or two
// channels at the rate asked for: more than two channels are mixed down to stereo, and a file
// at another rate is resampled (4-point cubic interpolation). Reading is sequential with
// seeks, so a long file can be played from the disk in small blocks.
//
// The extension must match what the file holds (".wav", ".ogg", ".flac"): a renamed file is
// refused rather than guessed. Errors name the file and give libsndfile's reason.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SoundFile {
public:
    SoundFile();
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // True when the path has one of the extensions above (any case).
    static bool hasSoundExtension(const std::string& path);

    // Opens the file for reading at `outputRate` Hz. False with `error` ("path: reason").
    bool open(const std::string& path, int outputRate, std::string& error);
    bool isOpen() const;

    // The output: 1 or 2 channels, the rate asked for, and the number of frames at that rate
    // (0 when the length is unknown).
    int channels() const { return outChannels_; }
    int sampleRate() const { return outRate_; }
    std::size_t frames() const { return outFrames_; }
    // False when libsndfile cannot tell the length before the end (a pipe, an Ogg stream read
    // from one): then read() goes on until the file ends and seek() is not clamped.
    bool lengthKnown() const { return lengthKnown_; }
    // False for a reader that only goes forward (a pipe).
    bool seekable() const { return seekable_; }
    // True when the output frames are the file's own integers of 16 bits or fewer (no mix-down,
    // no resampling): read() gives them as n / 32768 exactly, so they keep as 16-bit samples.
    bool readsInt16() const { return readsInt16_; }
    // What the file itself holds.
    int fileChannels() const { return fileChannels_; }
    int fileRate() const { return fileRate_; }

    // Reads up to `count` frames from the current position into `out` (channels() floats a
    // frame). Returns the frames read: fewer at the end of the file, 0 there or on an error.
    // Allocates nothing once the first read has sized the buffers.
    std::size_t read(float* out, std::size_t count);
    // Moves the position to an output frame (clamped to frames()). False on an error.
    bool seek(std::size_t frame);
    std::size_t position() const { return outPos_; }

    // Checks that the file holds every frame its header declares, without decoding it all
    // (its last frame is read, then the position restored). False with `error` for a
    // truncated file, and for one whose length is unknown or whose reader cannot seek.
    bool checkComplete(std::string& error);
    // The header's part of that check alone (a WAV data chunk longer than the file), for a file
    // read through to its end anyway.
    bool checkHeader(std::string& error);

private:
    bool fillSource(std::size_t upTo);
    std::size_t readSource(float* out, std::size_t frames);
    void mixDown(const float* in, float* out, std::size_t frames) const;
    float sourceAt(std::size_t frame, int channel) const;

    struct Handle;
    std::unique_ptr<Handle> file_;
    std::string path_;
    int fileChannels_ = 0;
    int fileRate_ = 0;
    std::size_t fileFrames_ = 0;
    int outChannels_ = 0;
    int outRate_ = 0;
    std::size_t outFrames_ = 0;
    std::size_t outPos_ = 0;
    bool lengthKnown_ = true;
    bool seekable_ = true;
    bool readsInt16_ = false;
    double ratio_ = 1.0;  // source frames per output frame
    // Mix-down weights: for each file channel, its share of the left and right output.
    std::vector<float> toLeft_, toRight_;
    std::vector<float> fileBlock_;  // raw frames as the file holds them
    // Resampling: mixed-down source frames [sourceBase_, sourceBase_ + sourceCount_).
    std::vector<float> source_;
    std::size_t sourceBase_ = 0;
    std::size_t sourceCount_ = 0;
    std::size_t sourceEnd_ = 0;  // frames the file really gave before it ran out
    bool sourceDone_ = false;
};

}  // namespace eng
