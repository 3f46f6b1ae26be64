/*
 * Keeps named byte blobs in memory and stores them as one file, either encrypted and authenticated
 * or plain with a checksum. Calls on the entries run load first, which takes the folder lock,
 * reads the file and lets decode fill the map. Changes only mark the store dirty; saveNow has
 * encode build the bytes and hands them to an atomic write. A file found bad is renamed out of the
 * way, while one that cannot be judged stays and blocks writes. Derived keys are cached for the
 * whole process, shared by all objects under a mutex.
 */
#include "engine/services/SaveFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::uint8_t kMagic[4] = {'D', 'R', 'S', 'V'};
// decode refuses any other number, so raising this without also reading the old layout would make
// load treat existing saves as bad files.
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kFlagEncoded = 1;
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;                          // 16
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;    // 24
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;       // 32
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;         // 16
constexpr size_t kChecksumBytes = crypto_generichash_BYTES;                     // 32
// Offsets in the header: magic 0, version 2 bytes at 4, flags 2 bytes at 6, salt at 8, nonce at
// 24, payload length at 48. The payload starts at 52.
constexpr size_t kHeaderBytes = 4 + 2 + 2 + kSaltBytes + kNonceBytes + 4;      // 52
constexpr size_t kMaxFileBytes = size_t(64) << 20;                              // larger = damaged
// encode and decode use the literal offsets 8 and 48, so a library size that differed would break
// the layout; this stops the build instead.
static_assert(kSaltBytes == 16 && kNonceBytes == 24 && kHeaderBytes == 52);

// Key derivation: Argon2id with the interactive pass count and 8 MiB of memory (below the
// interactive 64 MiB): a few milliseconds once per run. The save encoding is obfuscation with
// integrity, not a security boundary, so a cheap derivation is the right trade.
constexpr unsigned long long kKdfOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kKdfMemory = size_t(8) << 20;
static_assert(kKdfMemory >= crypto_pwhash_MEMLIMIT_MIN);

// sodium_init returns 0 the first time, 1 when already initialised and -1 on failure, hence the
// test for >= 0. The static runs it once per process, and a failure is remembered too.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// ---- Key cache: one derivation per password and salt per run --------------------------------------

using Digest = std::array<std::uint8_t, 32>;
using Salt = std::array<std::uint8_t, kSaltBytes>;
using Key = std::array<std::uint8_t, kKeyBytes>;

// An entry is found by digest and salt together, since the same password with another salt gives
// another key.
struct CachedKey {
    Digest password;  // a hash of the password, never the password itself
    Salt salt;
    Key key;
};

// Guards keyCache and derivations, which all SaveFile objects in the process share.
std::mutex keyMutex;
std::vector<CachedKey> keyCache;
int derivations = 0;

Digest passwordDigest(const std::string& password) {
    Digest d{};
    crypto_generichash(d.data(), d.size(), reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       nullptr, 0);
    return d;
}

// The salt already used with this password in this run, so that a new file needs no new derivation.
std::optional<Salt> knownSalt(const std::string& password) {
    Digest d = passwordDigest(password);
    std::lock_guard lock(keyMutex);
    for (const CachedKey& k : keyCache)
        if (k.password == d) return k.salt;
    return std::nullopt;
}

