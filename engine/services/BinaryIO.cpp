/*
 * Turns numbers, texts and blobs into little-endian bytes and back. The writer appends to one
 * growing buffer and returns itself so that calls chain, with floats passing through the unsigned
 * integer of the same width. The reader gets its bytes through take, the one place that checks
 * bounds and moves the position. The bytes carry no type marks, so values must be read in the
 * order and with the types they were written.
 */
#include "engine/services/BinaryIO.h"

#include <bit>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {

template <class T>
void putLittle(std::vector<std::uint8_t>& out, T v) {
    // Shifting makes the byte order independent of the host: 0x0102 as a 32-bit value is stored as
    // 02 01 00 00.
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template <class T>
T getLittle(const std::uint8_t* p) {
    T v = 0;
    // Each byte is widened to T before the shift; left as a promoted int, shifts of 32 and more
    // for a 64-bit value would be undefined.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(p[i]) << (8 * i);
    return v;
}

// Stops the program rather than wrapping the length, because a short prefix would make a reader
// take the rest of the text for the next fields.
std::uint32_t checkedLength(size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) {
        Log::error("BinaryWriter: a text or blob is too long for its 32-bit length prefix");
        std::abort();
    }
    return static_cast<std::uint32_t>(n);
}

}  // namespace

// ---- Writer ---------------------------------------------------------------------------------------

BinaryWriter& BinaryWriter::u8(std::uint8_t v) {
    buffer_.push_back(v);
    return *this;
}

BinaryWriter& BinaryWriter::u32(std::uint32_t v) {
    putLittle(buffer_, v);
    return *this;
}

BinaryWriter& BinaryWriter::u64(std::uint64_t v) {
    putLittle(buffer_, v);
    return *this;
}

BinaryWriter& BinaryWriter::f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }

BinaryWriter& BinaryWriter::f64(double v) { return u64(std::bit_cast<std::uint64_t>(v)); }

BinaryWriter& BinaryWriter::str(std::string_view v) {
    u32(checkedLength(v.size()));
    buffer_.insert(buffer_.end(), v.begin(), v.end());
    return *this;
}

BinaryWriter& BinaryWriter::optionalStr(const std::optional<std::string>& v) {
    u8(v ? 1 : 0);
    if (v) str(*v);
    return *this;
}

BinaryWriter& BinaryWriter::blob(std::span<const std::uint8_t> v) {
    u32(checkedLength(v.size()));
    return raw(v);
}

BinaryWriter& BinaryWriter::raw(std::span<const std::uint8_t> v) {
    buffer_.insert(buffer_.end(), v.begin(), v.end());
    return *this;
}

// ---- Reader ---------------------------------------------------------------------------------------

bool BinaryReader::take(size_t count, const std::uint8_t*& out) {
    // position_ never passes the size, so the subtraction cannot wrap, while position_ + count
    // could overflow. With 10 bytes and position 8, a count of 3 is more than the 2 left and
    // fails.
    if (failed_ || count > data_.size() - position_) {
        failed_ = true;
        return false;
    }
    out = data_.data() + position_;
    position_ += count;
    return true;
}

bool BinaryReader::u8(std::uint8_t& out) {
    const std::uint8_t* p;
    if (!take(1, p)) return false;
    out = *p;
    return true;
}

bool BinaryReader::boolean(bool& out) {
    std::uint8_t v;
    if (!u8(v)) return false;
    // The byte has been consumed by now, so the reader must be marked failed here; otherwise later
    // reads would go on from a bad value.
    if (v > 1) {
        failed_ = true;
        return false;
    }
    out = v == 1;
    return true;
}

bool BinaryReader::u32(std::uint32_t& out) {
    const std::uint8_t* p;
    if (!take(4, p)) return false;
    out = getLittle<std::uint32_t>(p);
    return true;
}

bool BinaryReader::i32(std::int32_t& out) {
    std::uint32_t v;
    if (!u32(v)) return false;
    // The bits come back as two's complement: 0xFFFFFFFB becomes -5.
    out = static_cast<std::int32_t>(v);
    return true;
}

bool BinaryReader::u64(std::uint64_t& out) {
    const std::uint8_t* p;
    if (!take(8, p)) return false;
    out = getLittle<std::uint64_t>(p);
    return true;
}

bool BinaryReader::f32(float& out) {
    std::uint32_t v;
    if (!u32(v)) return false;
    out = std::bit_cast<float>(v);
    return true;
}

bool BinaryReader::f64(double& out) {
    std::uint64_t v;
    if (!u64(v)) return false;
    out = std::bit_cast<double>(v);
    return true;
}

bool BinaryReader::str(std::string& out) {
    std::uint32_t n;
    const std::uint8_t* p;
    // The length is checked against what is left before anything is allocated.
    if (!u32(n) || !take(n, p)) return false;
    out.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool BinaryReader::optionalStr(std::optional<std::string>& out) {
    bool present;
    if (!boolean(present)) return false;
    if (!present) {
        out.reset();
        return true;
    }
    // Read into a local first, so a text cut short after a good flag leaves out unchanged.
    std::string s;
    if (!str(s)) return false;
    out = std::move(s);
    return true;
}

bool BinaryReader::blob(std::vector<std::uint8_t>& out) {
    std::uint32_t n;
    const std::uint8_t* p;
    if (!u32(n) || !take(n, p)) return false;
    out.assign(p, p + n);
    return true;
}

bool BinaryReader::raw(size_t count, std::span<const std::uint8_t>& out) {
    const std::uint8_t* p;
    if (!take(count, p)) return false;
    // The span points into the reader's input, so it is valid only as long as those bytes stay
    // alive and in place.
    out = std::span<const std::uint8_t>(p, count);
    return true;
}

}  // namespace eng
