#pragma once
// The save-file package: named entries (byte blobs) kept in one file under the data folder.
//
// Entries are kept in memory; load() reads the file once, saveNow() writes all entries at once.
// Callers serialise their values into the blobs with eng::BinaryWriter (BinaryIO.h); the game's save
// store keeps its whole record list as one entry "_data_".
//
// File format (all numbers little-endian):
//   offset  size  field
//   0       4     magic "DRSV"
//   4       2     format version (1)
//   6       2     flags: bit 0 = encoded (encrypted); other bits 0
//   8       16    salt of the key derivation (zero when not encoded)
//   24      24    nonce (zero when not encoded)
//   48      4     payload size in bytes; the file is exactly 52 + that size long
//   52      ...   payload
// The body is: u32 entry count, then per entry a text (its name) and a blob (its bytes), names in
// ascending byte order.
//   encoded:     payload = XChaCha20-Poly1305 (libsodium crypto_aead_xchacha20poly1305_ietf) of the
//                body, the 52 header bytes as associated data, so the header is authenticated too.
//                The key comes from the password with crypto_pwhash (Argon2id, see kdf limits in
//                SaveFile.cpp) and the salt; it is derived once per run and password (cached).
//                The nonce is fresh and random for every write.
//   not encoded: payload = body followed by a 32-byte crypto_generichash (BLAKE2b) of header + body.
// A file whose mode differs from the current encoding setting counts as undecodable.
//
// Failure handling (never a crash, never a lost save):
//   - damaged, truncated, tampered, wrong magic/version, or undecryptable (other password): the file
//     is moved aside as "<name>.bad-<yyyyMMdd-HHmmss>" (a "-2", "-3", ... suffix when that exists;
//     never overwritten, never deleted), one error line is logged and the store starts empty.
//   - a file that cannot be read at all (permission, I/O error) is left where it is; the store starts
//     empty and refuses to write over it in this run (logged), so that the unread save survives.
//   - a write that fails (a full disk, the file-size limit, ...): the previous file stays intact
//     (atomic replace), one error line is logged, the entries stay in memory and dirty() stays
//     true, so the next saveNow()/flush() retries. Retries that fail for the same reason log
//     nothing more until a write succeeds.
//   - another copy of the game holds the folder (Device::lockFolder): this store reads the file
//     but never writes, moves or deletes anything in the folder in this run (logged once, at
//     load or earlier; the first refused write logs once too);
//     two writers would race on the temporary file and leave a cut-short save.
// The password is never logged and never stored in the file.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Function.h"
#include "engine/device/Device.h"
#include "engine/services/BinaryIO.h"

namespace eng {

class SaveFile {
public:
    enum class LoadResult {
        NotLoaded,   // load() has not run yet
        Absent,      // no file: empty store
        Loaded,      // file read and verified
        MovedAside,  // the file was bad and is now "<name>.bad-...": empty store
        Unreadable,  // the file could not be read (left in place, writes refused): empty store
    };

    // Default password of the development build (13 letters and digits). Real builds set their own.
    static constexpr const char* kDefaultPassword = "Dr3SavePass01";

    SaveFile();
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // ---- Settings (before load()) ------------------------------------------------------------------
    void setFileName(const std::string& name);  // default "save.dat"
    void setFolder(const std::string& folder);  // default: Device::dataPath()
    void setPassword(const std::string& password);
    void setEncoding(bool on);                  // default on
    // Skip fsync of the file and folder (benchmarks only).
    void setSync(bool on);
    // Test hook for writes: see AtomicWriteOptions (make a step fail, keep the temporary file).
    void setWriteFaults(std::function<bool(WriteStep)> fail, bool keepTempOnFailure = false);

    const std::string& fileName() const { return fileName_; }
    std::string folder() const;
    std::string path() const;
    bool encoding() const { return encoding_; }

    // ---- Operations --------------------------------------------------------------------------------
    // Reads the file once; later calls return the first result. The entry operations load first
    // when it has not happened yet.
    LoadResult load();
    LoadResult loadResult() const { return loadResult_; }
    // Where the last bad file went (empty when none was moved).
    const std::string& movedAsidePath() const { return movedAside_; }

    bool has(const std::string& name);
    // The entry's bytes, std::nullopt when absent.
    std::optional<std::vector<std::uint8_t>> get(const std::string& name);
    // A view of the entry's bytes, null when absent; valid until the entry changes.
    const std::vector<std::uint8_t>* find(const std::string& name);
    void set(const std::string& name, std::vector<std::uint8_t> bytes);
    void set(const std::string& name, std::span<const std::uint8_t> bytes);
    bool remove(const std::string& name);
    std::vector<std::string> names();
    size_t size();

    // Writes all entries now (also when nothing changed). True when the file was written.
    bool saveNow();
    // Writes when there are unsaved changes (quit, focus loss). True when nothing is left unsaved.
    bool flush();
    // Removes the file (and a leftover temporary file) and all entries. True when no file is left.
    // A file that could not be read in this run is kept (false; the entries are cleared all the same).
    bool deleteAll();
    // Entries changed since the last successful write (or a write failed).
    bool dirty() const { return dirty_; }

    // Forgets the key derived for the passwords of this run (tests of key derivation).
    static void forgetDerivedKeys();
    // How many times a key was derived in this run (tests: "derived once").
    static int keyDerivations();

private:
    bool decode(std::span<const std::uint8_t> file, std::map<std::string, std::vector<std::uint8_t>>& out,
                std::string& why, bool& keyUnavailable);
    bool encode(std::vector<std::uint8_t>& file, std::string& why);
    bool moveAside(const std::string& reason);

    std::string fileName_ = "save.dat";
    std::string folder_;  // empty: Device::dataPath()
    std::string password_ = kDefaultPassword;
    bool encoding_ = true;
    AtomicWriteOptions writeOptions_;

    std::map<std::string, std::vector<std::uint8_t>> entries_;
    LoadResult loadResult_ = LoadResult::NotLoaded;
    std::string movedAside_;
    bool dirty_ = false;
    bool writesBlocked_ = false;           // an unreadable file is in place: do not write over it
    bool lockedOut_ = false;               // another copy of the game writes to this folder
    // The file's path written into `out` (a kept text: saveNow builds it on every write).
    void writePath(std::string& out) const;
    std::string lastFailure_;              // the failed write last logged (empty after a success)
    std::vector<std::uint8_t> salt_;       // salt of the file read, reused by later writes
    BinaryWriter body_;                    // the entries of the last write, kept for the next
    std::vector<std::uint8_t> fileBytes_;  // the file of the last write, kept for the next
    std::string pathText_;                 // the path of the last write, kept for the next
};

}  // namespace eng