// The lock is held through the slow derivation as well, so a second thread wanting the same key
// waits and then finds it in the cache instead of deriving it again.
bool deriveKey(const std::string& password, const Salt& salt, Key& out) {
    Digest d = passwordDigest(password);
    std::lock_guard lock(keyMutex);
    for (const CachedKey& k : keyCache)
        if (k.password == d && k.salt == salt) {
            out = k.key;
            return true;
        }
    CachedKey entry{d, salt, {}};
    if (crypto_pwhash(entry.key.data(), entry.key.size(), password.data(), password.size(), salt.data(), kKdfOps,
                      kKdfMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;  // out of memory
    ++derivations;
    out = entry.key;
    // Added only after success, so a derivation that failed for lack of memory is tried again on
    // the next call.
    keyCache.push_back(entry);
    return true;
}

void putU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t getU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t getU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned 32 bits first; as an int, a top byte of 0x80 or more would
    // be shifted into the sign bit.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// BLAKE2b of header + body.
void checksum(const std::uint8_t* header, const std::uint8_t* body, size_t bodySize, std::uint8_t* out) {
    // The hash is fed in two parts because encode's body lies in another buffer than the header.
    // Including the header means a changed header byte is noticed as well as a changed body.
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kChecksumBytes);
    crypto_generichash_update(&state, header, kHeaderBytes);
    crypto_generichash_update(&state, body, bodySize);
    crypto_generichash_final(&state, out, kChecksumBytes);
}

}  // namespace

// A failure is only logged here; encode and decode test again when they need a key, and refuse
// then.
SaveFile::SaveFile() {
    if (!sodiumReady()) Log::error("save file: libsodium could not be initialised");
}

SaveFile::~SaveFile() = default;

// ---- Settings -------------------------------------------------------------------------------------

void SaveFile::setFileName(const std::string& name) {
    // A slash is refused because the name is joined to the folder, and would otherwise lead to
    // another folder.
    if (name.empty() || name.find('/') != std::string::npos) {
        Log::error("save file: bad file name \"" + name + "\" (must be a plain, non-empty name); keeping " + fileName_);
        return;
    }
    fileName_ = name;
}

void SaveFile::setFolder(const std::string& folder) { folder_ = folder; }
void SaveFile::setPassword(const std::string& password) { password_ = password; }
void SaveFile::setEncoding(bool on) { encoding_ = on; }
void SaveFile::setSync(bool on) { writeOptions_.sync = on; }

void SaveFile::setWriteFaults(std::function<bool(WriteStep)> fail, bool keepTempOnFailure) {
    writeOptions_.fail = std::move(fail);
    writeOptions_.keepTempOnFailure = keepTempOnFailure;
}

std::string SaveFile::folder() const { return folder_.empty() ? Device::dataPath() : folder_; }
std::string SaveFile::path() const {
    std::string p;
    writePath(p);
    return p;
}

// Fills the caller's string instead of returning a new one, so saveNow can reuse the room of
// pathText_.
void SaveFile::writePath(std::string& out) const {
    if (folder_.empty()) Device::dataPath(out);
    else out.assign(folder_);
    out.append("/").append(fileName_);
}

// ---- Encoding -------------------------------------------------------------------------------------

