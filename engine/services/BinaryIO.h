#pragma once
// The engine's small binary serialiser: little-endian fixed-size numbers and length-prefixed texts.
//
//   BinaryWriter w;  w.u32(n); w.str("name"); w.i32(-5); w.f32(1.5f);
//   BinaryReader r(w.bytes());  std::uint32_t n; std::string s;  if (!r.u32(n) || !r.str(s)) ...
//
// Layout: u8 1 byte; i32/u32/f32 4 bytes; f64 8 bytes; floats as their IEEE-754 bits; all little-endian.
// A text is a u32 byte count followed by the bytes (no terminator, no encoding check). An optional
// text is a u8 presence flag (0 absent, 1 present) followed by the text when present. A blob is a
// u32 byte count followed by the bytes.
//
// Reads are bounds-checked: a read past the end (or a length prefix larger than what is left) fails,
// leaves the output unchanged and puts the reader into the failed state, in which every later read
// fails too. Nothing is ever allocated from an untrusted length before it is checked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class BinaryWriter {
public:
    BinaryWriter& u8(std::uint8_t v);
    BinaryWriter& boolean(bool v) { return u8(v ? 1 : 0); }
    BinaryWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    BinaryWriter& u32(std::uint32_t v);
    BinaryWriter& u64(std::uint64_t v);
    BinaryWriter& f32(float v);
    BinaryWriter& f64(double v);
    // Texts and blobs longer than 4 GiB - 1 cannot be written (the writer would abort: a bug, not data).
    BinaryWriter& str(std::string_view v);
    BinaryWriter& optionalStr(const std::optional<std::string>& v);
    BinaryWriter& blob(std::span<const std::uint8_t> v);
    // Raw bytes, no length prefix.
    BinaryWriter& raw(std::span<const std::uint8_t> v);

    const std::vector<std::uint8_t>& bytes() const { return buffer_; }
    std::vector<std::uint8_t> take() { return std::move(buffer_); }
    size_t size() const { return buffer_.size(); }
    void reserve(size_t n) { buffer_.reserve(n); }
    void clear() { buffer_.clear(); }

private:
    std::vector<std::uint8_t> buffer_;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) : data_(data) {}

    bool u8(std::uint8_t& out);
    bool boolean(bool& out);  // fails on values other than 0 and 1
    bool i32(std::int32_t& out);
    bool u32(std::uint32_t& out);
    bool u64(std::uint64_t& out);
    bool f32(float& out);
    bool f64(double& out);
    bool str(std::string& out);
    bool optionalStr(std::optional<std::string>& out);  // fails on a flag other than 0 and 1
    bool blob(std::vector<std::uint8_t>& out);
    // `count` raw bytes (no length prefix), viewed in place.
    bool raw(size_t count, std::span<const std::uint8_t>& out);

    bool ok() const { return !failed_; }
    bool atEnd() const { return !failed_ && position_ == data_.size(); }
    size_t remaining() const { return failed_ ? 0 : data_.size() - position_; }
    size_t position() const { return position_; }

private:
    bool take(size_t count, const std::uint8_t*& out);

    std::span<const std::uint8_t> data_;
    size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace eng