bool SaveFile::encode(std::vector<std::uint8_t>& file, std::string& why) {
    // The body is built in a buffer kept from one write to the next (cleared, not freed).
    BinaryWriter& body = body_;
    body.clear();
    // The estimate is exact: 4 bytes for the count, then two 4-byte length prefixes plus name and
    // bytes per entry. One entry "a" with 3 bytes gives 4 + 8 + 1 + 3 = 16.
    size_t estimate = 4;
    for (const auto& [name, bytes] : entries_) estimate += 8 + name.size() + bytes.size();
    body.reserve(estimate);
    body.u32(static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [name, bytes] : entries_) {
        body.str(name);
        body.blob(bytes);
    }
    const std::vector<std::uint8_t>& plain = body.bytes();
    // The payload is the body plus its tag or checksum. A 16-byte body makes 32 bytes encoded or
    // 48 plain, so files of 84 or 100 bytes with the header.
    const size_t payload = plain.size() + (encoding_ ? kTagBytes : kChecksumBytes);
    if (payload > kMaxFileBytes) {
        why = "the entries are too large (" + std::to_string(plain.size()) + " bytes)";
        return false;
    }

    // Zero filling matters for a plain file, whose salt and nonce fields are never written but are
    // covered by the checksum.
    file.assign(kHeaderBytes + payload, 0);
    std::uint8_t* h = file.data();
    std::memcpy(h, kMagic, 4);
    putU16(h + 4, kVersion);
    putU16(h + 6, encoding_ ? kFlagEncoded : 0);
    std::uint8_t* salt = h + 8;
    std::uint8_t* nonce = h + 8 + kSaltBytes;
    // The length must be in place before the checksum or the encryption below, because both cover
    // the header.
    putU32(h + 48, static_cast<std::uint32_t>(payload));

    if (!encoding_) {
        std::memcpy(file.data() + kHeaderBytes, plain.data(), plain.size());
        checksum(h, plain.data(), plain.size(), file.data() + kHeaderBytes + plain.size());
        return true;
    }

    if (!sodiumReady()) {
        why = "libsodium is not available";
        return false;
    }
    Salt s{};
    // The salt from the last load or write comes first, then one already used with this password,
    // and a random one last. Reusing a salt lets deriveKey answer from its cache, so regular saves
    // skip the slow derivation.
    if (salt_.size() == kSaltBytes) {
        std::memcpy(s.data(), salt_.data(), kSaltBytes);
    } else if (auto known = knownSalt(password_)) {
        s = *known;
    } else {
        randombytes_buf(s.data(), s.size());
    }
    Key key{};
    if (!deriveKey(password_, s, key)) {
        why = "the key could not be derived (out of memory)";
        return false;
    }
    salt_.assign(s.begin(), s.end());
    std::memcpy(salt, s.data(), kSaltBytes);
    // The key stays the same from write to write, so each write needs a fresh nonce: repeating one
    // under the same key would break the cipher's secrecy and its tag.
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long written = 0;
    // The header is passed as associated data: it stays readable but is bound into the tag, so
    // salt and nonce must already be in it.
    crypto_aead_xchacha20poly1305_ietf_encrypt(file.data() + kHeaderBytes, &written, plain.data(), plain.size(), h,
                                               kHeaderBytes, nullptr, nonce, key.data());
    // Wipes this local copy only; the cached key stays until forgetDerivedKeys.
    sodium_memzero(key.data(), key.size());
    return written == payload;
}

// Checks from the outside in: header fields, exact size, encoding mode, tag or checksum, then the
// entries. keyUnavailable is set when the file could not be judged at all, which load must not
// mistake for a bad file.
bool SaveFile::decode(std::span<const std::uint8_t> file, std::map<std::string, std::vector<std::uint8_t>>& out,
                      std::string& why, bool& keyUnavailable) {
    keyUnavailable = false;
    if (file.size() < kHeaderBytes) {
        why = "truncated: " + std::to_string(file.size()) + " bytes, shorter than the header";
        return false;
    }
    const std::uint8_t* h = file.data();
    if (std::memcmp(h, kMagic, 4) != 0) {
        why = "not a save file (wrong magic)";
        return false;
    }
    if (std::uint16_t v = getU16(h + 4); v != kVersion) {
        why = "unknown format version " + std::to_string(v);
        return false;
    }
    const std::uint16_t flags = getU16(h + 6);
    // Any bit but the lowest is refused, so a file using a flag this code does not know is never
    // read as if the flag were absent.
    if (flags & ~kFlagEncoded) {
        why = "unknown flags";
        return false;
    }
    const size_t payload = getU32(h + 48);
    // The size must match exactly: a header saying 32 needs a file of 84 bytes, and 83 is reported
    // as truncated, 85 as a size mismatch.
    if (file.size() != kHeaderBytes + payload) {
        why = (file.size() < kHeaderBytes + payload ? "truncated: " : "size mismatch: ") + std::to_string(file.size()) +
              " bytes, header says " + std::to_string(kHeaderBytes + payload);
        return false;
    }
    const bool encoded = flags & kFlagEncoded;
    // The file must match the current setting, so after the setting is switched an existing save
    // is refused here and load tries to move it aside.
    if (encoded != encoding_) {
        why = encoded ? "stored encoded while encoding is off" : "stored without encoding while encoding is on";
        return false;
    }

    std::vector<std::uint8_t> plain;
    const std::uint8_t* data = h + kHeaderBytes;
    if (encoded) {
        // Keeps the subtraction that sizes the plain buffer from wrapping below zero.
        if (payload < kTagBytes) {
            why = "damaged: payload shorter than its tag";
            return false;
        }
        if (!sodiumReady()) {
            why = "libsodium is not available";
            keyUnavailable = true;
            return false;
        }
        Salt s;
        std::memcpy(s.data(), h + 8, kSaltBytes);
        Key key{};
        if (!deriveKey(password_, s, key)) {
            why = "the key could not be derived (out of memory)";
            keyUnavailable = true;
            return false;
        }
        plain.resize(payload - kTagBytes);
        unsigned long long plainSize = 0;
        int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainSize, nullptr, data, payload, h,
                                                            kHeaderBytes, h + 8 + kSaltBytes, key.data());
        sodium_memzero(key.data(), key.size());
        if (rc != 0) {
            why = "does not decrypt (damaged, tampered or another password)";
            return false;
        }
        plain.resize(plainSize);
        // Kept for the next encode, which then finds the key derived here in the cache.
        salt_.assign(s.begin(), s.end());
    } else {
        if (payload < kChecksumBytes) {
            why = "damaged: payload shorter than its checksum";
            return false;
        }
        const size_t bodySize = payload - kChecksumBytes;
        std::uint8_t sum[kChecksumBytes];
        checksum(h, data, bodySize, sum);
        if (sodium_memcmp(sum, data + bodySize, kChecksumBytes) != 0) {
            why = "checksum mismatch (damaged or tampered)";
            return false;
        }
        plain.assign(data, data + bodySize);
    }

    BinaryReader r(plain);
    std::uint32_t count = 0;
    // An entry takes at least 8 bytes for its two length prefixes, so 20 bytes left allow at most
    // 2 entries. A damaged count is caught before the loop starts.
    if (!r.u32(count) || count > r.remaining() / 8) {
        why = "damaged: bad entry count";
        return false;
    }
    // Entries gather in a local map and replace out only when the whole body has parsed, so a
    // failure never leaves half a store. If a name occurs twice, the later one wins.
    std::map<std::string, std::vector<std::uint8_t>> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::vector<std::uint8_t> bytes;
        if (!r.str(name) || !r.blob(bytes)) {
            why = "damaged: entry " + std::to_string(i) + " is cut short";
            return false;
        }
        entries[std::move(name)] = std::move(bytes);
    }
    if (!r.atEnd()) {
        why = "damaged: bytes after the last entry";
        return false;
    }
    out = std::move(entries);
    return true;
}

// ---- Moving a bad file aside ----------------------------------------------------------------------

namespace {

// Renames `from` to `to` only when `to` does not exist. errno EEXIST when it does.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These three mean the call or its flag is not supported, and lead to the fallbacks. Other
    // errors, EEXIST among them, go back with errno intact for moveAside to read.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // The file system cannot rename without replacing: a hard link fails on an existing name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links either: check, then rename (a small window, acceptable for a local save).
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as a taken name. errno is set by
    // hand because a successful lstat does not report EEXIST.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// Returns true only when the file is out of the way. The callers turn false into writesBlocked_,
// so a file left in place is not written over.
bool SaveFile::moveAside(const std::string& reason) {
    const std::string original = path();
    if (lockedOut_) {
        Log::error("save file " + original + " is unusable (" + reason +
                   "); left in place, another copy of the game is using the folder");
        return false;
    }
    const std::string base = original + ".bad-" + Device::formatStamp(Device::now());
    int err = 0;
    // Tries the plain stamped name first, then the suffixes -2, -3 and so on to -1000, so a second
    // bad file with the same stamp does not replace the first.
    for (int n = 1; n <= 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameNoReplace(original, candidate)) {
            movedAside_ = candidate;
            if (writeOptions_.sync) Device::syncFolder(folder());
            Log::error("save file " + original + " is unusable (" + reason + "): moved aside to " + candidate +
                       "; starting with an empty store");
            return true;
        }
        // Saved at once, since later calls may change errno. Only a taken name is worth another
        // try; another error ends the loop and is named in the log.
        err = errno;
        if (err != EEXIST) break;
    }
    Log::error("save file " + original + " is unusable (" + reason + ") and could not be moved aside (" +
               std::strerror(err) + "); starting with an empty store and not writing over it");
    return false;
}

// ---- Operations -----------------------------------------------------------------------------------

SaveFile::LoadResult SaveFile::load() {
    // The file is read once per object, and later calls get the stored result. A folder, name or
    // password set afterwards is used by the next write but does not load again.
    if (loadResult_ != LoadResult::NotLoaded) return loadResult_;
    entries_.clear();
    const std::string file = path();
    // Device::lockFolder says so (once a run) when another copy holds the folder.
    if (Device::lockFolder(folder()) == Device::FolderLock::HeldByOther) lockedOut_ = true;

    struct stat st {};
    // Only ENOENT means there is no save yet. Other stat errors go on to the read, so that a file
    // that may exist is not taken for absent.
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT) {
        loadResult_ = LoadResult::Absent;
        return loadResult_;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        // When the move fails, the big file is still in place, so writes are blocked and the
        // result is Unreadable rather than MovedAside.
        bool moved = moveAside("too large: " + std::to_string(st.st_size) + " bytes");
        writesBlocked_ = !moved;
        loadResult_ = moved ? LoadResult::MovedAside : LoadResult::Unreadable;
        return loadResult_;
    }

    std::string error;
    bool missing = false;
    std::optional<std::vector<std::uint8_t>> bytes = Device::readFile(file, &error, &missing, kMaxFileBytes);
    if (!bytes) {
        // The file can vanish between stat and the read; that counts as absent, not as an error.
        if (missing) {
            loadResult_ = LoadResult::Absent;
        } else {
            // An unreadable file may still hold a good save, so it is neither renamed nor
            // overwritten.
            writesBlocked_ = true;
            loadResult_ = LoadResult::Unreadable;
            Log::error("save file could not be read (" + error +
                       "); starting with an empty store and not writing over the file in this run");
        }
        return loadResult_;
    }

    std::string why;
    bool keyUnavailable = false;
    if (decode(*bytes, entries_, why, keyUnavailable)) {
        loadResult_ = LoadResult::Loaded;
        return loadResult_;
    }
    entries_.clear();
    // A missing library or too little memory says nothing about the file itself, so it stays under
    // its own name and a later run can try again.
    if (keyUnavailable) {
        writesBlocked_ = true;
        loadResult_ = LoadResult::Unreadable;
        Log::error("save file " + file + " could not be checked (" + why +
                   "); starting with an empty store and not writing over the file in this run");
        return loadResult_;
    }
    bool moved = moveAside(why);
    writesBlocked_ = !moved;
    loadResult_ = moved ? LoadResult::MovedAside : LoadResult::Unreadable;
    return loadResult_;
}

bool SaveFile::has(const std::string& name) {
    load();
    return entries_.count(name) != 0;
}

std::optional<std::vector<std::uint8_t>> SaveFile::get(const std::string& name) {
    if (const auto* bytes = find(name)) return *bytes;
    return std::nullopt;
}

// The pointer leads into the map. It survives changes to other entries, but not the removal of
// this one, and set on the same name changes the bytes behind it.
const std::vector<std::uint8_t>* SaveFile::find(const std::string& name) {
    load();
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void SaveFile::set(const std::string& name, std::vector<std::uint8_t> bytes) {
    load();
    entries_[name] = std::move(bytes);
    // The mark is made even when the bytes are unchanged, and nothing reaches the disk before
    // saveNow or flush.
    dirty_ = true;
}

void SaveFile::set(const std::string& name, std::span<const std::uint8_t> bytes) {
    // Copied into the entry's own bytes, which keep their room when a value is written again.
    load();
    entries_[name].assign(bytes.begin(), bytes.end());
    dirty_ = true;
}

bool SaveFile::remove(const std::string& name) {
    load();
    // Removing a name that is not there leaves the store as clean as it was, so flush has nothing
    // to write for it.
    if (entries_.erase(name) == 0) return false;
    dirty_ = true;
    return true;
}

// The names come out sorted, because the entries are kept in an ordered map.
std::vector<std::string> SaveFile::names() {
    load();
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

size_t SaveFile::size() {
    load();
    return entries_.size();
}

// Writes even when nothing has changed; flush is the call that skips a clean store.
bool SaveFile::saveNow() {
    load();
    // A failure is said once: the writes that follow (one every tenth of a second while the game
    // changes something) fail the same way until one succeeds or the reason changes.
    auto fail = [this](const std::string& message) {
        // A failed save of a clean store also becomes dirty, so the next flush tries again.
        dirty_ = true;
        if (message != lastFailure_) Log::error(message);
        lastFailure_ = message;
        return false;
    };
    if (lockedOut_) return fail("save file not written: another copy of the game is using " + folder());
    if (writesBlocked_) return fail("save file not written: the file in place could not be read in this run and is kept");
    // The file's bytes and its path are built in texts kept across writes, so that the game's
    // regular saves take no new room once the first has been made.
    std::vector<std::uint8_t>& bytes = fileBytes_;
    std::string why;
    if (!encode(bytes, why)) return fail("save file write failed (" + why + "); data kept in memory, the next write retries");
    writePath(pathText_);
    if (!Device::writeFileAtomic(pathText_, bytes, writeOptions_, &why))
        return fail("save file write failed (" + why + "); the previous file is kept, data kept in memory, "
                    "the next write retries");
    // Cleared only after the write has succeeded. Clearing lastFailure_ too lets the same failure
    // be logged again if it comes back later.
    dirty_ = false;
    lastFailure_.clear();
    return true;
}

// A clean store counts as success without touching the disk, and without loading the file if that
// has not happened yet.
bool SaveFile::flush() { return !dirty_ || saveNow(); }

bool SaveFile::deleteAll() {
    load();  // a bad file is moved aside first, never deleted
    entries_.clear();
    // Without this, the next flush would write a new file holding zero entries. The memory is
    // emptied even on the paths below that keep the file and return false.
    dirty_ = false;
    const std::string file = path();
    if (lockedOut_) {
        Log::error("save file " + file + " kept: another copy of the game is using the folder; entries cleared in memory only");
        return false;
    }
    if (writesBlocked_) {
        // A file that could not be read (or not moved aside) stays where it is.
        Log::error("save file " + file + " kept: it could not be read in this run; entries cleared in memory only");
        return false;
    }
    ::unlink((file + ".tmp").c_str());
    // A file that is already gone counts as deleted.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        Log::error("save file " + file + " could not be removed: " + std::strerror(errno));
        return false;
    }
    if (writeOptions_.sync) Device::syncFolder(folder());
    return true;
}

void SaveFile::forgetDerivedKeys() {
    std::lock_guard lock(keyMutex);
    // Clearing a vector does not overwrite its memory, so the keys are wiped first. The next
    // encoded load or write has to derive its key again.
    for (CachedKey& k : keyCache) sodium_memzero(k.key.data(), k.key.size());
    keyCache.clear();
}

// Counts finished derivations, not cache hits; forgetting the keys does not set it back.
int SaveFile::keyDerivations() {
    std::lock_guard lock(keyMutex);
    return derivations;
}

}  // namespace eng
